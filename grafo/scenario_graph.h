#pragma once
// The graph of a scenario as its boxes (or its file) hold it, through the
// same input steps as the window.

#include <optional>

#include "cenario/scenario.h"
#include "run_graph.h"

namespace grafo {

// The graph of the run: empty when the existing-resource or the allocation
// step refuses the scenario (there is no D to draw); step 0 alone, with the
// refusal in its caption, when the request step or the run refuses it.
std::optional<RunGraph> run_graph(const cenario::Scenario& cenario);

// The scenario before any run, as typed so far: D is E minus the column sums
// whatever the fill totals. Empty only when a value leaves 16 bits.
std::optional<RunGraph> scenario_graph(const cenario::Scenario& cenario);

}  // namespace grafo

#pragma once
// The graph of a scenario's run, and of a scenario as its boxes (or its
// file) hold it before any run.

#include <optional>
#include <string>

#include "calculo/scenario.h"
#include "calculo/scenario_run.h"
#include "run_graph.h"

namespace grafo {

// The graph of the run: empty when the existing-resource or the allocation
// step refused the scenario (there is no D to draw); step 0 alone, with the
// refusal in its caption, when the request step or the run refused it.
std::optional<RunGraph> run_graph(const calculo::ScenarioRun& run, const std::optional<std::string>& title);

// The scenario before any run, as typed so far: D is E minus the column sums
// whatever the fill totals. Empty only when a value leaves 16 bits.
std::optional<RunGraph> scenario_graph(const calculo::Scenario& scenario);

// The banker's state of the scenario's boxes before the run, when the core
// takes it as a state (E, C and the declared grid filled, no need or D below 0).
std::optional<RunGraph> banker_boxes_graph(const calculo::Scenario& scenario);

}  // namespace grafo

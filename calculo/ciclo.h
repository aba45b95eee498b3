#pragma once
// The single-instance case: when every resource type has one instance, the
// scenario is in deadlock exactly when its resource-allocation graph has a
// cycle. With more instances a cycle alone proves nothing.

#include <optional>
#include <string>
#include <vector>

#include "estado_calculo.h"

namespace calculo {

// Every resource type in use has exactly one instance.
bool single_instance(const Vetor& existing, int resource_types);

// A cycle of the graph, its nodes in order ("P1", "R1", "P2", "R2", "P1": the
// first repeated at the end), found by a depth-first search from each node
// in turn (P1..Pn, then R1..Rm). Edges: Pi -> Rj where process i asks for
// resource type j (the finished mark asks too), Rj -> Pi where it holds some.
std::optional<std::vector<std::string>> find_cycle(const EstadoCalculo& state);

// "P1 → R1 → P2 → R2 → P1".
std::string cycle_text(const std::vector<std::string>& cycle);

}  // namespace calculo

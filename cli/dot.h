#pragma once
// --dot: the resource-allocation graph in Graphviz's language.

#include <string>

#include "cenario/scenario.h"
#include "workflow.h"

namespace cli {

// One node per process (blocked ones in red) and per resource type (with
// its E), an edge from a resource to a process for each nonzero allocation
// and a dashed one from a process to a resource for each nonzero request,
// labelled with the cell's value as the run reads it; the title, the order
// of the run and the blocked processes in the caption. Always in the same
// order, so that outputs diff well.
void append_dot(std::string& out, const cenario::Scenario& cenario, const Result& resultado);

}  // namespace cli

#pragma once
// The two ways of printing a run's result.

#include <ostream>

#include "workflow.h"

namespace cli {

// The transcript, each line followed by a line feed.
void print_text(std::ostream& out, const Result& resultado);

// One JSON object on one line: rotulo, transcricao, deadlock, ordem,
// bloqueados, disponivel.
void print_json(std::ostream& out, const Result& resultado);

}  // namespace cli

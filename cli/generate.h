#pragma once
// --gerar: random exercises as JSON Lines.

#include "answer.h"
#include "options.h"
#include "output.h"

namespace cli {

// Writes options.amount scenarios, one a line, the same ones for the
// same --semente on every machine; without it one is drawn and told on
// standard error. Stops early once output is lost.
ExitStatus generate(const Options& options, Output& out);

}  // namespace cli

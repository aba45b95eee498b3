#pragma once
// --lote: one scenario per line of JSON Lines, one answer per line.

#include <string>

#include "answer.h"
#include "output.h"

namespace cli {

// Answers every line of the input ("-" for standard input) in order, one line
// at a time, so that memory stays flat however long the input is; each answer
// is out before more input is awaited. Input and output that are the same
// file are refused. Returns finished when every line was read, malformed
// when any was not (or the input could not be read on); stops early once
// output is lost.
ExitStatus run_batch(const std::string& file_name, Output& out);

}  // namespace cli

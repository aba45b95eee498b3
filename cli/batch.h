#pragma once
// --lote: one answer per scenario, one a line.

#include <string>

#include "answer.h"
#include "options.h"
#include "output.h"

namespace cli {

// Answers every scenario of the inputs ("-" for standard input), one after
// another, in order: JSON Lines, scenario files laid out over many lines, or
// both; each answer's "linha" is the line its scenario starts on, counted
// over the inputs. One line is held at a time (a document at most), so that
// memory stays flat however long the input is; each answer is out before more
// input is awaited. With --cenario each answer carries its scenario. Input
// and output that are the same file are refused. Returns finished when every
// scenario was read, malformed when any was not (or an input could not be
// read on); stops early once output is lost.
ExitStatus run_batch(const Options& options, Output& out);

}  // namespace cli

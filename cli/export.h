#pragma once
// --moodle, --gift and --latex: scenarios made exercises for a class.

#include <string>

#include "answer.h"
#include "options.h"
#include "output.h"

namespace cli {

// Reads the scenarios of the inputs, one after another (JSON Lines, scenario
// files laid out over many lines, or both), and writes each in the chosen
// format as it is made, the set named by --categoria or else after the one
// input file. Returns finished when every scenario became an exercise,
// refused or malformed when any was left out (malformed also when the input
// cannot be read or holds no scenario: then nothing is written).
ExitStatus export_exercises(const Options& options, Output& out);

}  // namespace cli

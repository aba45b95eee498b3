#pragma once
// --moodle, --gift and --latex: scenarios made exercises for a class.

#include <string>

#include "answer.h"
#include "options.h"
#include "output.h"

namespace cli {

// Reads the scenarios of the input (`name` as messages say it) and writes
// them in the chosen format, the set named by --categoria or else after the
// input file. Returns finished when
// every scenario became an exercise, refused or malformed when any was left
// out (malformed also when the input cannot be read or holds no scenario);
// nothing is written when no scenario became an exercise.
ExitStatus export_exercises(const Options& options, Output& out);

}  // namespace cli

#pragma once
// --moodle: a quiz to import into Moodle (Question bank, Import, Moodle XML).

#include <string>
#include <vector>

#include "exercise.h"

namespace cli {

// A Moodle XML quiz: the category, then one embedded-answers (Cloze)
// question per exercise with blanks for D before the run, the blocked
// processes, an order (every valid one accepted) and D at the end, and the
// worked answer as its general feedback.
void append_moodle(std::string& out, const std::string& category, const std::vector<Exercise>& exercises);

}  // namespace cli

#pragma once
// --gift: the questions in GIFT, the plain-text format that Moodle and other
// learning platforms import.

#include <string>
#include <vector>

#include "exercise.h"

namespace cli {

// The category, then four questions per exercise (GIFT takes one answer per
// question), each with the scenario's tables and the worked answer as its
// general feedback: D before the run and D at the end (short answers, the
// values separated by blanks), the blocked processes (multiple answers), and
// an order (a short answer that takes every valid one).
void append_gift(std::string& out, const std::string& category, const std::vector<Exercise>& exercises);

}  // namespace cli

#pragma once
// --gift: the questions in GIFT, the plain-text format that Moodle and other
// learning platforms import.

#include <string>

#include "exercise.h"

namespace cli {

// The category first, then four questions per exercise (GIFT takes one
// answer per question), each with the scenario's tables and the worked
// answer as its general feedback: D before the run and D at the end (short
// answers, the values separated by blanks or commas), the blocked processes
// (multiple answers), and an order (a short answer that takes every valid one).
void begin_gift(std::string& out, const std::string& category);
void append_gift_questions(std::string& out, const std::string& name, const Exercise& exercise);
// Two or three per avoidance exercise: whether the state is safe and, with a
// request, what becomes of it (one choice each), and a safe sequence (a short
// answer that takes every one).
void append_gift_questions(std::string& out, const std::string& name, const AvoidanceExercise& exercise);

}  // namespace cli

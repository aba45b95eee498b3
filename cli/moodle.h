#pragma once
// --moodle: a quiz to import into Moodle (Question bank, Import, Moodle XML).

#include <string>

#include "exercise.h"

namespace cli {

// A Moodle XML quiz, written one question at a time: the category, then one
// embedded-answers (Cloze) question per exercise with blanks for D before
// the run, the blocked processes, an order (every valid one accepted) and D
// at the end, and the worked answer as its general feedback; then the end.
void begin_moodle(std::string& out, const std::string& category);
void append_moodle_question(std::string& out, std::string name, const Exercise& exercise);
// An avoidance exercise's question: whether the state is safe (a choice), a
// safe sequence (every one accepted) and, with a request, what becomes of it
// (a choice among every outcome).
void append_moodle_question(std::string& out, std::string name, const AvoidanceExercise& exercise);
void end_moodle(std::string& out);

}  // namespace cli

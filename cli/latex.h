#pragma once
// --latex: a sheet of exercises to print, and with --gabarito its answer key.

#include <string>

#include "exercise.h"

namespace cli {

// A complete LaTeX document (article, UTF-8, Portuguese through babel) that
// pdflatex compiles, written one exercise at a time: the title and a line
// for the student's name and class, then one numbered exercise per scenario
// with E, C and R as tables and the four questions with room for the
// answers; with an answer key, its heading and the worked answers, which
// append_latex_key gathers meanwhile, on pages of their own at the end.
void begin_latex(std::string& out, const std::string& title);
void append_latex_exercise(std::string& out, std::size_t number, const Exercise& exercise);
void append_latex_key(std::string& key, std::size_t number, const Exercise& exercise);
// An avoidance exercise: E, C and Max or N as tables, then whether the state
// is safe, a safe sequence and, with a request, what becomes of it.
void append_latex_exercise(std::string& out, std::size_t number, const AvoidanceExercise& exercise);
void append_latex_key(std::string& key, std::size_t number, const AvoidanceExercise& exercise);
void begin_latex_key(std::string& out);
void end_latex(std::string& out);

}  // namespace cli

#pragma once
// --latex: a sheet of exercises to print, and with --gabarito its answer key.

#include <string>
#include <optional>

#include "exercise.h"

namespace cli {

// A complete LaTeX document (article, UTF-8, Portuguese through babel) that
// pdflatex compiles, written one exercise at a time: the title and a line
// for the student's name and class, then one numbered exercise per scenario
// with E, C and R as tables and the four questions with room for the
// answers; with an answer key, the worked answers on pages of their own at
// the end, gathered by append_latex_key meanwhile.
void begin_latex(std::string& out, const std::string& title);
void append_latex_exercise(std::string& out, std::size_t number, const Exercise& exercise);
void append_latex_key(std::string& key, std::size_t number, const Exercise& exercise);
void end_latex(std::string& out, const std::optional<std::string>& key);

}  // namespace cli

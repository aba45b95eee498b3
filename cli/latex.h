#pragma once
// --latex: a sheet of exercises to print, and with --gabarito its answer key.

#include <string>
#include <vector>

#include "exercise.h"

namespace cli {

// A complete LaTeX document (article, UTF-8, Portuguese through babel) that
// pdflatex compiles: the title, then one numbered exercise per scenario with
// E, C and R as tables and the four questions with room for the answers;
// with `answer_key`, the worked answers on a page of their own at the end.
void append_latex(std::string& out, const std::string& title, const std::vector<Exercise>& exercises, bool answer_key);

}  // namespace cli

#pragma once
// The HTML of an exercise for a learning platform: the scenario as tables.

#include <string>
#include <string_view>
#include <vector>

#include "exercise.h"

namespace cli {

// Escapes one text for the page that it goes into.
using TextEscape = std::string (*)(std::string_view);

// The title (when there is one), the statement, and E, C and R as tables with
// the resource types as columns and the processes as rows.
std::string scenario_html(const Exercise& exercise, TextEscape text);
// Likewise for an avoidance exercise, with Max or N in place of R.
std::string scenario_html(const AvoidanceExercise& exercise, TextEscape text);

// One row of cells (HTML already) under the resource types, led by a header,
// with its label over it unless the label is empty.
std::string vector_table_html(std::string_view label, std::string_view header, const std::vector<std::string>& cells,
                              TextEscape text);

// One paragraph for each line.
std::string paragraphs_html(const std::vector<std::string>& lines, TextEscape text);

}  // namespace cli

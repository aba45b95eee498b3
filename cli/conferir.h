#pragma once
// --conferir and --bloqueados: a student's answer on the command line.

#include <optional>
#include <string_view>
#include <vector>

namespace cli {

// Process numbers separated by blanks or commas ("3 2 1", "3,2,1"); an empty
// text is no process. Empty when a piece is not a whole number.
std::optional<std::vector<int>> parse_processes(std::string_view text);

}  // namespace cli

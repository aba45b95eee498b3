#pragma once
// Graphviz's own library, loaded the first time a graph is laid out or
// drawn: a program that never draws one never loads it.

#include <string>
#include <string_view>

namespace grafo::graphviz {

// A text as a double-quoted string of Graphviz's language, drawn as it is:
// quotes and backslashes escaped (a backslash would start one of Graphviz's
// own escapes), a line feed a line break, other control characters a blank.
std::string quoted(std::string_view text);

// SVG of a graph whose nodes and edges all carry their places already.
std::string render_svg(const std::string& graph);

}  // namespace grafo::graphviz

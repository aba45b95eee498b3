#pragma once
// Graphviz's own library, loaded the first time a graph is laid out or
// drawn: a program that never draws one never loads it.

#include <string>

namespace grafo::graphviz {

// SVG of a graph whose nodes and edges all carry their places already.
std::string render_svg(const std::string& graph);

}  // namespace grafo::graphviz

#pragma once
// Graphviz's own library, loaded the first time a graph is laid out or
// drawn: a program that never draws one never loads it.

#include <map>
#include <string>

namespace grafo::graphviz {

// Where the layout put a node or an edge, in Graphviz's own attribute texts.
struct Place {
    std::string pos;     // a node's centre, or an edge's spline
    std::string width;   // a node's size in inches; empty for an edge
    std::string height;
    std::string lp;      // an edge label's place; empty without a label
};

struct Layout {
    std::string bb;                       // the drawing's bounding box, "x0,y0,x1,y1" in points
    std::map<std::string, Place> places;  // of every node (by name) and edge (by "tail->head")
};

// A graph in Graphviz's language, laid out by dot.
Layout lay_out(const std::string& graph);

// The bounding box, as Layout::bb, that render_svg would draw a graph in.
std::string bounding_box(const std::string& graph);

// SVG of a graph whose nodes and edges all carry their places already.
std::string render_svg(const std::string& graph);

}  // namespace grafo::graphviz

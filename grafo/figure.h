#pragma once
// The textbook's drawing of one step: processes as circles in a row above,
// resource types as boxes below them with one dot per instance, each
// request a dashed arrow from the process to the box and each assignment a
// solid arrow from the held dots to the process, every arrow with its
// count, then the legend. We place everything (the nodes from the scenario's
// sizes alone, so they stay put across the steps; each count beside its own
// arrow where it crosses nothing); Graphviz draws it as placed.

#include <array>
#include <string>
#include <vector>

namespace grafo {

enum class Tone {
    plain,    // the scenario as it stands
    muted,    // takes no part in the step shown
    granted,  // just received by the running process
    missing,  // keeps its process blocked
    cycle,    // on the cycle of a single-instance graph
};

enum class NodeLook { plain, running, finished, blocked };

struct Arrow {
    int process = 0, resource = 0;
    bool request = false;  // process -> resource; else an assignment, resource -> process
    std::string count;
    double amount = 0;  // an assignment's instances: that many dots tied to the process
    Tone tone = Tone::plain;
};

struct Figure {
    int m = 0, n = 0;
    std::array<int, 7> existing{};     // [j], from 1: E, the dots drawn
    std::array<int, 7> available{};    // D: shown as text where the dots cannot say it
    std::array<bool, 7> negative{};    // D started negative: the box in red
    std::array<NodeLook, 6> looks{};   // [i], from 1
    std::vector<Arrow> arrows;
    std::vector<std::string> caption;  // its lines, at the top; none drawn when empty
    int caption_room = 0;              // lines kept for the caption, so that the picture's box never changes
    bool cycle_in_legend = false;
};

// The figure in Graphviz's language, every node and edge with its place,
// for Graphviz's "nop2" layout to draw as it is.
std::string figure_graph(const Figure& figure);

}  // namespace grafo

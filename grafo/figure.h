#pragma once
// The textbook's drawing of one step: processes as circles in a row above,
// resource types as boxes below them with one dot per instance, each
// request a dashed arrow from the process to the box and each assignment a
// solid arrow from the held dots to the process, every arrow with its
// count, then the legend. The banker's graph draws each need the same way
// as a request (the claim a process may still make), and the request it
// makes now solid from the process to the box. We place everything (the nodes from the scenario's
// sizes alone, so they stay put across the steps; each count beside its own
// arrow where it crosses nothing); Graphviz draws it as placed.

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace grafo {

enum class Tone {
    plain,    // the scenario as it stands
    muted,    // takes no part in the step shown
    granted,  // just received by the running process
    missing,  // keeps its process blocked
    cycle,    // on the cycle of a single-instance graph
    asked,    // a request made now, not yet granted
};

// stuck: the banker's process that could not finish.
enum class NodeLook { plain, running, finished, blocked, stuck };

// The word drawn by a process in that look ("em execução"); empty for plain.
std::string_view look_word(NodeLook look);

struct Arrow {
    int process = 0, resource = 0;
    bool request = false;  // process -> resource; else an assignment, resource -> process
    std::string count;
    double amount = 0;  // an assignment's instances: that many dots tied to the process
    Tone tone = Tone::plain;
    bool asked = false;  // a request made now (solid), not a claim (dashed)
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
    bool claims = false;            // the banker's: the dashed arrows are needs
    bool request_in_legend = false;  // the banker's, with a request
};

// The figure in Graphviz's language, every node and edge with its place,
// for Graphviz's "nop2" layout to draw as it is.
std::string figure_graph(const Figure& figure);

}  // namespace grafo

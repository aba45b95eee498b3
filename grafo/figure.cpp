/*
 * Lays out a resource-allocation graph by its own arithmetic and writes it as Graphviz text in
 * which every node and arrow carries its position. The constructor stacks the picture from the
 * bottom up, y growing upwards: legend, resource boxes, process circles, caption. It records the
 * rectangles they occupy in taken_. The arrows' lines are then all computed before a count is
 * placed on any of them, because a count looks for a spot clear of the other arrows. Each placed
 * count joins taken_ in turn, so the order of placing decides who gets the free spots.
 */
#include "figure.h"

#include "dot_string.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string_view>

namespace grafo {

namespace {

// Sizes in points. Every text is at least 11 points, so that the picture
// scaled into the graph window's default size still draws it 10 pixels high.
constexpr double Margin = 8, Radius = 15;
// Two rows of five fill MaxDots; a box has no third row, so a larger maximum would need a new
// height formula.
constexpr double DotSize = 6.5, DotPitch = 10, DotsPerRow = 5, MaxDots = 10;
constexpr double CountFont = 11, NameFont = 12, SmallFont = 11, CaptionFont = 12, LineHeight = 15;
// The slots are the least width per resource type and per process: 6 types ask for 456 points, 5
// processes for 450, and the wider row counts.
constexpr double ResourceSlot = 76, ProcessSlot = 90, Gap = 18;
// Must stay below Radius, since line_of takes the square root of Radius² - Apart².
constexpr double Apart = 10;  // between a request and the assignment beside it

// text_width estimates this face's advances, so the two have to change together.
const char* const Face = "DejaVu Sans";

struct Point {
    double x = 0, y = 0;
};
Point operator+(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }
Point operator-(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }
Point operator*(Point a, double k) { return {a.x * k, a.y * k}; }
double length(Point a) { return std::hypot(a.x, a.y); }
// The floor on the length avoids a division by zero: two equal points give the vector (0, 0).
Point unit(Point a) { return a * (1 / std::max(length(a), 1e-9)); }

struct Box {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    Box grown(double by) const { return {x0 - by, y0 - by, x1 + by, y1 + by}; }
    // Strict comparisons: boxes that only share an edge do not meet.
    bool meets(const Box& b) const { return x0 < b.x1 && b.x0 < x1 && y0 < b.y1 && b.y0 < y1; }
};
Box around(Point centre, double half_width, double half_height) {
    return {centre.x - half_width, centre.y - half_height, centre.x + half_width, centre.y + half_height};
}

// Whether the segment a-b passes through the box (Liang-Barsky clipping).
bool crosses(Point a, Point b, const Box& box) {
    // t0 to t1 is the stretch of the segment, as fractions from a to b, that is still inside all
    // the edges tried so far.
    double t0 = 0, t1 = 1;
    const Point d = b - a;
    const double p[] = {-d.x, d.x, -d.y, d.y};
    // The distance from a to each edge, negative when a lies beyond it.
    const double q[] = {a.x - box.x0, box.x1 - a.x, a.y - box.y0, box.y1 - a.y};
    for (int k = 0; k < 4; ++k) {
        // Parallel to this edge: the segment is wholly beyond it or the edge sets no limit.
        if (p[k] == 0) {
            if (q[k] < 0) return false;
            continue;
        }
        const double t = q[k] / p[k];
        // A negative p enters through the edge and a positive one leaves. From (0, 0) to (10, 0)
        // through a box with x 4 to 6 and y -1 to 1, t0 becomes 0.4 and t1 0.6, so it crosses.
        if (p[k] < 0) t0 = std::max(t0, t);
        else t1 = std::min(t1, t);
        // Equality passes, so a segment that merely touches the box counts as crossing, unlike two
        // boxes in Box::meets.
        if (t0 > t1) return false;
    }
    return true;
}

// DejaVu Sans's advances, near enough: digits and capitals about 0.66 em,
// the narrow small letters 0.32, "m" and "w" 0.95, the other small letters
// (accented too: Latin-1's, led by 0xC3) 0.6, a blank 0.32, anything else
// (an arrow) 0.84.
double text_width(const std::string& text, double font) {
    double em = 0;
    for (const char byte : text) {
        const auto c = static_cast<unsigned char>(byte);
        // UTF-8 continuation bytes add nothing: a character is measured once, by its first byte.
        if ((c & 0xC0) == 0x80) continue;
        if (c == ' ' || (c < 0x80 && std::string_view("fijlrt,.:").find(static_cast<char>(c)) != std::string_view::npos))
            em += 0.32;
        else if (c == 'm' || c == 'w') em += 0.95;
        else if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z')) em += 0.66;
        else em += c < 0x80 || c == 0xC3 ? 0.6 : 0.84;
    }
    // "ciclo" is 0.6 + 0.32 + 0.6 + 0.32 + 0.6 = 2.44 em, or 26.84 points at size 11.
    return em * font;
}

std::string number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}
std::string place(Point p) { return number(p.x) + "," + number(p.y); }
// Graphviz takes widths and heights in inches but positions in points. Two decimals round the size
// a little: a circle 30 points wide is written 0.42, which is 30.24 points.
std::string inches(double points) { return number(points / 72); }

struct Look {
    const char* line;
    const char* text;
    double width;
};
Look look_of(Tone tone) {
    switch (tone) {
    case Tone::plain: return {"black", "black", 1.2};
    case Tone::muted: return {"#b4b4b4", "#767676", 1};
    case Tone::granted: return {"#1a7f37", "#1a7f37", 2.2};
    case Tone::missing: return {"#c81e1e", "#c81e1e", 2.2};
    case Tone::cycle: return {"#0b5cad", "#0b5cad", 2.4};
    case Tone::asked: return {"#9a4a00", "#9a4a00", 2.2};
    }
    // Reached only by a value that has no case above.
    return {"black", "black", 1};
}

// One resource type's box and where its dots go.
struct Resource {
    Box box;
    bool dots = false;  // one dot per instance; else E and D as text
    // Left empty when dots is false; otherwise one centre per instance, the upper row first and
    // each row from the left.
    std::vector<Point> instances;
};

// Runs from the arrow's tail to the tip of its head, so a request starts at the process and an
// assignment at the resource type.
struct Line {
    Point from, to;
};

// Whether an arrow, its head as wide as Graphviz draws it, passes through the box.
bool meets(const Line& line, const Box& box) {
    if (crosses(line.from, line.to, box)) return true;
    // The head is a triangle 8 points long and 6.4 wide. For an arrow from (0, 0) to (20, 0) its
    // sides run from (12, 3.2) and (12, -3.2) to the tip, so a box just beside the shaft can still
    // be hit.
    const Point along = unit(line.to - line.from), side = Point{-along.y, along.x} * 3.2;
    const Point base = line.to - along * 8;
    return crosses(base + side, line.to, box) || crosses(base - side, line.to, box);
}

struct Legend {
    struct Item {
        enum Kind { arrow, dot } kind;
        Tone tone;
        // For an arrow, whether it is dashed; for a dot, whether it is filled as held.
        bool dashed_or_held;
        std::string text;
    };
    std::vector<Item> items;
    // Indexes into items, row by row from the top.
    std::vector<std::vector<std::size_t>> rows;
    double column = 0;
};

constexpr double Sample = 26;  // a legend item's drawn sample, before its text

// Sample, a gap of 5, the text, then 16 points of space before the next column.
double item_width(const Legend::Item& item) { return Sample + 5 + text_width(item.text, SmallFont) + 16; }

// In columns as wide as the widest item, as many as the width holds.
Legend legend(const Figure& f, double width) {
    Legend l;
    if (f.claims) {
        l.items = {{Legend::Item::arrow, Tone::plain, true, "necessidade: P → R"}};
        if (f.request_in_legend) l.items.push_back({Legend::Item::arrow, Tone::asked, false, "pedido: P → R"});
    } else {
        l.items = {{Legend::Item::arrow, Tone::plain, true, "pedido: P → R"}};
    }
    l.items.insert(l.items.end(), {{Legend::Item::arrow, Tone::plain, false, "atribuição: R → P"},
                                   {Legend::Item::arrow, Tone::granted, false, "atribuída agora"},
                                   {Legend::Item::dot, Tone::plain, true, "instância detida"},
                                   {Legend::Item::dot, Tone::plain, false, "instância livre"},
                                   {Legend::Item::arrow, Tone::missing, true,
                                    f.claims ? "falta: não termina" : "falta: bloqueia"}});
    if (f.request_in_legend) l.items.push_back({Legend::Item::arrow, Tone::missing, false, "pedido não atendido"});
    l.items.push_back({Legend::Item::arrow, Tone::muted, false, "fora deste passo"});
    if (f.cycle_in_legend) l.items.push_back({Legend::Item::arrow, Tone::cycle, false, "ciclo"});
    for (const auto& item : l.items) l.column = std::max(l.column, item_width(item));
    // At least one column even when the widest item exceeds the width, which also keeps the
    // remainder below from dividing by zero. A 150-point column in 420 points gives floor(2.8) = 2
    // columns, so 7 items take 4 rows, the last with one item.
    const auto columns = static_cast<std::size_t>(std::max(1.0, std::floor(width / l.column)));
    for (std::size_t k = 0; k < l.items.size(); ++k) {
        if (k % columns == 0) l.rows.emplace_back();
        l.rows.back().push_back(k);
    }
    return l;
}

class Drawing {
public:
    explicit Drawing(const Figure& f);
    std::string graph();

private:
    // A reference, not a copy: the figure has to outlive the Drawing.
    const Figure& f_;
    double width_ = 0, height_ = 0;
    Legend legend_;
    // Processes and resource types are numbered from 1, so slot 0 of both arrays stays unused and
    // there is room for 5 processes and 6 types.
    std::array<Point, 6> process_{};
    std::array<Resource, 7> resource_{};
    std::vector<Box> taken_;  // nodes, texts and the counts placed so far
    std::string out_;

    Point anchor(int process, int resource) const;
    Line line_of(const Arrow& a) const;
    struct Place {
        Box box;
        // How many other arrows run through the box; 0 is a clear place.
        std::size_t crossed;
    };
    std::vector<Place> places_for(const Arrow& a, const std::vector<Line>& lines, std::size_t self) const;
    std::vector<Box> place_counts(const std::vector<Line>& lines);
    void node(const std::string& name, const std::string& attributes);
    void text(const std::string& name, const std::string& words, Point centre, double font,
              const std::string& attributes = {});
    void dot(const std::string& name, Point centre, bool held);
    void edge(const std::string& name, const Line& line, const std::string& attributes, bool head = true);
    void nodes();
    void arrows();
    void key();
};

Drawing::Drawing(const Figure& f) : f_(f) {
    double row = f.m * ResourceSlot;
    row = std::max(row, f.n * ProcessSlot);
    legend_ = legend(f, std::max(row, 420.0));
    // Rows are filled in order, so the first is the fullest, and the legend has items for every
    // figure, so it exists.
    const double legend_width = static_cast<double>(legend_.rows.front().size()) * legend_.column;
    width_ = std::max(row, legend_width) + 2 * Margin;

    const double legend_top = Margin + static_cast<double>(legend_.rows.size()) * LineHeight + 4;
    double box_height = 0;
    for (int j = 1; j <= f.m; ++j) {
        Resource& r = resource_[j];
        const int e = f.existing[j];
        // Zero, a negative number or more than 10 instances cannot be drawn as dots and gets a box
        // with numbers, which needs three lines of text.
        r.dots = e >= 1 && e <= MaxDots;
        const int rows = e > DotsPerRow ? 2 : 1;
        // Seven instances give 5 * 10 + 12 = 62 points of width and 18 + 20 + 4 = 42 of height;
        // two would give 32, so the minimum of 38 applies.
        const double w = r.dots ? std::max(38.0, std::min<double>(e, DotsPerRow) * DotPitch + 12) : 64;
        const double h = r.dots ? 18 + rows * DotPitch + 4 : 18 + 2 * 14;
        // Only the size for now: the corner stays at 0 until the tallest box is known and the next
        // loop can place them all.
        r.box = {0, 0, w, h};
        box_height = std::max(box_height, h);
    }
    // All boxes share this top edge, where the requests end; a lower box leaves its spare room
    // beneath it.
    const double box_top = legend_top + Gap + box_height;
    for (int j = 1; j <= f.m; ++j) {
        Resource& r = resource_[j];
        // The middle of the j-th of m equal columns: with 420 points inside the margins and two
        // types, 113 and 323.
        const double x = Margin + (width_ - 2 * Margin) * (j - 0.5) / f.m;
        const double w = r.box.x1, h = r.box.y1;
        r.box = {x - w / 2, box_top - h, x + w / 2, box_top};
        taken_.push_back(r.box);
        if (!r.dots) continue;
        const int e = f.existing[j];
        const int per_row = std::min<int>(e, DotsPerRow);
        for (int k = 0; k < e; ++k) {
            const int row_k = k / static_cast<int>(DotsPerRow), column = k % static_cast<int>(DotsPerRow);
            const int in_row = row_k == 0 ? per_row : e - per_row;
            // Each row is centred on its own. With 7 instances the upper five sit at -20 to 20
            // from the middle, and the lower two, 10 points further down, at -5 and 5.
            r.instances.push_back({x + (column - (in_row - 1) / 2.0) * DotPitch, box_top - 8 - row_k * DotPitch});
        }
    }
    // Taller for more processes or resource types, so that their arrows fan out.
    const double zone = 60 + 34 * std::max(f.m, f.n);
    // The zone is measured from the boxes' top to the circles' lowest point, hence the added
    // radius.
    const double centre = box_top + zone + Radius;
    for (int i = 1; i <= f.n; ++i) {
        process_[i] = {Margin + (width_ - 2 * Margin) * (i - 0.5) / f.n, centre};
        taken_.push_back(around(process_[i], Radius, Radius));
        // The state's word above the circle.
        taken_.push_back(around(process_[i] + Point{0, Radius + 10}, text_width("em execução", SmallFont) / 2, 8));
    }
    height_ = centre + Radius + 20 + f.caption_room * LineHeight + Margin;
    // The caption's strip is sized by caption_room, not by the lines it has, so a shorter caption
    // does not change the height.
    if (f.caption_room) taken_.push_back({0, height_ - Margin - f.caption_room * LineHeight, width_, height_});
}

// Where a process's assignment from a resource type leaves the box: the
// middle of the dots it holds, counted from the left in the order of the
// processes; the box's top without dots, or without an assignment.
Point Drawing::anchor(int process, int resource) const {
    const Resource& r = resource_[resource];
    // Each process has its own point along the top edge: with two processes, at a quarter and at
    // three quarters of the width.
    const Point top{r.box.x0 + (r.box.x1 - r.box.x0) * (process - 0.5) / f_.n, r.box.y1};
    double before = 0, held = 0;
    for (const Arrow& other : f_.arrows)
        if (!other.request && other.resource == resource) {
            // Instances held by lower-numbered processes come first, so their sum is the index of
            // this process's first dot.
            if (other.process < process) before += other.amount;
            if (other.process == process) held = other.amount;
        }
    if (!r.dots || held == 0) return top;
    const int count = static_cast<int>(r.instances.size());
    // Amounts are rounded and kept inside the dots that exist, since the assignments may add up to
    // more than the box draws. If P1 holds 2 and P2 holds 3 of 5, P2 has indexes 2 to 4 and its
    // arrow leaves from index 3.
    const int first = std::clamp(static_cast<int>(std::lround(before)), 0, count - 1);
    const int last = std::clamp(static_cast<int>(std::lround(before + held)) - 1, first, count - 1);
    return r.instances[static_cast<std::size_t>(first + (last - first) / 2)];
}

Line Drawing::line_of(const Arrow& a) const {
    const Point centre = process_[a.process];
    const Point from = anchor(a.process, a.resource);
    const Point toward = unit(from - centre);
    // Stops on the circle's edge, not at its centre, so that the head stays visible.
    if (!a.request) return {from, centre + toward * Radius};
    // Straight to the box, unless an assignment or another request of the
    // same pair came first: then beside it, on the side of the box's middle,
    // and a third on the other side.
    int beside = 0;
    for (const Arrow& other : f_.arrows) {
        // Found by address: the argument must be an element of f_.arrows, because a copy would
        // never match and would count itself too.
        if (&other == &a) break;
        beside += other.request && other.process == a.process && other.resource == a.resource;
    }
    // An assignment of the pair counts wherever it stands in the list, unlike requests, which
    // count only when they come earlier.
    beside += std::any_of(f_.arrows.begin(), f_.arrows.end(), [&](const Arrow& other) {
        return !other.request && other.process == a.process && other.resource == a.resource;
    });
    if (beside == 0) return {centre + toward * Radius, {from.x, resource_[a.resource].box.y1}};
    // Parallel to the assignment.
    const Box& box = resource_[a.resource].box;
    Point side{-toward.y, toward.x};
    // Left of the middle the request shifts right, otherwise left; a start exactly in the middle
    // shifts left.
    if ((side.x > 0) != (from.x < (box.x0 + box.x1) / 2)) side = side * -1;
    if (beside == 2) side = side * -1;
    // The start stays on the circle: 10 points sideways and √125, about 11.18, forwards make a
    // distance of 15.
    const Point start = centre + side * Apart + toward * std::sqrt(Radius * Radius - Apart * Apart);
    // Boxes lie below the circles, so both the difference and toward.y are negative and the reach
    // comes out positive.
    const double reach = (box.y1 - start.y) / toward.y;
    return {start, start + toward * reach};
}

// The places on its own arrow for an arrow's count, from the end the arrow
// leaves from (the process for a request, the box for an assignment), each
// with the number of other arrows it meets; those on a node left out.
std::vector<Drawing::Place> Drawing::places_for(const Arrow& a, const std::vector<Line>& lines,
                                                std::size_t self) const {
    const Line& line = lines[self];
    const double half_width = text_width(a.count, CountFont) / 2 + 1.5, half_height = CountFont * 0.6;
    const Point start = line.from, direction = unit(line.to - line.from);
    const double reach = length(line.to - line.from);
    std::vector<Place> found;
    // Stays 10 points away from both ends, where the arrow's head or the node would be covered; an
    // arrow of 20 points or less yields no place here.
    for (double distance = 10; distance < reach - 10; distance += 1.5) {
        const Box box = around(start + direction * distance, half_width, half_height);
        // One point of clearance on every side. No count has been placed yet at this stage, so
        // only nodes and reserved texts rule a place out.
        if (std::any_of(taken_.begin(), taken_.end(), [&](const Box& b) { return b.meets(box.grown(1)); })) continue;
        std::size_t crossed = 0;
        for (std::size_t k = 0; k < lines.size(); ++k)
            crossed += k != self && meets(lines[k], box.grown(1));
        found.push_back({box, crossed});
    }
    // The middle of the arrow as a last resort, so the list is never empty and place_counts can
    // take its front. Its figure is one above what a real place can reach, as an arrow does not
    // count itself.
    if (found.empty()) found.push_back({around(start + direction * (reach / 2), half_width, half_height), lines.size()});
    return found;
}

void Drawing::node(const std::string& name, const std::string& attributes) {
    // The name goes out as it is, so one that is not a plain identifier must come already quoted.
    out_.append("  ").append(name).append(" [").append(attributes).append("];\n");
}

void Drawing::edge(const std::string& name, const Line& line, const std::string& attributes, bool head) {
    // A straight cubic spline; the arrowhead, 9 points long, ends at the far end.
    const Point along = unit(line.to - line.from);
    // The curve stops where the head begins, and the "e," point gives the tip. From (0, 0) to (39,
    // 0) the four points are at x = 0, 10, 20 and 30, with the tip at 39; control points at the
    // thirds keep the curve straight.
    const Point end = head ? line.to - along * 9 : line.to;
    const Point d = (end - line.from) * (1.0 / 3);
    std::string pos = head ? "e," + place(line.to) + " " : "";
    pos += place(line.from) + " " + place(line.from + d) + " " + place(line.from + d * 2) + " " + place(end);
    out_.append("  ").append(name).append(" [pos=\"").append(pos).append("\"").append(attributes).append("];\n");
}

void Drawing::nodes() {
    for (int i = 1; i <= f_.n; ++i) {
        const std::string name = "P" + std::to_string(i);
        std::string colour, fill = ", style=filled, fillcolor=white";
        const std::string state(look_word(f_.looks[i]));
        switch (f_.looks[i]) {
        case NodeLook::plain: break;
        case NodeLook::running:
            colour = ", color=\"#1a7f37\", fontcolor=\"#1a7f37\"";
            fill = ", penwidth=2.5, style=filled, fillcolor=\"#e3f4e8\"";
            break;
        case NodeLook::finished:
            colour = ", color=gray55, fontcolor=gray35";
            fill = ", style=\"filled,dashed\", fillcolor=gray94";
            break;
        // Both share one look; only the word above the circle tells them apart.
        case NodeLook::blocked:
        case NodeLook::stuck:
            colour = ", color=\"#c81e1e\", fontcolor=\"#c81e1e\"";
            fill = ", penwidth=2.5, style=filled, fillcolor=\"#fde8e8\"";
            break;
        }
        node(name, "label=" + dot_quoted(name) + ", shape=circle, fixedsize=true, width=" + inches(2 * Radius) +
                       ", fontsize=" + number(NameFont) + ", pos=\"" + place(process_[i]) + "\"" + colour + fill);
        // A plain process has an empty word and gets no text node.
        if (!state.empty()) text(name + "_estado", state, process_[i] + Point{0, Radius + 10}, SmallFont, colour);
    }
    for (int j = 1; j <= f_.m; ++j) {
        const Resource& r = resource_[j];
        const std::string name = "R" + std::to_string(j);
        std::string label = name;
        // dot_quoted turns these line feeds into Graphviz line breaks.
        if (!r.dots) label += "\nE = " + std::to_string(f_.existing[j]) + "\nD = " + std::to_string(f_.available[j]);
        const std::string red = f_.negative[j] ? ", color=\"#c81e1e\", fontcolor=\"#c81e1e\", penwidth=2.5" : "";
        const Point centre{(r.box.x0 + r.box.x1) / 2, (r.box.y0 + r.box.y1) / 2};
        // With dots the name sits at the bottom, in the 18 points the box keeps free below them;
        // with numbers the three lines are centred.
        node(name, "label=" + dot_quoted(label) + ", shape=box, fixedsize=true, width=" + inches(r.box.x1 - r.box.x0) +
                       ", height=" + inches(r.box.y1 - r.box.y0) + ", labelloc=" + (r.dots ? "b" : "c") +
                       ", fontsize=" + number(NameFont) + ", pos=\"" + place(centre) + "\"" + red);
        // Dots cannot say a D below 0: it is written under the box.
        if (r.dots && f_.available[j] < 0)
            text(name + "_D", "D = " + std::to_string(f_.available[j]), {centre.x, r.box.y0 - Gap / 2}, SmallFont,
                 ", fontcolor=\"#c81e1e\"");
        // The dots: those held, in the order of their processes, filled.
        double held = 0;
        // Sums over all processes, because filling runs through the dots in the same order that
        // anchor uses: an assignment then leaves from a dot that is filled.
        for (const Arrow& a : f_.arrows)
            if (!a.request && a.resource == j) held += a.amount;
        for (std::size_t k = 0; k < r.instances.size(); ++k)
            dot(name + "_" + std::to_string(k + 1), r.instances[k], static_cast<double>(k) < std::round(held));
    }
}

void Drawing::text(const std::string& name, const std::string& words, Point centre, double font,
                   const std::string& attributes) {
    // The tiny width and height are minimums, since without fixedsize Graphviz enlarges a node to
    // fit its label.
    node(name, "label=" + dot_quoted(words) + ", shape=plaintext, fontsize=" + number(font) +
                   ", width=0.1, height=0.1, pos=\"" + place(centre) + "\"" + attributes);
}

void Drawing::dot(const std::string& name, Point centre, bool held) {
    // The empty label is needed: by default Graphviz would write the node's name.
    node(name, "label=\"\", shape=circle, fixedsize=true, width=" + inches(DotSize) + ", style=filled, fillcolor=" +
                   (held ? "black" : "white") + ", pos=\"" + place(centre) + "\"");
}

// Each count on its own arrow where it meets no other arrow and no other
// count, as near as it goes to the end its arrow leaves from; the counts
// with the fewest such places first, so that the others take what is left.
// Where every place meets another arrow, the one that meets the fewest.
std::vector<Box> Drawing::place_counts(const std::vector<Line>& lines) {
    std::vector<std::vector<Place>> options(lines.size());
    std::vector<std::size_t> order(lines.size());
    std::vector<std::size_t> clear(lines.size());
    for (std::size_t k = 0; k < lines.size(); ++k) {
        // Every arrow's places are gathered before a count enters taken_, so the clear places are
        // counted on equal terms.
        options[k] = places_for(f_.arrows[k], lines, k);
        clear[k] = static_cast<std::size_t>(
            std::count_if(options[k].begin(), options[k].end(), [](const Place& p) { return p.crossed == 0; }));
        order[k] = k;
    }
    // A stable sort keeps ties in the figure's order, so equal figures are laid out alike.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return clear[a] < clear[b]; });
    std::vector<Box> boxes(lines.size());
    for (const std::size_t k : order) {
        const Place* best = nullptr;
        for (const Place& p : options[k]) {
            // Checked again, because counts placed earlier in this loop have since been added to
            // taken_.
            if (std::any_of(taken_.begin(), taken_.end(), [&](const Box& b) { return b.meets(p.box.grown(1)); }))
                continue;
            // Strictly fewer, so among equals the place nearest the arrow's tail stays.
            if (!best || p.crossed < best->crossed) best = &p;
            if (p.crossed == 0) break;
        }
        // When earlier counts took every place, the first one is used and the counts overlap.
        boxes[k] = best ? best->box : options[k].front().box;
        taken_.push_back(boxes[k]);
    }
    return boxes;
}

void Drawing::arrows() {
    // Lines and counts both keep the order of f_.arrows, so one index serves all three.
    std::vector<Line> lines;
    for (const Arrow& a : f_.arrows) lines.push_back(line_of(a));
    const std::vector<Box> counts = place_counts(lines);
    for (std::size_t k = 0; k < f_.arrows.size(); ++k) {
        const Arrow& a = f_.arrows[k];
        const Look look = look_of(a.tone);
        const std::string p = "P" + std::to_string(a.process), r = "R" + std::to_string(a.resource);
        const std::string name = a.request ? p + " -> " + r : r + " -> " + p;
        edge(name, lines[k],
             ", color=\"" + std::string(look.line) + "\", penwidth=" + number(look.width) + ", arrowsize=0.8" +
                 (a.request && !a.asked ? ", style=dashed" : ""));
        // The count on its arrow, on a white ground that interrupts the line.
        const Box& box = counts[k];
        // Graphviz merges nodes of the same name, so the suffix keeps the count of a pedido apart
        // from that of another request between the same pair. The arrow and blank in the name are
        // why it is quoted.
        node(dot_quoted((a.request ? p + "->" + r : r + "->" + p) + (a.asked ? " pedido" : " conta")),
             "label=" + dot_quoted(a.count) + ", shape=box, style=filled, fillcolor=white, color=white, fixedsize=true" +
                 ", width=" + inches(box.x1 - box.x0) + ", height=" + inches(box.y1 - box.y0) +
                 ", fontsize=" + number(CountFont) + ", fontcolor=\"" + look.text + "\", pos=\"" +
                 place({(box.x0 + box.x1) / 2, (box.y0 + box.y1) / 2}) + "\"");
    }
}

void Drawing::key() {
    // The centre of the top row, from which the rows go down: with 4 rows, 8 + 60 - 7.5 = 60.5,
    // and the last at 15.5.
    double y = Margin + static_cast<double>(legend_.rows.size()) * LineHeight - LineHeight / 2;
    int serial = 0;
    for (const auto& row : legend_.rows) {
        double x = Margin;
        for (const std::size_t k : row) {
            const Legend::Item& item = legend_.items[k];
            const std::string name = "chave" + std::to_string(++serial);
            if (item.kind == Legend::Item::arrow) {
                const Look look = look_of(item.tone);
                // An edge needs two nodes, and Graphviz would draw undeclared ones as ellipses, so
                // invisible points are declared at both ends.
                for (const double at : {x, x + Sample})
                    node(name + (at == x ? "a" : "b"), "label=\"\", shape=point, style=invis, width=0.01, pos=\"" +
                                                           place({at, y}) + "\"");
                edge(name + "a -> " + name + "b", {{x, y}, {x + Sample, y}},
                     std::string(", color=\"") + look.line + "\", penwidth=" + number(look.width) +
                         ", arrowsize=0.7" + (item.dashed_or_held ? ", style=dashed" : ""));
            } else {
                dot(name, {x + Sample / 2, y}, item.dashed_or_held);
            }
            // A node's position is its centre, so half the estimated width is added to make the
            // texts start in line.
            text(name + "t", item.text, {x + Sample + 5 + text_width(item.text, SmallFont) / 2, y}, SmallFont);
            x += legend_.column;
        }
        y -= LineHeight;
    }
}

std::string Drawing::graph() {
    // Drawing edges first lets each count's white box cover its line; notranslate keeps Graphviz
    // from shifting the positions to a new origin.
    out_ = "digraph deadlock {\n  graph [fontname=\"" + std::string(Face) + "\", notranslate=true, outputorder=edgesfirst];\n";
    out_ += "  node [fontname=\"" + std::string(Face) + "\"];\n  edge [fontname=\"" + std::string(Face) + "\"];\n";
    // Two invisible points at the corners: the picture's box is the same at every step.
    for (const Point corner : {Point{0, 0}, Point{width_, height_}})
        node(corner.x == 0 ? "canto1" : "canto2",
             "shape=point, style=invis, width=0.01, height=0.01, fixedsize=true, pos=\"" + place(corner) + "\"");
    if (!f_.caption.empty()) {
        std::string lines;
        for (const auto& line : f_.caption) lines.append(lines.empty() ? "" : "\n").append(line);
        const double room = f_.caption_room * LineHeight;
        // Centred in the reserved strip, so a caption shorter than caption_room leaves equal space
        // above and below.
        text("legenda", lines, {width_ / 2, height_ - Margin - room / 2}, CaptionFont);
    }
    nodes();
    arrows();
    key();
    return out_ + "}\n";
}

}  // namespace

std::string_view look_word(NodeLook look) {
    switch (look) {
    case NodeLook::plain: break;
    case NodeLook::running: return "em execução";
    case NodeLook::finished: return "finalizado";
    case NodeLook::blocked: return "bloqueado";
    case NodeLook::stuck: return "não termina";
    }
    // An empty view means that no word is shown; the others point to string literals and stay
    // valid.
    return {};
}

// Takes a new Drawing for each call, since graph() leaves its placed counts in taken_ and a second
// call would avoid them.
std::string figure_graph(const Figure& figure) { return Drawing(figure).graph(); }

}  // namespace grafo

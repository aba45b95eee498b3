/*
 * Turns the recorded steps of a deadlock detection or of a banker's check into what a reader sees
 * or hears of each step: graph text for Graphviz's tools, SVG pictures and a description in
 * Portuguese. Each constructor fills a Data with the steps, and the public methods read it by step
 * number, counted from 0. The text goes through a StepGraph and graph_text; the pictures go
 * through a Figure, figure_graph and render_svg, and are kept once drawn. Captions are shared: the
 * graph text, the framed picture and the description take their wording from the same Data
 * methods, so a change there shows in each.
 */
#include "run_graph.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "calculo/ciclo.h"
#include "calculo/conversoes.h"
#include "calculo/words.h"
#include "dot_string.h"
#include "figure.h"
#include "graphviz.h"
#include "steps.h"

namespace grafo {

namespace {

std::string name(const char* prefix, int k) { return std::string(prefix).append(std::to_string(k)); }

// An empty list gives an empty text; {1, 3} gives "P1, P3".
std::string processes_text(const std::vector<int>& list) {
    std::string text;
    for (const int i : list) text.append(text.empty() ? "" : ", ").append(name("P", i));
    return text;
}

// Counts characters of UTF-8 text, not bytes, by passing over continuation bytes, whose top two
// bits are 10. "ção" has 5 bytes and counts as 3.
std::size_t code_points(std::string_view text) {
    std::size_t count = 0;
    for (const char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return count;
}

// The title in lines of at most about 60 characters, broken at blanks, and
// at most four of them: a long title must not make the picture wide.
std::vector<std::string> title_lines(const std::string& title) {
    constexpr std::size_t Width = 60, MaxLines = 4;
    std::vector<std::string> lines(1);
    std::size_t start = 0;
    // With <= an empty title still makes one turn and gives one empty line. The loop ends because
    // start always moves past the separator just found, or past the end of the text.
    while (start <= title.size()) {
        std::size_t end = title.find_first_of(" \n", start);
        if (end == std::string::npos) end = title.size();
        const std::string word = title.substr(start, end - start);
        // The 1 is the blank that would join the word: a line of 57 takes a word of 2 (60 in all),
        // a line of 58 does not (61). A word on a still empty line is taken whatever its length
        // and left to the cut below.
        if (!lines.back().empty() && code_points(lines.back()) + 1 + code_points(word) > Width) lines.emplace_back();
        if (!lines.back().empty()) lines.back() += ' ';
        lines.back() += word;
        // A line break in the title is kept as a break, even where the next word would still fit.
        if (end < title.size() && title[end] == '\n') lines.emplace_back();
        start = end + 1;
    }
    // A short word ("1", "R2") never alone on a line of its own: the word
    // before it goes down with it.
    for (std::size_t k = 1; k < lines.size(); ++k) {
        // With "do primeiro processo" above "R2", the lines become "do primeiro" and "processo
        // R2". A line above without a blank is left alone, since moving its only word would empty
        // it.
        const std::size_t blank = lines[k - 1].rfind(' ');
        if (code_points(lines[k]) > 3 || lines[k].find(' ') != std::string::npos || blank == std::string::npos) continue;
        lines[k] = lines[k - 1].substr(blank + 1) + ' ' + lines[k];
        lines[k - 1].resize(blank);
    }
    // Runs after the short words have moved, so they are settled before lines are dropped, and
    // before the width check, because the added " …" can take a full line past 60 characters.
    if (lines.size() > MaxLines) {
        lines.resize(MaxLines);
        lines.back() += " …";
    }
    for (auto& line : lines)
        if (code_points(line) > Width) {
            // A word longer than a line is cut, at a character's start, to
            // a line with its "…": a wider line would widen the picture, and
            // so shrink the graph.
            std::size_t cut = Width - 1;
            while (cut < line.size() && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80) ++cut;
            // The cut is found in bytes and the test above counts characters, so a line with
            // accents ends up shorter than 60; the "…" takes the place kept for it by Width - 1.
            line = line.substr(0, cut) + "…";
        }
    return lines;
}

// One node or edge of a step's graph: its name ("P1", "R2 -> P1") and its attributes.
struct Element {
    std::string name;
    std::string label;       // the label's text, unquoted
    std::string attributes;  // the others, each led by ", "
};

// Order matters, since graph_text writes the lists as they come. The nodes are P1 to Pn and then
// R1 to Rm; the edges are what is held, then what is asked, then the banker's request made now.
struct StepGraph {
    std::vector<Element> nodes;
    std::vector<Element> edges;
    std::vector<std::string> caption;  // lines
};

// Only the caption's wording depends on it. A banker's check that was carried out keeps the
// default, run.
enum class Mode { run, refused, before_run };

std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) text.append(text.empty() ? "" : "\n").append(line);
    return text;
}

// The graph in Graphviz's language for its own tools, nodes and edges always
// in the same order: the processes in a row on top, the resource types in
// another below them, the caption the graph's label.
std::string graph_text(const StepGraph& g, int m, int n) {
    std::string out = "digraph deadlock {\n";
    out.append("  graph [fontname=\"DejaVu Sans\", nodesep=0.12, ranksep=0.5");
    out.append(", label=").append(dot_quoted(joined(g.caption)));
    out.append("];\n  node [fontname=\"DejaVu Sans\", fontsize=12];\n");
    out.append("  edge [fontname=\"DejaVu Sans\", fontsize=11];\n");
    // One form serves both lists, because an edge's name already holds its arrow: "P1 [label=...]"
    // and "R2 -> P1 [label=...]" are both valid statements.
    const auto element = [&](const Element& e) {
        out.append("  ").append(e.name).append(" [label=").append(dot_quoted(e.label)).append(e.attributes);
        out.append("];\n");
    };
    for (const Element& e : g.nodes) element(e);
    // The invisible chain keeps the row in number order from left to right: for three processes it
    // writes "P1 -> P2 -> P3 [style=invis]". With a single node there is no edge, and the same
    // attribute would hide the node itself, so it is left out.
    const auto row = [&](const char* prefix, int count) {
        out.append("  { rank=same; ");
        for (int k = 1; k <= count; ++k) out.append(k > 1 ? " -> " : "").append(name(prefix, k));
        out.append(count > 1 ? " [style=invis]; }\n" : "; }\n");
    };
    row("P", n);
    row("R", m);
    for (const Element& e : g.edges) element(e);
    return out.append("}\n");
}

}  // namespace

// What the banker's run concluded, for its captions.
struct Banker {
    calculo::Seguranca state_safety;
    std::size_t sequence_count = 0;
    // Empty when there is no request to decide on. The verdict on the state is then the end of the
    // run, and banker_what puts "fim: " before it.
    std::optional<calculo::Decisao> decision;
};

// A process's look in a step: the banker's processes that cannot finish are
// not blocked, they would not finish.
NodeLook look_of(ProcessState state, bool banker) {
    switch (state) {
    case ProcessState::waiting: break;
    case ProcessState::running: return NodeLook::running;
    case ProcessState::finished: return NodeLook::finished;
    case ProcessState::blocked: return banker ? NodeLook::stuck : NodeLook::blocked;
    }
    // A waiting process gets here and is drawn plain, with no word under its name.
    return NodeLook::plain;
}

// The words the spoken description has for what a process does with the
// dashed arrows: a detection's requests, the banker's needs.
struct Words {
    std::string_view running;    // what a running process has done
    std::string_view asks;       // before what the dashed arrows ask
    std::string_view asks_none;  // when there is none
    std::string_view short_of;   // inside the "falta" of what does not fit
};
// The short_of texts open a parenthesis that description closes after the numbers, as in "R2 (pede
// 3, disponível 1)".
constexpr Words RequestWords{"em execução, recebeu o que pedia", "pede ", "não pede recursos", " (pede "};
constexpr Words NeedWords{"em execução, recebeu o que ainda podia pedir", "ainda pode pedir ", "não pode pedir mais nada",
                          " (pode pedir "};

// What a RunGraph knows, set by one of the constructors and unchanged afterwards except for the
// mutable members, which the drawing methods fill as they go. Drawing therefore writes even
// through const methods, and two threads drawing from the same object need a lock of their own.
struct RunGraph::Data {
    calculo::Vetor existing{};
    int m = 0, n = 0;
    std::optional<std::string> title;
    std::optional<std::string> refusal;
    Mode mode = Mode::run;
    // Needs at least one step: last() would give -1 for none, and negative_start reads the last
    // one.
    RunSteps run;
    std::optional<Banker> banker;
    std::optional<std::vector<std::string>> cycle;  // of the scenario's graph, when every E is 1
    bool cycle_elsewhere = false;                   // some E above 1, and the graph has a cycle
    // The largest number of caption lines over the steps; 0 means not worked out yet, which cannot
    // be mistaken for a result because caption_lines always gives at least the caption itself.
    mutable int caption_room = 0;
    // Two stores because the same step is drawn in two ways: pictures without the caption, framed
    // with it.
    mutable std::vector<std::optional<std::string>> pictures, framed;  // per step, once drawn

    Data(const calculo::Vetor& e, const calculo::EstadoCalculo& before, std::optional<std::string> t,
         std::optional<std::string> r, Mode md, RunSteps steps);
    Data(const calculo::AvoidanceResult& result, std::optional<std::string> t);
    Data(const calculo::EstadoBanqueiro& state, std::optional<std::string> t);

    int last() const { return static_cast<int>(run.steps.size()) - 1; }
    const Step& step(int k) const;
    bool negative_start() const;
    std::string what(int k) const;
    std::string banker_what(const Step& s) const;
    std::vector<std::string> banker_sentences(const Step& s) const;
    std::string caption(int k) const;
    std::vector<std::string> caption_lines(int k) const;
    StepGraph graph(int k) const;
    Figure figure(int k, bool with_caption) const;
};

RunGraph::Data::Data(const calculo::Vetor& e, const calculo::EstadoCalculo& before, std::optional<std::string> t,
                     std::optional<std::string> r, Mode md, RunSteps steps)
    : existing(e), m(before.QtdeRecursos), n(before.QtdeProcessos), title(std::move(t)), refusal(std::move(r)),
      mode(md), run(std::move(steps)) {
    // The path is kept only where it proves something. With E = 1, 1 the cycle itself is stored,
    // to be named and coloured; with E = 2, 1 only the fact that there is one is kept, for the
    // warning in caption_lines.
    auto found = calculo::find_cycle(before);
    if (calculo::single_instance(existing, m)) cycle = std::move(found);
    else cycle_elsewhere = found.has_value();
    pictures.resize(run.steps.size());
    framed.resize(run.steps.size());
}

// A banker's state not yet checked. Its needs become requests so that the same steps and arrows
// serve for it, and the empty Banker is what switches the words to the banker's; it holds no
// verdict, and the caption for before_run asks for none.
RunGraph::Data::Data(const calculo::EstadoBanqueiro& state, std::optional<std::string> t)
    : existing(state.existing), m(state.QtdeRecursos), n(state.QtdeProcessos), title(std::move(t)),
      mode(Mode::before_run), run(start_only(calculo::needs_as_requests(state))), banker(Banker{}) {
    pictures.resize(1);
    framed.resize(1);
}

// No cycle is looked for here, as the banker's captions return before the part that speaks of
// cycles.
RunGraph::Data::Data(const calculo::AvoidanceResult& result, std::optional<std::string> t)
    : existing(result.state.existing), m(result.state.QtdeRecursos), n(result.state.QtdeProcessos),
      title(std::move(t)), run(banker_steps(result)),
      banker(Banker{result.outcome.state_safety, result.outcome.sequence_count, result.outcome.decision}) {
    pictures.resize(run.steps.size());
    framed.resize(run.steps.size());
}

// The range check the other methods lean on: 0 to last() are valid, anything else throws
// std::out_of_range.
const Step& RunGraph::Data::step(int k) const {
    if (k < 0 || k > last()) throw std::out_of_range("no step " + std::to_string(k) + " in this run");
    return run.steps[static_cast<std::size_t>(k)];
}

// Read from the last step, where what needs it to explain why the run ended.
bool RunGraph::Data::negative_start() const {
    const auto& negative = run.steps.back().negative;
    return std::find(negative.begin(), negative.end(), true) != negative.end();
}

// The words after "Passo k de n: ". The kinds running and finished read alike in both algorithms;
// what is left goes to banker_what for a banker, so the lines after the switch speak only of a
// detection.
std::string RunGraph::Data::what(int k) const {
    const Step& s = step(k);
    switch (s.kind) {
    case Step::running:
        return std::to_string(s.process) + "º processo em execução";
    case Step::finished:
        return std::to_string(s.process) + "º processo finalizado";
    default:
        if (banker) return banker_what(s);
        break;
    }
    if (s.kind == Step::start) return "o cenário antes da execução";
    // Tested before the order, since a run stopped by a negative D would otherwise be called a
    // deadlock. After it the length of the order decides: with n = 3, an order of 2, 1, 3 means
    // everyone finished, while an order of just 2 means deadlock.
    if (negative_start()) return "fim: D começa negativo, nenhum processo executa";
    if (run.order.size() == static_cast<std::size_t>(n)) return "fim: todos os processos terminaram";
    return "fim: deadlock";
}

std::string RunGraph::Data::banker_what(const Step& s) const {
    const std::string asking = "pedido do " + std::to_string(s.process) + "º processo";
    switch (s.kind) {
    case Step::start: return "o estado antes da verificação";
    case Step::request: return asking;
    case Step::granted: return "estado com o pedido atendido";
    case Step::rollback: return "fim: pedido recusado";
    default: break;
    }
    // The end of the check of the state as it stands. It closes the run only when no decision
    // follows, hence the "fim: " that comes and goes.
    if (!s.with_request)
        return std::string(banker->decision ? "" : "fim: ") + (banker->state_safety.safe ? "estado seguro" : "estado inseguro");
    // From here the step is one with the request in it, so a decision must exist. Recusado has no
    // "fim: " because the rollback step carries those words; Excede leaves the switch and shares
    // the refusal text below.
    switch (banker->decision->result) {
    case calculo::Decisao::Atendido: return "fim: pedido atendido";
    case calculo::Decisao::Recusado: return "com o pedido, o estado seria inseguro";
    case calculo::Decisao::Espera: return "fim: o processo espera";
    case calculo::Decisao::Excede: break;
    }
    return "fim: pedido recusado";
}

// What the banker's step says besides its caption, one sentence a line:
// the state's verdict at its end, the decision's reason at the request's.
std::vector<std::string> RunGraph::Data::banker_sentences(const Step& s) const {
    const calculo::Seguranca& safety = banker->state_safety;
    switch (s.kind) {
    case Step::running:
    case Step::finished:
        if (s.with_request) return {"No estado com o pedido atendido"};
        return {};
    case Step::end:
        if (!s.with_request) {
            if (safety.safe)
                return {"Sequência segura: " + processes_text(safety.sequence),
                        "Sequências seguras: " + std::to_string(banker->sequence_count)};
            return {"Não teriam como terminar: " + processes_text(safety.stuck)};
        }
        // Recusado relies on safety_after being set, as the processes that could not finish are
        // read from it. The other results are explained by the decision's own reason.
        if (banker->decision->result == calculo::Decisao::Recusado)
            return {"Não terminariam: " + processes_text(banker->decision->safety_after->stuck)};
        return {"Motivo: " + banker->decision->reason};
    case Step::rollback: return {"O estado volta ao que era antes do pedido", "Motivo: " + banker->decision->reason};
    default: return {};
    }
}

std::string RunGraph::Data::caption(int k) const {
    // This mode and the refused one return without using k, so a step out of range would pass
    // unnoticed here; RunGraph::caption checks it beforehand.
    if (mode == Mode::before_run)
        return banker ? "O estado das caixas, antes da verificação" : "O cenário das caixas, antes da execução";
    if (mode == Mode::refused) return "Execução recusada: " + refusal.value_or("");
    // Steps count from 0, so a run with 8 of them goes from "Passo 0 de 7" to "Passo 7 de 7".
    return "Passo " + std::to_string(k) + " de " + std::to_string(last()) + ": " + what(k);
}

// The title comes first, if there is one, then the caption, then what the step's kind adds. The
// number of lines thus varies between steps, which is why figure reserves room for the longest.
std::vector<std::string> RunGraph::Data::caption_lines(int k) const {
    std::vector<std::string> lines;
    if (title) lines = title_lines(*title);
    lines.push_back(caption(k));
    const Step& s = step(k);
    if (banker) {
        // Each sentence is wrapped by itself, so it starts on a new line and is held to the
        // title's limits of width and number of lines.
        for (const auto& sentence : banker_sentences(s)) {
            const auto said = title_lines(sentence);
            lines.insert(lines.end(), said.begin(), said.end());
        }
        return lines;
    }
    if (s.kind == Step::end) {
        lines.push_back(run.order.empty() ? "Nenhum processo executou"
                                          : "Ordem de execução: " + processes_text(run.order));
        std::vector<int> blocked;
        for (int i = 1; i <= n; ++i)
            if (s.states[i] == ProcessState::blocked) blocked.push_back(i);
        if (!blocked.empty()) lines.push_back("Bloqueados: " + processes_text(blocked));
    }
    if (s.kind == Step::start || s.kind == Step::end) {
        // With one instance of each type, a cycle and a deadlock imply each other, so finding none
        // settles the matter. With more instances a cycle is necessary but not sufficient, and the
        // text says so. Both the start and the end speak of the scenario's graph, searched once in
        // the constructor.
        if (calculo::single_instance(existing, m)) {
            const auto said = cycle ? title_lines("Ciclo: " + calculo::cycle_text(*cycle))
                                    : std::vector<std::string>{"Sem ciclo: com uma instância de cada recurso,",
                                                               "não há deadlock"};
            lines.insert(lines.end(), said.begin(), said.end());
        } else if (cycle_elsewhere) {
            lines.push_back("O grafo tem um ciclo, mas, com várias instâncias,");
            lines.push_back("um ciclo sozinho não prova deadlock");
        }
    }
    return lines;
}

// Gives the step as names and attributes, with no places: the layout is left to whichever tool
// reads the text. Colours here and tones in figure stand for the same facts, so a rule changed in
// one must be changed in the other.
StepGraph RunGraph::Data::graph(int k) const {
    const Step& s = step(k);
    StepGraph g;
    g.caption = caption_lines(k);
    for (int i = 1; i <= n; ++i) {
        Element node{name("P", i), name("P", i), ", shape=circle"};
        const NodeLook look = look_of(s.states[i], banker.has_value());
        // The word goes on a second line inside the circle; a plain look has none, and adding its
        // empty text would leave a blank line.
        if (look != NodeLook::plain) node.label.append("\n").append(look_word(look));
        switch (look) {
        case NodeLook::plain:
            break;
        case NodeLook::running:
            node.attributes += ", color=\"#1a7f37\", fontcolor=\"#1a7f37\", penwidth=2.5, style=filled, "
                               "fillcolor=\"#e3f4e8\"";
            break;
        case NodeLook::finished:
            node.attributes += ", color=gray55, fontcolor=gray35, style=\"filled,dashed\", fillcolor=gray94";
            break;
        case NodeLook::blocked:
        case NodeLook::stuck:
            node.attributes += ", color=red, fontcolor=red, penwidth=2.5, style=filled, fillcolor=\"#fde8e8\"";
            break;
        }
        g.nodes.push_back(std::move(node));
    }
    for (int j = 1; j <= m; ++j) {
        Element node{name("R", j),
                     name("R", j) + "\nE = " + std::to_string(existing[j]) + "\nD = " + std::to_string(s.D[j]),
                     ", shape=box"};
        if (s.negative[j]) node.attributes += ", color=red, fontcolor=red, penwidth=2.5";
        g.nodes.push_back(std::move(node));
    }
    // What each process holds, from the resource; green and thick while it
    // runs, or just granted.
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= m; ++j)
            if (s.held[i][j] != 0)
                g.edges.push_back({name("R", j) + " -> " + name("P", i), calculo::number_text(s.held[i][j]),
                                   s.states[i] == ProcessState::running || (i == s.process && s.given[j] != 0)
                                       ? ", color=\"#1a7f37\", fontcolor=\"#1a7f37\", penwidth=2"
                                       : ""});
    // What it asks, dashed to the resource; red and thick where it keeps it blocked.
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= m; ++j) {
            const Request& r = s.asks[i][j];
            // An ask that never fits is kept whatever its value, and drawn as "*"; a plain zero
            // gives no edge.
            if (r.value == 0 && !r.never_fits) continue;
            g.edges.push_back({name("P", i) + " -> " + name("R", j), r.never_fits ? "*" : calculo::number_text(r.value),
                               s.reason[i][j] ? ", style=dashed, color=red, fontcolor=red, penwidth=3"
                                              : ", style=dashed"});
        }
    // The banker's request made now, solid; red and thick where it is not granted.
    for (int j = 1; j <= m; ++j)
        if (s.asked[j] != 0)
            g.edges.push_back({name("P", s.process) + " -> " + name("R", j), calculo::number_text(s.asked[j]),
                               s.refused[j] ? ", color=red, fontcolor=red, penwidth=3"
                                            : ", color=\"#9a4a00\", fontcolor=\"#9a4a00\", penwidth=2"});
    return g;
}

// The same step as graph gives, but as data for figure_graph to place. An unknown k throws in step
// before anything is built.
Figure RunGraph::Data::figure(int k, bool with_caption) const {
    const Step& s = step(k);
    Figure f;
    f.m = m;
    f.n = n;
    for (int j = 1; j <= m; ++j) {
        f.existing[j] = existing[j];
        f.available[j] = s.D[j];
        f.negative[j] = s.negative[j];
    }
    for (int i = 1; i <= n; ++i) f.looks[i] = look_of(s.states[i], banker.has_value());
    // The start is the scenario as it stands, and so are the banker's states
    // around a request; the run's steps mute what takes no part in them.
    const bool as_it_stands = s.kind == Step::start || s.kind == Step::request || s.kind == Step::granted ||
                              s.kind == Step::rollback;
    const Tone rest = as_it_stands ? Tone::plain : Tone::muted;
    // Looks for the edge among neighbouring names, in their direction: in P1, R2, P2, R1, P1 the
    // edge from P1 to R2 is found and the one from R2 to P1 is not. There is no wrapping round, so
    // the closing edge counts only when the list repeats its first name at the end. Steps between
    // start and end are excluded because the cycle belongs to the scenario's graph, not to theirs.
    const auto on_cycle = [&](const std::string& from, const std::string& to) {
        if (!cycle || (s.kind != Step::start && s.kind != Step::end)) return false;
        for (std::size_t c = 0; c + 1 < cycle->size(); ++c)
            if ((*cycle)[c] == from && (*cycle)[c + 1] == to) return true;
        return false;
    };
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= m; ++j) {
            const Request& r = s.asks[i][j];
            if (r.value != 0 || r.never_fits) {
                // The amount stays 0 because only assignments tie dots to a process. The cycle's
                // tone is set afterwards and so wins over missing.
                Arrow a{i, j, true, r.never_fits ? "*" : calculo::number_text(r.value), 0, s.reason[i][j] ? Tone::missing : rest};
                if (on_cycle(name("P", i), name("R", j))) a.tone = Tone::cycle;
                f.arrows.push_back(a);
            }
            // asked, refused and given are indexed by resource alone and belong to the step's
            // process, so i must be compared first; without that the request would be drawn from
            // each process.
            if (i == s.process && s.asked[j] != 0)
                f.arrows.push_back({i, j, true, calculo::number_text(s.asked[j]), 0,
                                    s.refused[j] ? Tone::missing : Tone::asked, true});
            if (s.held[i][j] != 0) {
                Arrow a{i, j, false, calculo::number_text(s.held[i][j]), s.held[i][j],
                        s.states[i] == ProcessState::running || (i == s.process && s.given[j] != 0) ? Tone::granted : rest};
                if (on_cycle(name("R", j), name("P", i))) a.tone = Tone::cycle;
                f.arrows.push_back(a);
            }
        }
    // The legend follows from the whole run and not from this step, so it stays the same from one
    // picture to the next.
    f.cycle_in_legend = cycle.has_value();
    f.claims = banker.has_value();
    f.request_in_legend = banker && banker->decision;
    if (with_caption) {
        f.caption = caption_lines(k);
        // Worked out once, over the whole run: captions of 3, 2 and 5 lines reserve 5 in each
        // picture, and the graph keeps its place when the reader moves between steps.
        if (!caption_room)
            for (int step = 0; step <= last(); ++step)
                caption_room = std::max(caption_room, static_cast<int>(caption_lines(step).size()));
        f.caption_room = caption_room;
    }
    return f;
}

RunGraph::RunGraph(const calculo::Result& run, std::optional<std::string> title)
    : data_(std::make_unique<Data>(run.existing, run.before, std::move(title), std::nullopt, Mode::run,
                                   run_steps(run))) {}

RunGraph::RunGraph(const calculo::AvoidanceResult& run, std::optional<std::string> title)
    : data_(std::make_unique<Data>(run, std::move(title))) {}

RunGraph::RunGraph(const calculo::EstadoBanqueiro& state, std::optional<std::string> title)
    : data_(std::make_unique<Data>(state, std::move(title))) {}

// With a refusal the caption gives its reason; without one the scenario is shown as waiting to
// run. Either way the steps come from start_only, as nothing was executed.
RunGraph::RunGraph(const calculo::Vetor& existing, const calculo::EstadoCalculo& before,
                   std::optional<std::string> title, std::optional<std::string> refusal)
    : data_(std::make_unique<Data>(existing, before, std::move(title), refusal, refusal ? Mode::refused : Mode::before_run,
                                   start_only(before))) {}

// Defaulted here and not in the class because destroying or replacing Data needs its full
// definition. A RunGraph that was moved from has no Data left: it may be destroyed or assigned to,
// but not asked for a step.
RunGraph::RunGraph(RunGraph&&) noexcept = default;
RunGraph& RunGraph::operator=(RunGraph&&) noexcept = default;
RunGraph::~RunGraph() = default;

int RunGraph::last_step() const { return data_->last(); }

std::string RunGraph::caption(int step) const {
    data_->step(step);  // the range check
    return data_->caption(step);
}

std::vector<std::string> RunGraph::caption_lines(int step) const { return data_->caption_lines(step); }

std::string RunGraph::dot(int step) const { return graph_text(data_->graph(step), data_->m, data_->n); }

// Drawn on the first call for a step and returned from the store afterwards. If drawing throws,
// the slot stays empty and the next call tries again; a step past the last is refused by at.
std::string RunGraph::svg(int step) const {
    auto& drawn = data_->framed.at(static_cast<std::size_t>(std::max(0, step)));
    if (!drawn) drawn = graphviz::render_svg(figure_graph(data_->figure(step, true)));
    return *drawn;
}

// The same drawing without the caption, for use where the words are shown apart; it keeps its own
// store so that the two never mix.
std::string RunGraph::picture(int step) const {
    auto& drawn = data_->pictures.at(static_cast<std::size_t>(std::max(0, step)));
    if (!drawn) drawn = graphviz::render_svg(figure_graph(data_->figure(step, false)));
    return *drawn;
}

// Says in words what the picture shows: title, caption, the banker's sentences, the resources, one
// sentence for each process, and last the resources whose D started negative. The step is fetched
// first, so a bad number throws before any text is made.
std::string RunGraph::description(int step) const {
    const Data& d = *data_;
    const Step& s = d.step(step);
    std::string text;
    if (d.title) text = *d.title + ". ";
    text += d.caption(step) + ".";
    if (d.banker)
        for (const auto& sentence : d.banker_sentences(s)) text += " " + sentence + ".";
    const Words& words = d.banker ? NeedWords : RequestWords;
    std::vector<std::string> resources;
    for (int j = 1; j <= d.m; ++j)
        resources.push_back(name("R", j) + " com E = " + std::to_string(d.existing[j]) + " e D = " +
                            std::to_string(s.D[j]));
    text += " Recursos: " + calculo::in_words(resources) + ".";
    for (int i = 1; i <= d.n; ++i) {
        std::vector<std::string> parts, held, asks, missing, asked, given;
        bool refused = false;
        for (int j = 1; j <= d.m; ++j) {
            if (s.held[i][j] != 0) held.push_back(calculo::number_text(s.held[i][j]) + " de " + name("R", j));
            const Request& r = s.asks[i][j];
            // The "*" is tested first, so a request that can never be met is read as such whatever
            // value it carries.
            if (r.never_fits) asks.push_back("* de " + name("R", j) + ", que nunca é atendido");
            else if (r.value != 0) asks.push_back(calculo::number_text(r.value) + " de " + name("R", j));
            // Names what keeps the process from going on: asking 3 of R2 with D = 1 gives "R2
            // (pede 3, disponível 1)". A "*" has no number to compare, so it is only marked.
            if (s.reason[i][j])
                missing.push_back(name("R", j) + (r.never_fits ? " (marcado com *)"
                                                               : std::string(words.short_of) + calculo::number_text(r.value) +
                                                                     ", disponível " + std::to_string(s.D[j]) + ")"));
            // The rest of the loop reads lists that belong to the step's own process.
            if (i != s.process) continue;
            if (s.asked[j] != 0) asked.push_back(calculo::number_text(s.asked[j]) + " de " + name("R", j));
            if (s.given[j] != 0) given.push_back(calculo::number_text(s.given[j]) + " de " + name("R", j));
            refused = refused || s.refused[j];
        }
        switch (s.states[i]) {
        case ProcessState::waiting: parts.push_back("aguarda"); break;
        case ProcessState::running: parts.emplace_back(words.running); break;
        case ProcessState::finished: parts.push_back("finalizado, devolveu o que detinha"); break;
        // Goes through look_of so that the spoken word is the drawn one, which differs between a
        // detection and the banker's.
        case ProcessState::blocked: parts.emplace_back(look_word(look_of(s.states[i], d.banker.has_value()))); break;
        }
        if (!asked.empty()) parts.push_back(std::string("pede agora ").append(calculo::in_words(asked)));
        if (refused) parts.push_back("o pedido não é atendido");
        if (!given.empty()) parts.push_back(std::string("recebeu agora ").append(calculo::in_words(given)));
        // A finished process has just been said to have returned what it held, and a running one
        // to have received what it asked for, so the first skips both lists and the second skips
        // the asks.
        if (s.states[i] != ProcessState::finished) {
            parts.push_back(held.empty() ? "não detém recursos" : std::string("detém ").append(calculo::in_words(held)));
            if (s.states[i] != ProcessState::running)
                parts.push_back(asks.empty() ? std::string(words.asks_none)
                                             : std::string(words.asks).append(calculo::in_words(asks)));
        }
        if (!missing.empty()) parts.push_back(std::string("falta ").append(calculo::in_words(missing)));
        text.append(" ").append(name("P", i)).append(": ");
        for (std::size_t k = 0; k < parts.size(); ++k) text.append(k ? "; " : "").append(parts[k]);
        text += ".";
    }
    std::vector<std::string> negative;
    for (int j = 1; j <= d.m; ++j)
        if (s.negative[j]) negative.push_back(name("R", j) + " (" + std::to_string(s.D[j]) + ")");
    if (!negative.empty()) text += " D começa negativo em " + calculo::in_words(negative) + ".";
    return text;
}

// Where the step begins in the run's lines; first_lines needs an entry for each step.
int RunGraph::first_line(int step) const {
    data_->step(step);  // the range check
    return static_cast<int>(data_->run.first_lines[static_cast<std::size_t>(step)]);
}

int RunGraph::step_of_line(int line) const {
    int step = 0;
    while (step < last_step() && first_line(step + 1) <= line) ++step;
    return step;
}

}  // namespace grafo

// The resource-allocation graph at every step: which nodes and edges each
// step draws, the places that stay put, the steps against the transcript.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QXmlStreamReader>

#include <map>
#include <sstream>
#include <stdexcept>
#include <regex>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "calculo/passos.h"
#include "calculo/scenario_run.h"
#include "cenario/file.h"
#include "grafo/dot_string.h"
#include "grafo/scenario_graph.h"

namespace {

using grafo::RunGraph;
using testing::HasSubstr;

// A fault is recorded with its message, and then std::get throws because the variant holds no
// scenario, which ends the test.
cenario::Scenario sample(const std::string& name_text) {
    auto parsed = cenario::load_scenario(EXEMPLOS "/" + name_text + ".json");
    if (auto* fault = std::get_if<cenario::Fault>(&parsed)) ADD_FAILURE() << fault->message;
    return std::get<cenario::Scenario>(parsed);
}

// run_graph gives an optional. An empty one throws, since reading it would be undefined; otherwise
// the graph is moved out and returned.
RunGraph graph_of(const cenario::Scenario& c) {
    auto g = grafo::run_graph(calculo::run_scenario(c), c.title);
    if (!g) throw std::runtime_error("no graph");
    return std::move(*g);
}

// A step's graph as its text says it: each node's label and look, each edge
// as "tail->head label look", look one of "" (held), "dashed" (asked),
// "running" (held while running), "reason" (what keeps a process blocked).
struct Drawn {
    // Labels keep the escapes of the Graphviz text, so a break inside one is a backslash and an n.
    std::map<std::string, std::string> labels;
    std::map<std::string, std::string> looks;  // "", "running", "finished", "blocked", "negative"
    // A set, so an edge written twice is seen once; the expected sets here name a pair of nodes at
    // most once in each direction.
    std::set<std::string> edges;
};

// Parses the text line by line with two patterns, one for edges and one for nodes, and turns
// attributes into the words the tests compare. Lines that match neither are skipped.
Drawn drawn(const std::string& dot) {
    Drawn d;
    // The label pattern takes a backslash together with the character after it, so an escaped
    // quote does not end the label early.
    static const std::regex node(R"re(^  (\w+) \[label="((?:[^"\\]|\\.)*)"(.*)\];$)re");
    static const std::regex edge(R"re(^  (\w+) -> (\w+) \[label="([^"]*)"(.*)\];$)re");
    std::istringstream lines(dot);
    for (std::string line; std::getline(lines, line);) {
        std::smatch m;
        if (std::regex_match(line, m, edge)) {
            const std::string a = m[4];
            // The width is tested first: a request that blocks counts as "reason" whether or not
            // its line is dashed as well.
            std::string look = a.find("penwidth=3") != std::string::npos ? "reason"
                               : a.find("dashed") != std::string::npos ? "dashed"
                               : a.find("#1a7f37") != std::string::npos ? "running"
                                                                         : "";
            d.edges.insert(m[1].str() + "->" + m[2].str() + " " + m[3].str() + (look.empty() ? "" : " " + look));
        } else if (std::regex_match(line, m, node) && m[1] != "graph" && m[1] != "node" && m[1] != "edge") {
            // The names graph, node and edge were excluded above because in Graphviz they set
            // defaults and are not nodes.
            const std::string a = m[3];
            d.labels[m[1]] = m[2];
            // Red has two meanings, told apart by the name's first letter: a process is blocked, a
            // resource type has a negative D.
            d.looks[m[1]] = a.find("#1a7f37") != std::string::npos ? "running"
                            : a.find("dashed") != std::string::npos ? "finished"
                            : a.find("color=red") == std::string::npos ? ""
                            : m[1].str()[0] == 'P' ? "blocked"
                                                   : "negative";
        }
    }
    return d;
}

// Shorthand for tests that need the edges and not the nodes.
std::set<std::string> edges_of(const RunGraph& g, int step) { return drawn(g.dot(step)).edges; }

// Each node's shape and each edge's path in a picture, by their titles.
std::map<std::string, std::string> places(const std::string& svg) {
    std::map<std::string, std::string> found;
    // Ties a title to the shape on the next line and captures its position: centre, corner points
    // or path. Titles stay escaped as in the file, so an arrow's name contains "&gt;".
    static const std::regex element(R"re(<title>([^<]*)</title>\n<(ellipse|polygon|path) [^>]*?((cx="[^"]*" cy="[^"]*")|points="[^"]*"|d="[^"]*"))re");
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), element); it != std::sregex_iterator(); ++it)
        found[(*it)[1]] = (*it)[3];
    static const std::regex view(R"re(viewBox="[^"]*")re");
    std::smatch m;
    if (std::regex_search(svg, m, view)) found["viewBox"] = m[0];
    return found;
}

// Every step draws each process, resource type and instance, and the
// picture's box, where step 0 drew them.
void expect_places_fixed(const RunGraph& g) {
    // Holds the first place found for a name. A name that disappears in a later step is not
    // noticed here, since the loop goes over what that step draws.
    std::map<std::string, std::string> seen;
    for (int step = 0; step <= g.last_step(); ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        for (const auto& [name, place] : places(g.svg(step))) {
            // Edges come and go with the step, so their names are left out of the comparison; the
            // arrow is recognised by its escaped ">".
            if (name.find("&gt;") != std::string::npos || name.find("_estado") != std::string::npos) continue;  // arrows and their counts follow the step
            const auto [at, added] = seen.try_emplace(name, place);
            EXPECT_EQ(at->second, place) << name;
        }
    }
    // Keeps the check from passing when the pattern finds next to nothing.
    EXPECT_GT(seen.size(), 4u);
}

// Compares caption, edges, looks and D of eight steps with a table worked out by hand, for the
// order P3, P2, P1.
TEST(Grafo, EveryStepOfThreeProcessesThatFinishIn_3_2_1) {
    const RunGraph g = graph_of(sample("tres_processos"));
    ASSERT_EQ(g.last_step(), 7);
    // Step 0 shows both matrices: resource to process is what is held, process to resource what is
    // asked. P3 holds (0, 1, 2, 0) and asks (2, 1, 0, 0), so in step 1 it holds (2, 2, 2, 0).
    const std::set<std::string> start{"R3->P1 1", "R1->P2 2", "R4->P2 1", "R2->P3 1", "R3->P3 2",
                                       "P1->R1 2 dashed", "P1->R4 1 dashed", "P2->R1 1 dashed",
                                       "P2->R3 1 dashed", "P3->R1 2 dashed", "P3->R2 1 dashed"};
    // The start without the edges that touch P3; the other two processes keep theirs.
    const std::set<std::string> p3_leaves{"R3->P1 1", "R1->P2 2", "R4->P2 1", "P1->R1 2 dashed",
                                       "P1->R4 1 dashed", "P2->R1 1 dashed", "P2->R3 1 dashed"};
    // The aspects name just the processes whose look is not plain; D is the available amount shown
    // in the boxes.
    struct StepCase {
        std::string caption;
        std::set<std::string> edges;
        std::map<std::string, std::string> aspects;
        std::vector<int> D;
    };
    // D can be followed by hand: (2, 1, 0, 0) less P3's request is (0, 0, 0, 0), and its return of
    // (2, 2, 2, 0) gives step 2. P2 then takes (1, 0, 1, 0), leaving (1, 2, 1, 0), and gives back
    // (3, 0, 1, 1), which makes (4, 2, 2, 1). After P1 nothing is held, so D equals E.
    const StepCase steps[] = {
        {"Passo 0 de 7: o cenário antes da execução", start, {}, {2, 1, 0, 0}},
        // P3 has received its requests: it holds them, and asks nothing.
        {"Passo 1 de 7: 3º processo em execução",
         {"R3->P1 1", "R1->P2 2", "R4->P2 1", "R1->P3 2 running", "R2->P3 2 running", "R3->P3 2 running",
          "P1->R1 2 dashed", "P1->R4 1 dashed", "P2->R1 1 dashed", "P2->R3 1 dashed"},
         {{"P3", "running"}},
         {0, 0, 0, 0}},
        {"Passo 2 de 7: 3º processo finalizado", p3_leaves, {{"P3", "finished"}}, {2, 2, 2, 0}},
        {"Passo 3 de 7: 2º processo em execução",
         {"R3->P1 1", "R1->P2 3 running", "R3->P2 1 running", "R4->P2 1 running", "P1->R1 2 dashed",
          "P1->R4 1 dashed"},
         {{"P2", "running"}, {"P3", "finished"}},
         {1, 2, 1, 0}},
        {"Passo 4 de 7: 2º processo finalizado", {"R3->P1 1", "P1->R1 2 dashed", "P1->R4 1 dashed"},
         {{"P2", "finished"}, {"P3", "finished"}}, {4, 2, 2, 1}},
        {"Passo 5 de 7: 1º processo em execução", {"R1->P1 2 running", "R3->P1 1 running", "R4->P1 1 running"},
         {{"P1", "running"}, {"P2", "finished"}, {"P3", "finished"}}, {2, 2, 2, 0}},
        {"Passo 6 de 7: 1º processo finalizado", {}, {{"P1", "finished"}, {"P2", "finished"}, {"P3", "finished"}},
         {4, 2, 3, 1}},
        {"Passo 7 de 7: fim: todos os processos terminaram", {},
         {{"P1", "finished"}, {"P2", "finished"}, {"P3", "finished"}}, {4, 2, 3, 1}},
    };
    for (int step = 0; step <= 7; ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        const StepCase& p = steps[step];
        EXPECT_EQ(g.caption(step), p.caption);
        const Drawn d = drawn(g.dot(step));
        EXPECT_EQ(d.edges, p.edges);
        for (const char* P : {"P1", "P2", "P3"}) {
            const auto aspect = p.aspects.find(P);
            // at() throws for a missing node, so finished processes must still be drawn; an entry
            // absent from the aspects means a plain look.
            EXPECT_EQ(d.looks.at(P), aspect == p.aspects.end() ? "" : aspect->second) << P;
        }
        // E is the same in each step; only the D line of a box changes.
        const int E[] = {4, 2, 3, 1};
        for (int j = 1; j <= 4; ++j)
            EXPECT_EQ(d.labels.at("R" + std::to_string(j)), "R" + std::to_string(j) + "\\nE = " +
                                                                 std::to_string(E[j - 1]) + "\\nD = " +
                                                                 std::to_string(p.D[j - 1]));
    }
    EXPECT_THAT(g.dot(7), HasSubstr("Passo 7 de 7: fim: todos os processos terminaram\\nOrdem de execução: P3, P2, P1\\n"));
    expect_places_fixed(g);
}

// No process can run, so the run has step 0 and its end. The end repeats the edges of step 0, with
// the requests that do not fit turned into reasons.
TEST(Grafo, TheTextbookDeadlockEndsWithEveryProcessBlockedAndItsReasons) {
    const RunGraph g = graph_of(sample("tres_processos_deadlock"));
    ASSERT_EQ(g.last_step(), 1);
    EXPECT_EQ(g.caption(1), "Passo 1 de 1: fim: deadlock");
    const Drawn end_kind = drawn(g.dot(1));
    // The held edges stay; each request above the final D (2, 1, 0, 0) is the reason.
    EXPECT_EQ(end_kind.edges, (std::set<std::string>{"R3->P1 1", "R1->P2 2", "R4->P2 1", "R2->P3 1", "R3->P3 2",
                                                "P1->R1 2 dashed", "P1->R4 1 reason", "P2->R1 1 dashed",
                                                "P2->R3 1 reason", "P3->R1 2 dashed", "P3->R2 1 dashed",
                                                "P3->R4 1 reason"}));
    // P1 asks 2 of R1, which the 2 available would cover, and 1 of R4, of which there is none: one
    // lacking resource is enough to block it.
    for (const char* P : {"P1", "P2", "P3"}) {
        EXPECT_EQ(end_kind.looks.at(P), "blocked");
        EXPECT_EQ(end_kind.labels.at(P), std::string(P) + "\\nbloqueado");
    }
    EXPECT_THAT(g.dot(1), HasSubstr("Nenhum processo executou\\nBloqueados: P1, P2, P3\\n"));
    EXPECT_THAT(g.description(1), HasSubstr("P1: bloqueado; detém 1 de R3; pede 2 de R1 e 1 de R4; "
                                            "falta R4 (pede 1, disponível 0)."));
    // Step 0 is the same scenario without the verdict.
    EXPECT_EQ(drawn(g.dot(0)).looks.at("P1"), "");
    EXPECT_THAT(drawn(g.dot(0)).edges, testing::Contains("P1->R4 1 dashed"));
    expect_places_fixed(g);
}

// Steps against the transcript the window shows: each step begins on the
// line that names its process, D as its line says, and every line maps back.
TEST(Grafo, StepsAreTheTranscriptsHalfSteps) {
    // The samples cover runs that finish, a deadlock and a D that starts negative, so both endings
    // of the transcript are compared.
    for (const char* name_text : {"cinco_processos_seis_recursos", "tres_processos", "tres_processos_deadlock",
                             "exemplo_resolvido", "inicio_negativo"}) {
        SCOPED_TRACE(name_text);
        const cenario::Scenario c = sample(name_text);
        const RunGraph g = graph_of(c);
        // Runs the calculation steps directly to get a transcript of its own, not one taken from
        // the graph. The sizes come first, then existing, allocation and requests, as each step
        // works on the state left by the one before.
        calculo::EstadoCalculo state;
        state.QtdeRecursos = c.QtdeRecursos;
        state.QtdeProcessos = c.QtdeProcessos;
        // The steps return something that tests false when they succeed; a refusal stops the test
        // here.
        ASSERT_FALSE(calculo::existing_resources_step(state, c.existing));
        ASSERT_FALSE(calculo::allocation_step(state, c.allocation));
        calculo::Transcricao t;
        const auto outcome = std::get<calculo::Desfecho>(calculo::requests_step(state, c.requests, t));
        // Two steps for each process that ran, plus the end: three processes give 7, and a
        // deadlock with none gives 1.
        ASSERT_EQ(g.last_step(), 2 * static_cast<int>(outcome.order.size()) + 1);

        // D as a step's graph draws it, in the layout of a transcript line.
        const auto D = [&](int step, const char* open, const char* before, const char* after, const char* close) {
            // Reads D back from the box labels and writes it with the spacing passed in, because
            // the transcript lays out its D lines in three ways.
            const Drawn d = drawn(g.dot(step));
            std::string line = open;
            for (int j = 1; j <= c.QtdeRecursos; ++j) {
                const std::string label = d.labels.at("R" + std::to_string(j));
                // Takes the number after the last "D = " of the label; stoi also reads a minus
                // sign.
                const int v = std::stoi(label.substr(label.rfind("D = ") + 4));
                // A value that is not negative gets a blank where the minus sign would stand,
                // which keeps the columns aligned.
                line += before + std::string(v >= 0 ? " " : "") + std::to_string(v) + after;
            }
            return line + close;
        };
        EXPECT_EQ(t.lines[static_cast<std::size_t>(g.first_line(0)) + 1], D(0, "D = ( ", "", "  ", ")"));
        // k counts processes from 1: the k-th one runs in step 2k - 1 and is finished in step 2k,
        // while its number is at order[k - 1].
        for (std::size_t k = 1; k <= outcome.order.size(); ++k) {
            const int p = outcome.order[k - 1];
            const auto running = static_cast<std::size_t>(g.first_line(static_cast<int>(2 * k - 1)));
            const auto finished = static_cast<std::size_t>(g.first_line(static_cast<int>(2 * k)));
            EXPECT_EQ(t.lines.at(running), "«  " + std::to_string(p) + "º PROCESSO EM EXECUÇÃO »");
            // D is on the line right after the running heading, but two lines after the finishing
            // one.
            EXPECT_EQ(t.lines.at(running + 1), D(static_cast<int>(2 * k - 1), "D = (", "", "   ", ")"));
            EXPECT_EQ(t.lines.at(finished), "«  " + std::to_string(p) + "º SENDO FINALIZADO »");
            EXPECT_EQ(t.lines.at(finished + 2), D(static_cast<int>(2 * k), " D = (", " ", "", " )"));
        }
        const auto ending = static_cast<std::size_t>(g.first_line(g.last_step()));
        EXPECT_EQ(t.lines.at(ending), t.deadlock ? "##############################" : "PROCESSO FINALIZADOS COM SUCESSO #");
        // The end has to reach the last line of the transcript: three lines for the deadlock
        // banner, one for success.
        EXPECT_EQ(ending + (t.deadlock ? 3 : 1), t.lines.size());
        for (int line = 0; line < static_cast<int>(t.lines.size()); ++line) {
            const int step = g.step_of_line(line);
            EXPECT_LE(g.first_line(step), line);
            if (step < g.last_step()) {
                EXPECT_GT(g.first_line(step + 1), line);
            }
        }
    }
}

// Expected edges are computed from the scenario's matrices instead of being listed, and carried
// from step to step in before_value.
TEST(Grafo, FiveProcessesAndSixResourceTypes) {
    const cenario::Scenario c = sample("cinco_processos_seis_recursos");
    const RunGraph g = graph_of(c);
    ASSERT_EQ(g.last_step(), 11);
    // Step 0: one edge per nonzero cell, with the cell's value.
    std::set<std::string> start;
    for (int i = 1; i <= 5; ++i)
        for (int j = 1; j <= 6; ++j) {
            const std::string P = "P" + std::to_string(i), R = "R" + std::to_string(j);
            // Cells are texts indexed from 1, process first. A cell gives an edge when its text is
            // not "0", and the text itself is the edge's label.
            const std::string& a = calculo::Celula(c.allocation, i, j);
            const std::string& r = calculo::Celula(c.requests, i, j);
            if (a != "0") start.insert(R + "->" + P + " " + a);
            if (r != "0") start.insert(P + "->" + R + " " + r + " dashed");
        }
    EXPECT_EQ(edges_of(g, 0), start);
    // Each running step: its process holds C + R and asks nothing; once it
    // finished it has no edge; the others keep theirs.
    std::set<std::string> before_value = start;
    // Odd steps run a process, even steps finish it. The end, step 11, is checked after the loop.
    for (int step = 1; step < 11; ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        const Drawn d = drawn(g.dot(step));
        std::string who;
        // Finds the process the step is about: the one running, or in an even step the one
        // finished now that was running one step earlier. The look back is needed because
        // processes finished before keep that look.
        for (const auto& [name, look] : d.looks)
            if (look == "running" || (step % 2 == 0 && look == "finished" && who.empty() &&
                                      drawn(g.dot(step - 1)).looks.at(name) == "running"))
                who = name;
        // An empty name would make the filters below meaningless, and who[1] would read outside
        // the text.
        ASSERT_FALSE(who.empty());
        std::set<std::string> expected_lines;
        // Drops the edges into and out of the process. The space after the name ends it exactly,
        // and rfind at position 0 tests for a prefix.
        for (const auto& e : before_value)
            if (e.find("->" + who + " ") == std::string::npos && e.rfind(who + "->", 0) != 0) expected_lines.insert(e);
        std::set<std::string> of_it;
        for (const auto& e : d.edges)
            if (e.find(who) != std::string::npos) of_it.insert(e);
        if (step % 2 == 1) {
            // The process number is the one digit after the P.
            const int i = who[1] - '0';
            for (int j = 1; j <= 6; ++j) {
                const int sum = std::stoi(calculo::Celula(c.allocation, i, j)) +
                                 std::stoi(calculo::Celula(c.requests, i, j));
                // While running, a process holds allocation plus request; a sum of zero draws no
                // edge.
                if (sum) expected_lines.insert("R" + std::to_string(j) + "->" + who + " " + std::to_string(sum) +
                                           " running");
            }
        } else {
            EXPECT_TRUE(of_it.empty());
            // Updated only when a process finishes: the running edges are temporary, but the
            // removal lasts for the steps that follow.
            before_value = expected_lines;
        }
        EXPECT_EQ(d.edges, expected_lines);
    }
    EXPECT_TRUE(edges_of(g, 11).empty());
    EXPECT_EQ(g.caption(11), "Passo 11 de 11: fim: todos os processos terminaram");
    expect_places_fixed(g);
}

// Goes through scenarios that are refused, lack a matrix, hold odd texts or start with a negative
// D, and checks that what can be drawn is drawn.
TEST(Grafo, RefusedOrUnusualScenariosStillDraw) {
    // The run would take D out of 16 bits: step 0 alone, the refusal said.
    cenario::Scenario outside = sample("exemplo_resolvido");
    // Granting subtracts the request, so a negative one raises D: 1 - (-32767) = 32768, one above
    // the limit.
    calculo::Celula(outside.requests, 2, 1) = "-32767";
    const RunGraph refused = graph_of(outside);
    EXPECT_EQ(refused.last_step(), 0);
    EXPECT_EQ(refused.caption(0), "Execução recusada: Valor fora do limite permitido (-32768 a 32767)");
    EXPECT_THAT(refused.svg(0), HasSubstr("Execução recusada"));
    // A refused run has no step past 0, and asking for one throws.
    EXPECT_THROW(refused.dot(1), std::out_of_range);

    // An empty request grid is the request step's own refusal.
    cenario::Scenario empty = sample("exemplo_resolvido");
    // The same scenario is emptied in two stages: without requests there is still a graph that
    // states the refusal, and without the allocation as well run_graph returns nothing.
    empty.requests = {};
    EXPECT_EQ(graph_of(empty).caption(0), "Execução recusada: Matriz não foi preenchida");
    // No D without the allocation step.
    empty.allocation = {};
    EXPECT_FALSE(grafo::run_graph(calculo::run_scenario(empty), empty.title));

    // Texts are drawn as their values; a title is drawn as text.
    cenario::Scenario odd = sample("tres_processos_deadlock");
    // A raw string, so the backslashes reach the title as typed. It mixes markup, quotes, an
    // ampersand and Graphviz escapes.
    odd.title = R"(<b>"aspas"</b> & \N \\ fim)";
    // Values beyond 16 bits that the run still reads: P3 is blocked by R4 anyway.
    calculo::Celula(odd.requests, 1, 2) = "1" + std::string(300, '0');
    // Far below D, so this request does not block P3 and stays dashed at the end, while P1's
    // equally large positive one becomes a reason.
    calculo::Celula(odd.requests, 3, 2) = "-1" + std::string(300, '0');
    calculo::Celula(odd.requests, 2, 2) = " *";                    // never granted
    calculo::Celula(odd.requests, 3, 1) = "palavra";               // 0: no edge
    const RunGraph g = graph_of(odd);
    const Drawn end_kind = drawn(g.dot(g.last_step()));
    EXPECT_TRUE(end_kind.edges.count("P1->R2 1e+300 reason"));
    EXPECT_TRUE(end_kind.edges.count("P2->R2 * reason"));
    // The sample's 2 was replaced by a word that reads as 0, so its edge must be gone.
    EXPECT_FALSE(end_kind.edges.count("P3->R1 2 dashed"));
    EXPECT_TRUE(end_kind.edges.count("P3->R2 -1e+300 dashed"));
    const std::string svg = g.svg(g.last_step());
    // In the picture the markup is escaped and the backslashes are those of the title, neither
    // expanded nor doubled.
    EXPECT_THAT(svg, HasSubstr("&lt;b&gt;&quot;aspas&quot;&lt;/b&gt; &amp; \\N \\\\ fim"));
    EXPECT_THAT(svg, testing::Not(HasSubstr("<b>")));
    // P2's 1 of R1 is absent from the lacking resources because it fits; the * is worded apart,
    // having no amount to compare with D.
    EXPECT_THAT(g.description(1), HasSubstr("P2: bloqueado; detém 2 de R1 e 1 de R4; pede 1 de R1, * de R2, que nunca "
                                            "é atendido e 1 de R3; falta R2 (marcado com *) e R3 (pede 1, "
                                            "disponível 0)."));
    expect_places_fixed(g);

    // D negative from the start: nothing runs; the negative entry is the reason.
    const RunGraph negative = graph_of(sample("inicio_negativo"));
    // Nothing runs, so the end directly follows step 0, as in a deadlock, but under its own
    // caption.
    ASSERT_EQ(negative.last_step(), 1);
    EXPECT_EQ(negative.caption(1), "Passo 1 de 1: fim: D começa negativo, nenhum processo executa");
    EXPECT_EQ(drawn(negative.dot(1)).looks.at("R1"), "negative");
    EXPECT_EQ(drawn(negative.dot(1)).looks.at("R2"), "");
    // The mark is on R1's box, so no request may be shown as the cause.
    for (const auto& e : edges_of(negative, 1)) EXPECT_THAT(e, testing::Not(HasSubstr("reason")));
}

// Quotes and backslashes gain a backslash, and & becomes an entity because Graphviz decodes
// entities in labels. A line feed becomes \n, tab and carriage return become spaces. Characters
// that XML 1.0 forbids turn into U+FFFD, while U+007F, which it allows, is kept.
TEST(Grafo, TextIsQuotedForGraphvizAndForTheXmlItWrites) {
    const std::pair<std::string, std::string> cases[] = {
        {"plain á", R"("plain á")"},
        {R"("x" \N)", R"("\"x\" \\N")"},
        {"&#1; &amp; AT&T", R"("&amp;#1; &amp;amp; AT&amp;T")"},
        {"a\nb\tc\rd", R"("a\nb c d")"},
        {"\x01\x1f\x7f", "\"\uFFFD\uFFFD\x7f\""},
        {"\uFFFE \uFFFF \uFFFD \uFFEF", "\"\uFFFD \uFFFD \uFFFD \uFFEF\""},
    };
    for (const auto& [text, quoted] : cases) EXPECT_EQ(grafo::dot_quoted(text), quoted) << text;
}

// The texts a picture draws, in order, as an XML reader gives them; an
// error when the picture is not XML.
std::vector<std::string> svg_texts(const std::string& svg) {
    QXmlStreamReader xml(QByteArray::fromStdString(svg));
    std::vector<std::string> texts;
    // Including child elements gathers the text of any nested markup. An error also ends this
    // loop, so it is tested for afterwards and thrown.
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("text"))
            texts.push_back(xml.readElementText(QXmlStreamReader::IncludeChildElements).toStdString());
    if (xml.hasError()) throw std::runtime_error(xml.errorString().toStdString());
    return texts;
}

// Sends titles through the whole path, Graphviz quoting, layout and SVG, and compares what an XML
// reader gets back with what was typed.
TEST(Grafo, EveryTitleIsDrawnAsTypedInAPictureThatIsXml) {
    // Pairs of title and text shown, equal except where forbidden characters become U+FFFD. The
    // literals with hex escapes are split, because a letter such as b straight after \x01 would be
    // read as one more hex digit.
    const std::pair<std::string, std::string> titles[] = {
        {"Prova &#1; A", "Prova &#1; A"},
        {"&lt;b&gt; &amp; AT&T", "&lt;b&gt; &amp; AT&T"},
        {"&#8; e &#xD800; fim &#x1F600; &nbsp;", "&#8; e &#xD800; fim &#x1F600; &nbsp;"},
        {"<svg onload=\"x\">]]><!-- --></svg>", "<svg onload=\"x\">]]><!-- --></svg>"},
        {"\\N \\G \\l \\\\", "\\N \\G \\l \\\\"},
        {"a\x01" "b\x1f" "c\x7f" "d", "a\uFFFD" "b\uFFFD" "c\x7f" "d"},
        {"\uFFFE\uFFFF fim", "\uFFFD\uFFFD fim"},
    };
    cenario::Scenario c = sample("tres_processos_deadlock");
    for (const auto& [title, shown] : titles) {
        SCOPED_TRACE(title);
        c.title = title;
        const RunGraph g = graph_of(c);
        // The first and the last step, as their captions are composed differently around the same
        // title.
        for (const int step : {0, g.last_step()}) {
            std::vector<std::string> texts;
            ASSERT_NO_THROW(texts = svg_texts(g.svg(step)));
            EXPECT_THAT(texts, testing::Contains(shown));
        }
    }
}

TEST(Grafo, ALongWordInTheTitleLeavesThePictureItsWidth) {
    // The picture's width, "width=\"123pt\"".
    const auto width = [](const cenario::Scenario& c) {
        // Reads the whole points of the SVG's width. No match gives 0, which the check on the
        // first width turns into a failure.
        static const std::regex attribute(R"re(<svg width="([0-9]+)pt")re");
        const std::string svg = graph_of(c).svg(0);
        std::smatch m;
        return std::regex_search(svg, m, attribute) ? std::stoi(m[1]) : 0;
    };
    cenario::Scenario c = sample("tres_processos_deadlock");
    c.title = std::string(60, 'x');
    const int line = width(c);
    EXPECT_GT(line, 0);
    // Sixty characters set the reference width. Two hundred without a space cannot be wrapped at a
    // word, so the caption has to cut them, and 12 points are allowed for the ellipsis.
    c.title = std::string(200, 'x');
    EXPECT_LE(width(c), line + 12) << "a full line and its \"…\" at most";
}

// Each arrow's colour in a picture, by its title ("R1->P2").
std::map<std::string, std::string> arrow_colours(const std::string& svg) {
    std::map<std::string, std::string> found;
    // The SVG writes the arrow in a title as entities; the key is put back together as "R1->P2" to
    // match the names used in the tables.
    static const std::regex arrow(R"re(class="edge">\n<title>([PR]\d)&#45;&gt;([PR]\d)</title>\n<path fill="none" stroke="([^"]*)")re");
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), arrow); it != std::sregex_iterator(); ++it)
        found[(*it)[1].str() + "->" + (*it)[2].str()] = (*it)[3];
    return found;
}

// The step shown stands out: at the start every arrow as it stands; then
// the running process's assignments green, the blocked reasons red at the
// end, and every other arrow muted.
TEST(Grafo, TheStepStandsOutAndTheRestIsMuted) {
    const std::string plain = "black", muted = "#b4b4b4", granted = "#1a7f37", missing = "#c81e1e";
    const RunGraph finishes = graph_of(sample("tres_processos"));
    const RunGraph deadlock = graph_of(sample("tres_processos_deadlock"));
    // Holds its graph by reference, so both graphs are declared before the table and outlive it.
    struct Case {
        const RunGraph& g;
        int step;
        std::map<std::string, std::string> standing_out;  // the arrows not muted, with their colour
    };
    const Case cases[] = {
        {finishes, 1, {{"R1->P3", granted}, {"R2->P3", granted}, {"R3->P3", granted}}},  // P3 runs
        {finishes, 2, {}},                                                              // P3 gave back
        {finishes, 3, {{"R1->P2", granted}, {"R3->P2", granted}, {"R4->P2", granted}}},
        {deadlock, 1, {{"P1->R4", missing}, {"P2->R3", missing}, {"P3->R4", missing}}},  // the end
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("step " + std::to_string(c.step));
        const auto colours = arrow_colours(c.g.svg(c.step));
        // Fatal, because it shows that the pattern found one arrow for each edge; with arrows
        // missed, the loop below would check too little.
        ASSERT_EQ(colours.size(), edges_of(c.g, c.step).size());
        for (const auto& [arrow, colour] : colours) {
            // An arrow not listed must be muted. For step 2, where the process that ran has given
            // everything back, that means all of them.
            const auto out = c.standing_out.find(arrow);
            EXPECT_EQ(colour, out == c.standing_out.end() ? muted : out->second) << arrow;
        }
    }
    // Step 0 has no process to point out, so neither highlighting nor muting may appear.
    for (const RunGraph* g : {&finishes, &deadlock}) {
        const auto start = arrow_colours(g->svg(0));
        EXPECT_EQ(start.size(), edges_of(*g, 0).size());
        for (const auto& [arrow, colour] : start) EXPECT_EQ(colour, plain) << arrow;
    }
}

// A title wrapped in the caption leaves no short word alone on its last line.
TEST(Grafo, AWrappedTitleLeavesNoShortWordAlone) {
    cenario::Scenario c = sample("exemplo_resolvido");
    // Breaking at the last space that fits would leave the "1" by itself; the word before it has
    // to move down with it.
    c.title = "Dois processos e dois tipos de recurso que terminam, exemplo 1";  // 60 characters, then " 1"
    const auto lines = graph_of(c).caption_lines(0);
    // Fatal, since the lines are indexed next: two for the title and at least one for the
    // caption's own text.
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], "Dois processos e dois tipos de recurso que terminam,");
    EXPECT_EQ(lines[1], "exemplo 1");
}

// scenario_graph draws from the scenario alone, without a run or a transcript, and accepts a
// request matrix that is still empty.
TEST(Grafo, BeforeARunOnlyTheScenario) {
    cenario::Scenario c = sample("exemplo_resolvido");
    c.requests = {};  // not typed yet
    const auto g = grafo::scenario_graph(c);
    ASSERT_TRUE(g);
    EXPECT_EQ(g->last_step(), 0);
    EXPECT_EQ(g->caption(0), "O cenário das caixas, antes da execução");
    EXPECT_EQ(edges_of(*g, 0), (std::set<std::string>{"R1->P1 1", "R1->P2 1", "R2->P2 1"}));
    // D is derived from the allocation: of 3 existing, P1 and P2 hold 1 each, which leaves 1.
    EXPECT_EQ(drawn(g->dot(0)).labels.at("R1"), "R1\\nE = 3\\nD = 1");
    // There is one step, so even a line number that belongs to no transcript leads to step 0.
    EXPECT_EQ(g->step_of_line(40), 0);
}

}  // namespace

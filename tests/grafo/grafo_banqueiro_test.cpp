// The banker's graph at every step: the claims, requests and assignments
// each step draws from the run's record, its steps against the transcript,
// the pictures read back as XML.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QXmlStreamReader>

#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "calculo/avoidance_run.h"
#include "cenario/file.h"
#include "cenario/read.h"
#include "grafo/run_graph.h"

namespace {

using grafo::RunGraph;
using testing::HasSubstr;

// Unwraps the variant that run_avoidance returns. Any alternative but a result throws, which
// GoogleTest reports as a failure of the calling test; a fatal ASSERT would not compile here,
// since the function returns a value.
calculo::AvoidanceResult run_of(const cenario::Scenario& c) {
    auto run = calculo::run_avoidance(c);
    if (!std::holds_alternative<calculo::AvoidanceResult>(run)) throw std::runtime_error("refused");
    return std::get<calculo::AvoidanceResult>(std::move(run));
}

// EXEMPLOS has to be a string literal set by the build: it is pasted onto "/" by literal
// concatenation before the name is appended. A fault in the file throws with the reader's own
// message.
cenario::Scenario sample(const std::string& name) {
    auto parsed = cenario::load_scenario(EXEMPLOS "/" + name + ".json");
    if (auto* fault = std::get_if<cenario::Fault>(&parsed)) throw std::runtime_error(fault->message);
    return std::get<cenario::Scenario>(parsed);
}

// The same as sample, from JSON text, so a case can be written inside its test without an example
// file.
cenario::Scenario scenario_of(const std::string& json) {
    auto parsed = cenario::read_scenario(json);
    if (auto* fault = std::get_if<cenario::Fault>(&parsed)) throw std::runtime_error(fault->message);
    return std::get<cenario::Scenario>(parsed);
}

// A step's edges as its Graphviz text says them, "tail->head count look":
// look "" (held), "granted" (held, just received), "claim" (a need, dashed),
// "missing" (a need that keeps its process from finishing), "asked" (the
// request made now, solid), "refused" (a request not granted).
std::multiset<std::string> edges_of(const RunGraph& g, int step) {
    // Groups: tail, head, label, then the remaining attributes. The line must match from its two
    // leading spaces to the closing bracket, so node lines, which have no arrow, are passed over.
    static const std::regex edge(R"re(^  (\w+) -> (\w+) \[label="([^"]*)"(.*)\];$)re");
    // A multiset, since a pair of nodes can be joined by two edges at once, and an edge drawn
    // twice by mistake must show up as a count of two.
    std::multiset<std::string> found;
    std::istringstream lines(g.dot(step));
    for (std::string line; std::getline(lines, line);) {
        std::smatch m;
        if (!std::regex_match(line, m, edge)) continue;
        const std::string a = m[4];
        const bool dashed = a.find("dashed") != std::string::npos, thick = a.find("penwidth=3") != std::string::npos;
        // The order matters: a missing need is dashed and thick at once, so that pair is tested
        // before either sign alone. Colour decides only between solid lines of normal width. The
        // look brings its own leading space, so a held edge ends at its count, as in "R2->P1 1".
        const std::string look = dashed && thick                          ? " missing"
                                 : dashed                                 ? " claim"
                                 : thick                                  ? " refused"
                                 : a.find("#9a4a00") != std::string::npos ? " asked"
                                 : a.find("#1a7f37") != std::string::npos ? " granted"
                                                                          : "";
        found.insert(m[1].str() + "->" + m[2].str() + " " + m[3].str() + look);
    }
    return found;
}

// Takes its first argument by value, so the shared textbook constants stay as they are. Counts add
// up: an edge in both sets is expected twice.
std::multiset<std::string> joined(std::multiset<std::string> a, const std::multiset<std::string>& b) {
    a.insert(b.begin(), b.end());
    return a;
}

// The textbook's state: C and Need = Max - C.
const std::multiset<std::string> TextbookHeld{"R2->P1 1", "R1->P2 2", "R1->P3 3", "R3->P3 2",
                                              "R1->P4 2", "R2->P4 1", "R3->P4 1", "R3->P5 2"};
// Zero needs have no entry, so P3 claims R1 alone and P4 claims nothing of R1. With E = (10, 5, 7)
// and the held sums (7, 2, 5), these claims are measured against D = (3, 3, 2).
const std::multiset<std::string> TextbookClaims{
    "P1->R1 7 claim", "P1->R2 4 claim", "P1->R3 3 claim", "P2->R1 1 claim", "P2->R2 2 claim", "P2->R3 2 claim",
    "P3->R1 6 claim", "P4->R2 1 claim", "P4->R3 1 claim", "P5->R1 4 claim", "P5->R2 3 claim", "P5->R3 1 claim"};

// What a step's caption says of the transcript's line it begins at.
std::string expected_what(const calculo::TranscriptText& transcript, std::size_t line) {
    // A named copy, because the match results point into the string they were made from and are
    // read after the match.
    std::string text(transcript[line]);
    if (text.starts_with("####")) text = transcript[line + 1];  // a banner: its words
    // The padding before the number may be one space or several, and a single digit is read,
    // enough for the five processes of these samples.
    static const std::regex process(R"re(« +(\d)º (PROCESSO EM EXECUÇÃO|SENDO FINALIZADO) »)re");
    static const std::regex request(R"re(« PEDIDO DO +(\d)º PROCESSO »)re");
    std::smatch m;
    if (std::regex_match(text, m, process))
        return m[1].str() + "º processo " + (m[2] == "SENDO FINALIZADO" ? "finalizado" : "em execução");
    if (std::regex_match(text, m, request)) return "pedido do " + m[1].str() + "º processo";
    // Lines with fixed wording, each with the caption expected for a step that begins there. The
    // refusal banner is listed with its frame, because the line after the row of # signs still
    // carries one at both ends.
    const std::map<std::string, std::string> words{{"« RECURSO DISPONIVEL »", "o estado antes da verificação"},
                                                   {"ESTADO SEGURO", "estado seguro"},
                                                   {"« ESTADO COM O PEDIDO ATENDIDO »", "estado com o pedido atendido"},
                                                   {"PEDIDO ATENDIDO", "fim: pedido atendido"},
                                                   {"#        PEDIDO RECUSADO         #", "com o pedido, o estado seria inseguro"}};
    // Tested by prefix, as the reason's wording varies. A granted run's last step begins at
    // "PEDIDO ATENDIDO" instead, so a step that starts on this line is the end of a refused one.
    if (text.starts_with("Motivo: ")) return "fim: pedido recusado";  // the state as it was again
    const auto found = words.find(text);
    // An unlisted line comes back in parentheses, which makes the caption comparison fail with the
    // line's text in the message.
    return found == words.end() ? "(" + text + ")" : found->second;
}

// Walks the steps of a granted and a refused run and checks first_line, step_of_line and caption
// against the transcript, with expected_what giving the caption from the line alone.
TEST(GrafoBanqueiro, EachStepBeginsAtItsLineOfTheTranscript) {
    // Granted: step 0, half-steps 1 to 10 for five processes, verdict 11, request 12, granted
    // state 13, ten more half-steps to 23, end 24. Refused: the same up to 13, then no process can
    // run, so the verdict is 14 and the restored state 15.
    const struct {
        const char* file;
        int last;  // state: 0, ten half-steps, its verdict; request; granted; its run; its end; (refused) the state again
    } cases[] = {{"banqueiro_livro", 24}, {"banqueiro_livro_recusado", 15}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const cenario::Scenario scenario = sample(c.file);
        const calculo::AvoidanceResult run = run_of(scenario);
        const RunGraph g(run, scenario.title);
        ASSERT_EQ(g.last_step(), c.last);
        int previous = -1;
        for (int step = 0; step <= g.last_step(); ++step) {
            const auto line = static_cast<std::size_t>(g.first_line(step));
            // Fatal, since the transcript is indexed with this value below. A negative first_line
            // becomes a huge size_t and is stopped here too.
            ASSERT_LT(line, run.transcript.size());
            // Strictly greater: if two steps began on one line, step_of_line could not lead back
            // to both.
            EXPECT_GT(static_cast<int>(line), previous);
            previous = static_cast<int>(line);
            EXPECT_EQ(g.step_of_line(static_cast<int>(line)), step);
            EXPECT_EQ(g.caption(step), "Passo " + std::to_string(step) + " de " + std::to_string(c.last) + ": " +
                                           expected_what(run.transcript, line))
                << "line " << line;
        }
        // The transcript's last line belongs to the last step, its first to the first.
        EXPECT_EQ(g.step_of_line(static_cast<int>(run.transcript.size()) - 1), c.last);
        EXPECT_EQ(g.step_of_line(0), 0);
    }
}

// Follows P2's request (1, 0, 2) through the granted run: the state, P2 running in it, the
// request, the state with it granted, and the end.
TEST(GrafoBanqueiro, TheTextbookStepsDrawClaimsAndTheRequest) {
    const cenario::Scenario scenario = sample("banqueiro_livro");
    const RunGraph g(run_of(scenario), scenario.title);
    EXPECT_EQ(edges_of(g, 0), joined(TextbookHeld, TextbookClaims));

    // P2 runs first: its need granted, its claims gone.
    std::multiset<std::string> running = joined(TextbookHeld, TextbookClaims);
    // P2's old holding goes along with its claims, because the edge's count changes from 2 to 3.
    // Erasing by value removes each equal entry.
    for (const char* gone : {"R1->P2 2", "P2->R1 1 claim", "P2->R2 2 claim", "P2->R3 2 claim"}) running.erase(gone);
    // Held (2, 0, 0) plus need (1, 2, 2) gives (3, 2, 2), drawn as just received.
    EXPECT_EQ(edges_of(g, 1), joined(running, {"R1->P2 3 granted", "R2->P2 2 granted", "R3->P2 2 granted"}));

    // The state's verdict, then P2's request (1, 0, 2) beside its claims.
    EXPECT_THAT(g.caption_lines(11), testing::Contains("Sequência segura: P2, P4, P1, P3, P5"));
    // The request is added to the claims and does not replace them: P2->R1 appears both as "1
    // claim" and as "1 asked". Its zero for R2 has no edge.
    EXPECT_EQ(edges_of(g, 12), joined(joined(TextbookHeld, TextbookClaims), {"P2->R1 1 asked", "P2->R3 2 asked"}));

    // Granted for the test: C2 = (3, 0, 2), Need2 = (0, 2, 0), D = (2, 3, 0).
    std::multiset<std::string> granted = joined(TextbookHeld, TextbookClaims);
    // Held goes from (2, 0, 0) to (3, 0, 2), while the need drops from (1, 2, 2) to (0, 2, 0). The
    // R2 claim is therefore kept and the R1 and R3 claims vanish.
    for (const char* gone : {"R1->P2 2", "P2->R1 1 claim", "P2->R3 2 claim"}) granted.erase(gone);
    EXPECT_EQ(edges_of(g, 13), joined(granted, {"R1->P2 3 granted", "R3->P2 2 granted"}));
    const std::string dot = g.dot(13);
    // The doubled backslash stands for the two characters \n that the Graphviz text holds inside a
    // label, not for a line break.
    for (const char* box : {"R1\\nE = 10\\nD = 2", "R2\\nE = 5\\nD = 3", "R3\\nE = 7\\nD = 0"}) EXPECT_THAT(dot, HasSubstr(box));

    // The end: everything given back, every process finished.
    EXPECT_TRUE(edges_of(g, 24).empty());
    // Finished processes lose their edges but remain drawn, with the word in their label.
    for (int i = 1; i <= 5; ++i) EXPECT_THAT(g.dot(24), HasSubstr("P" + std::to_string(i) + "\\nfinalizado"));
    EXPECT_THAT(g.caption_lines(24), testing::Contains(HasSubstr("Motivo: com o pedido atendido o estado é seguro")));
}

// Here the steps end in a refusal: step 14 marks the needs that no longer fit, and step 15 draws
// step 0 again with the request on top.
TEST(GrafoBanqueiro, ARefusedRequestEndsOnTheStateAsItWas) {
    const cenario::Scenario scenario = sample("banqueiro_livro_recusado");
    const RunGraph g(run_of(scenario), scenario.title);
    // With P1's (0, 2, 0) granted D = (2, 1, 0): no process's need fits.
    const std::multiset<std::string> unsafe = edges_of(g, 14);
    // Need is compared with D = (2, 1, 0) cell by cell. P1's (7, 2, 3) exceeds it in all three;
    // P4's 1 of R2 fits the 1 available and stays a claim, while its 1 of R3 does not. These are
    // selected edges, looked up by count, not the whole set.
    for (const char* e : {"P1->R1 7 missing", "P1->R2 2 missing", "P1->R3 3 missing", "P2->R2 2 missing",
                          "P3->R1 6 missing", "P4->R2 1 claim", "P4->R3 1 missing", "P5->R3 1 missing"})
        EXPECT_EQ(unsafe.count(e), 1u) << e;
    for (int i = 1; i <= 5; ++i) EXPECT_THAT(g.dot(14), HasSubstr("P" + std::to_string(i) + "\\nnão termina"));
    // The granted test state must leave no trace: comparing with step 0 catches a holding or claim
    // that was not put back.
    EXPECT_EQ(edges_of(g, 15), joined(edges_of(g, 0), {"P1->R2 2 refused"}));
    // The sentence must be third from the end. With fewer than three lines the unsigned
    // subtraction wraps and at() throws instead of reading outside the vector.
    EXPECT_EQ(g.caption_lines(15).at(g.caption_lines(15).size() - 3), "O estado volta ao que era antes do pedido");
}

// A request that waits or exceeds its need stops at the request; a state
// without one ends at its verdict.
TEST(GrafoBanqueiro, EveryOutcomeEndsWithItsVerdict) {
    // Left without its closing brace, so that a case can add either the brace or a "pedido" first.
    const std::string state = R"({"recursos": 2, "processos": 2, "existentes": ["3", "2"],
        "alocacao": [["1", "0"], ["1", "1"]], "maximo": [["3", "2"], ["2", "1"]])";  // D = (1, 1), Need = (2, 2), (1, 0)
    // Two processes that both run give four half-steps, so the verdict is step 5; a request that
    // stops there adds step 6 and the end, 7. P1's 2 of R1 is within its need but above D = 1, so
    // it waits. P2's (1, 1) exceeds its need (1, 0) in R2, and that edge alone is refused. In the
    // last case only P1 runs, which puts the verdict at 3.
    const struct {
        std::string json;
        int last;
        std::string end;
        std::multiset<std::string> request;  // its edges at the end
    } cases[] = {
        {state + "}", 5, "fim: estado seguro", {}},
        {state + R"(, "pedido": {"processo": 1, "quantidades": ["2", "0"]}})", 7, "fim: o processo espera",
         {"P1->R1 2 refused"}},
        {state + R"(, "pedido": {"processo": 2, "quantidades": ["1", "1"]}})", 7, "fim: pedido recusado",
         {"P2->R1 1 asked", "P2->R2 1 refused"}},
        {R"({"recursos": 1, "processos": 2, "existentes": ["3"], "alocacao": [["1"], ["1"]], "maximo": [["2"], ["5"]]})",
         3, "fim: estado inseguro", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        // Built without a title, the other form the constructor takes.
        const RunGraph g(run_of(scenario_of(c.json)), std::nullopt);
        ASSERT_EQ(g.last_step(), c.last);
        EXPECT_EQ(g.caption(c.last), "Passo " + std::to_string(c.last) + " de " + std::to_string(c.last) + ": " + c.end);
        std::multiset<std::string> request;
        // Keeps the request's edges and drops holdings and claims, which the table does not list.
        for (const auto& e : edges_of(g, c.last))
            if (e.ends_with(" asked") || e.ends_with(" refused")) request.insert(e);
        EXPECT_EQ(request, c.request);
    }
    // Index 3 is the unsafe state, so the table's order matters. P1's need of 1 fits D = 1; when
    // it finishes D is 2, still below P2's 4.
    const RunGraph unsafe(run_of(scenario_of(cases[3].json)), std::nullopt);
    EXPECT_EQ(edges_of(unsafe, 3), (std::multiset<std::string>{"R1->P2 1", "P2->R1 4 missing"}));
    EXPECT_THAT(unsafe.caption_lines(3), testing::Contains("Não teriam como terminar: P2"));
}

// Each drawn edge's title and whether its line is dashed, in the order drawn.
std::multiset<std::string> drawn_edges(const std::string& svg, bool& well_formed) {
    // Reads the picture as a stream: a group sets whether an edge is being read, its title names
    // it, and its path records it.
    QXmlStreamReader xml(QByteArray::fromStdString(svg));
    std::multiset<std::string> found;
    bool in_edge = false;
    QString title;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == u"g") {
            // Set again at each group, so a node's group after an edge switches it off without any
            // tracking of end tags.
            in_edge = xml.attributes().value("class") == u"edge";
            title.clear();
        } else if (in_edge && xml.isStartElement() && xml.name() == u"title") {
            // Also moves the reader to the title's end tag, and decodes entities, so the text is
            // "R1->P2". Edges whose title starts with "chave" are left out below, as the Graphviz
            // text has no run edge by that name to compare with.
            title = xml.readElementText();
        } else if (in_edge && xml.isStartElement() && xml.name() == u"path" && !title.startsWith("chave")) {
            found.insert(title.toStdString() + (xml.attributes().hasAttribute("stroke-dasharray") ? " dashed" : ""));
        }
    }
    // Read after the loop, because an XML error ends the stream as well; the edges found up to
    // there are still returned.
    well_formed = !xml.hasError();
    return found;
}

TEST(GrafoBanqueiro, PicturesAreXmlWithClaimsDashedAndNodesInPlace) {
    for (const char* file : {"banqueiro_livro", "banqueiro_livro_recusado"}) {
        SCOPED_TRACE(file);
        const cenario::Scenario scenario = sample(file);
        const RunGraph g(run_of(scenario), scenario.title);
        // One map for all steps of a file: try_emplace stores a place the first time and leaves it
        // alone later, so later steps are compared with the first.
        std::map<std::string, std::string> places;
        for (int step = 0; step <= g.last_step(); ++step) {
            SCOPED_TRACE(step);
            const std::string svg = g.svg(step);
            bool well_formed = false;
            const auto edges = drawn_edges(svg, well_formed);
            EXPECT_TRUE(well_formed);
            // As many dashed lines as claims, solid as assignments and requests.
            std::multiset<std::string> expected;
            // Cuts an edge at its first space, dropping count and look: "P1->R1 7 claim" becomes
            // "P1->R1 dashed". In the request step P2->R1 thus yields one dashed and one solid
            // line.
            for (const std::string& e : edges_of(g, step))
                expected.insert(e.substr(0, e.find(' ')) + (e.ends_with("claim") || e.ends_with("missing") ? " dashed" : ""));
            EXPECT_EQ(edges, expected);
            // The processes, the boxes and the picture's size stay where step 0 put them.
            static const std::regex node(R"re(<title>([PR]\d)</title>\n<(ellipse|polygon) [^>]*?(cx="[^"]*" cy="[^"]*"|points="[^"]*"))re");
            static const std::regex view(R"re(viewBox="[^"]*")re");
            std::smatch m;
            if (std::regex_search(svg, m, view)) places.try_emplace("viewBox", m[0]);
            EXPECT_EQ(places["viewBox"], m[0]);
            for (auto it = std::sregex_iterator(svg.begin(), svg.end(), node); it != std::sregex_iterator(); ++it) {
                const auto [at, added] = places.try_emplace((*it)[1], (*it)[3]);
                EXPECT_EQ(at->second, (*it)[3]) << (*it)[1];
            }
        }
        // The viewBox, five processes and three resource types. Without this count, a node pattern
        // that matched nothing would let the comparisons pass unmade.
        EXPECT_EQ(places.size(), 1u + 5 + 3);
    }
}

// Checks fragments of the description, with the numbers of the graph tests above: P2 holds (3, 2,
// 2) while running in step 1, and (3, 0, 2) once its request is granted in step 13.
TEST(GrafoBanqueiro, EachStepIsSaidInWords) {
    const cenario::Scenario scenario = sample("banqueiro_livro");
    const RunGraph g(run_of(scenario), scenario.title);
    const struct {
        int step;
        std::vector<std::string> said;
    } cases[] = {
        {0, {"Passo 0 de 24: o estado antes da verificação.", "R1 com E = 10 e D = 3",
             "P1: aguarda; detém 1 de R2; ainda pode pedir 7 de R1, 4 de R2 e 3 de R3."}},
        {1, {"P2: em execução, recebeu o que ainda podia pedir; detém 3 de R1, 2 de R2 e 2 de R3."}},
        {11, {"estado seguro. Sequência segura: P2, P4, P1, P3, P5. Sequências seguras: 16."}},
        {12, {"P2: aguarda; pede agora 1 de R1 e 2 de R3; detém 2 de R1; ainda pode pedir 1 de R1, 2 de R2 e 2 de R3."}},
        {13, {"P2: aguarda; recebeu agora 1 de R1 e 2 de R3; detém 3 de R1 e 2 de R3; ainda pode pedir 2 de R2."}},
        {14, {"No estado com o pedido atendido.", "P2: em execução"}},
    };
    for (const auto& c : cases)
        for (const auto& words : c.said) EXPECT_THAT(g.description(c.step), HasSubstr(words)) << c.step;

    const cenario::Scenario refused = sample("banqueiro_livro_recusado");
    const RunGraph back(run_of(refused), refused.title);
    // P4's 1 of R2 fits the 1 available, so R3 is the one resource named as lacking.
    EXPECT_THAT(back.description(14), HasSubstr("P4: não termina; detém 2 de R1, 1 de R2 e 1 de R3; ainda pode pedir 1 de "
                                                "R2 e 1 de R3; falta R3 (pode pedir 1, disponível 0)."));
    EXPECT_THAT(back.description(15), HasSubstr("O estado volta ao que era antes do pedido. Motivo: com o pedido atendido"));
    EXPECT_THAT(back.description(15), HasSubstr("P1: aguarda; pede agora 2 de R2; o pedido não é atendido;"));
}

}  // namespace

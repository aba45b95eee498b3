// deadlock-cli for teachers: why each process is blocked, the
// resource-allocation graph, many scenarios at once, generated exercises.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "run_cli.h"

namespace {

using nlohmann::json;

const std::string Exemplo = EXEMPLOS "/exemplo_resolvido.json";
const std::string TresProcessos = EXEMPLOS "/tres_processos.json";
const std::string TresEmDeadlock = EXEMPLOS "/tres_processos_deadlock.json";
const std::string InicioNegativo = EXEMPLOS "/inicio_negativo.json";

json run_json(const std::vector<std::string>& args, const std::string& input = {}) {
    const CliRun run = run_cli(args, input);
    EXPECT_TRUE(run.status == 0 || run.status == 1) << run.err;
    return json::parse(run.out);
}

TEST(Faltas, NameEachRequestAboveTheFinalD) {
    // Three processes all waiting: each asks one instance of a type of which none is free.
    EXPECT_EQ(run_json({"--json", TresEmDeadlock}).at("faltas"), json::parse(R"([
        {"processo": 1, "recurso": 4, "pede": 1, "disponivel": 0},
        {"processo": 2, "recurso": 3, "pede": 1, "disponivel": 0},
        {"processo": 3, "recurso": 4, "pede": 1, "disponivel": 0}])"));

    // Processes 3 and 2 run and give back what they held; D ends at (4, 2, 2, 1)
    // and process 1, asking 4.5 of resource type 1, stays blocked by it alone.
    json cenario = json::parse(read_file(TresProcessos));
    cenario["requisicoes"][0] = {"4.5", "0", "0", "1"};
    const json result = run_json({"--json"}, cenario.dump());
    EXPECT_EQ(result.at("ordem"), json::array({3, 2}));
    EXPECT_EQ(result.at("disponivel"), json::array({4, 2, 2, 1}));
    EXPECT_EQ(result.at("faltas"), json::parse(R"([{"processo": 1, "recurso": 1, "pede": 4.5, "disponivel": 4}])"));

    // D starts at (-1, 2, 0): the run compares nothing, the negative entry is named.
    EXPECT_EQ(run_json({"--json", InicioNegativo}).at("faltas"),
              json::parse(R"([{"recurso": 1, "disponivel": -1}])"));
    EXPECT_EQ(run_json({"--json", TresProcessos}).at("faltas"), json::array());

    // A request cell holding the finished mark keeps its process blocked, and is named as such.
    cenario["requisicoes"][0] = {" *", "0", "0", "0"};
    EXPECT_EQ(run_json({"--json"}, cenario.dump()).at("faltas"),
              json::parse(R"([{"processo": 1, "recurso": 1, "pede": " *", "disponivel": 4}])"));
}

// The graph as Graphviz reads it back.
json graph_of(const std::string& file_name) {
    const CliRun grafo = run_cli({"--dot", file_name});
    EXPECT_TRUE(grafo.status == 0 || grafo.status == 1) << grafo.err;
    const CliRun parsed = run_program(DOT, {"-Tjson"}, grafo.out);
    EXPECT_EQ(parsed.status, 0) << parsed.err << grafo.out;
    EXPECT_EQ(parsed.err, "");
    return json::parse(parsed.out);
}

// With several instances of a resource type, a cycle proves nothing: both
// graphs have one, and in the first every process finishes.
const std::string Remark = "O grafo tem um ciclo, mas, com várias instâncias,\\num ciclo sozinho não prova deadlock";

TEST(Grafo, GraphvizReadsItWithTheBlockedProcessesMarked) {
    // Without --passo, the end: the processes that finished have no edges
    // left, the blocked keep theirs.
    struct Case {
        std::string file_name;
        std::set<std::string> reds;
        std::string caption;
        std::vector<std::string> resources;
        bool edges;  // the blocked processes' edges: those of every nonzero cell
    };
    const Case cases[] = {
        {TresProcessos, {},
         "Três processos e quatro tipos de recurso\\nPasso 7 de 7: fim: todos os processos terminaram\\n"
         "Ordem de execução: P3, P2, P1\\n" + Remark,
         {"R1\\nE = 4\\nD = 4", "R2\\nE = 2\\nD = 2", "R3\\nE = 3\\nD = 3", "R4\\nE = 1\\nD = 1"}, false},
        {TresEmDeadlock, {"P1", "P2", "P3"},
         "Três processos em deadlock: o 3º pede também o recurso 4\\nPasso 1 de 1: fim: deadlock\\n"
         "Nenhum processo executou\\nBloqueados: P1, P2, P3\\n" + Remark,
         {"R1\\nE = 4\\nD = 2", "R2\\nE = 2\\nD = 1", "R3\\nE = 3\\nD = 0", "R4\\nE = 1\\nD = 0"}, true},
    };
    for (const auto& test_case : cases) {
        SCOPED_TRACE(test_case.file_name);
        const json grafo = graph_of(test_case.file_name);
        EXPECT_EQ(grafo.at("label"), test_case.caption);

        // The nodes in their order, each resource type with its E and D.
        std::vector<std::string> name_list;
        std::set<std::string> reds;
        std::vector<std::string> resources;
        for (const auto& object : grafo.at("objects")) {
            if (!object.contains("shape")) continue;  // the two rows
            name_list.push_back(object.at("name"));
            if (object.value("color", "") == "red") reds.insert(object.at("name").get<std::string>());
            if (object.at("shape") == "box") resources.push_back(object.at("label"));
        }
        EXPECT_EQ(name_list, (std::vector<std::string>{"P1", "P2", "P3", "R1", "R2", "R3", "R4"}));
        EXPECT_EQ(reds, test_case.reds);
        EXPECT_EQ(resources, test_case.resources);

        // One edge per nonzero cell of a blocked process: resource to process
        // for C, dashed process to resource for R; the invisible ones only
        // keep the rows in order.
        const json cenario = json::parse(read_file(test_case.file_name));
        std::multiset<std::string> expected_lines, edges;
        for (int i = 0; i < 3 && test_case.edges; ++i)
            for (int j = 0; j < 4; ++j) {
                const std::string P = "P" + std::to_string(i + 1), R = "R" + std::to_string(j + 1);
                const std::string c = cenario["alocacao"][i][j], r = cenario["requisicoes"][i][j];
                if (c != "0") expected_lines.insert(R + "->" + P + " " + c);
                if (r != "0") expected_lines.insert(P + "->" + R + " " + r + " dashed");
            }
        const auto& objects = grafo.at("objects");
        for (const auto& edge : grafo.at("edges")) {
            if (edge.value("style", "") == "invis") continue;
            const std::string de = objects.at(edge.at("tail").get<std::size_t>()).at("name");
            const std::string para = objects.at(edge.at("head").get<std::size_t>()).at("name");
            std::string text = de + "->" + para + " " + edge.at("label").get<std::string>();
            if (edge.value("style", "") == "dashed") text += " dashed";
            edges.insert(text);
        }
        EXPECT_EQ(edges, expected_lines);
    }
}

TEST(Grafo, APartRunNamesBothTheOrderAndTheBlocked) {
    const std::string cenario = R"({"recursos": 1, "processos": 3, "existentes": ["2"],
        "alocacao": [["1"], ["0"], ["1"]], "requisicoes": [["1"], ["0"], ["1"]]})";
    const CliRun grafo = run_cli({"--dot"}, cenario);
    EXPECT_EQ(grafo.status, 1);
    EXPECT_NE(grafo.out.find("\\nOrdem de execução: P2\\nBloqueados: P1, P3\\n"), std::string::npos) << grafo.out;
    // A scenario refused before the run has no graph.
    const CliRun refused_one = run_cli({"--dot"}, R"({"recursos": 1, "processos": 1, "existentes": ["2"],
        "alocacao": [["0"]], "requisicoes": [["1"]]})");
    EXPECT_EQ(refused_one.status, 2);
    EXPECT_EQ(refused_one.out, "");
    EXPECT_EQ(refused_one.err, "deadlock-cli: \"alocacao\": Matriz não foi preenchida\n");
    // Refused by the request step: its step 0, with the refusal.
    const CliRun without_requests = run_cli({"--svg", "--passo", "0"}, R"({"recursos": 1, "processos": 1,
        "existentes": ["2"], "alocacao": [["1"]], "requisicoes": [["0"]]})");
    EXPECT_EQ(without_requests.status, 2);
    EXPECT_NE(without_requests.out.find(">Execução recusada: Matriz não foi preenchida</text>"), std::string::npos)
        << without_requests.out;
    EXPECT_EQ(without_requests.err, "deadlock-cli: \"requisicoes\": Matriz não foi preenchida\n");
}

// One instance of each resource type: deadlock exactly when the graph has a
// cycle, found by the depth-first search, said in the graph and in --json.
TEST(Ciclo, SaidWithOneInstanceOfEachResourceTypeAndNeverWithMore) {
    struct Case {
        const char* what;
        std::string scenario;
        json ciclo;        // null: none; absent: a cycle proves nothing here
        bool deadlock;
        std::string said;  // in the graph's caption at step 0
    };
    // The three processes of Tanenbaum's Modern Operating Systems that
    // request in turn: A holds R and asks S, B holds S and asks T, C holds T
    // and asks R; the book's cycle is A, S, B, T, C, R (here P1..P3, R1..R3).
    const std::string tanenbaum = R"({"recursos": 3, "processos": 3, "existentes": ["1", "1", "1"],
        "alocacao": [["1", "0", "0"], ["0", "1", "0"], ["0", "0", "1"]],
        "requisicoes": [["0", "1", "0"], ["0", "0", "1"], ["1", "0", "0"]]})";
    // The same without C's request: no cycle, and everyone finishes.
    const std::string no_cycle = R"({"recursos": 3, "processos": 3, "existentes": ["1", "1", "1"],
        "alocacao": [["1", "0", "0"], ["0", "1", "0"], ["0", "0", "1"]],
        "requisicoes": [["0", "1", "0"], ["0", "0", "1"], ["0", "0", "0"]]})";
    const Case cases[] = {
        {"the book's cycle", tanenbaum, json::array({"P1", "R2", "P2", "R3", "P3", "R1", "P1"}), true,
         "Ciclo: P1 → R2 → P2 → R3 → P3 → R1 → P1"},
        {"no cycle", no_cycle, nullptr, false, "Sem ciclo: com uma instância de cada recurso,\\nnão há deadlock"},
        // Several instances: the graph has a cycle, P1 -> R1 -> P2 -> R3 ->
        // P1 among others, and yet every process finishes.
        {"a cycle without deadlock", read_file(TresProcessos), json("ausente"), false,
         "O grafo tem um ciclo, mas, com várias instâncias,\\num ciclo sozinho não prova deadlock"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const json answer = run_json({"--json"}, c.scenario);
        EXPECT_EQ(answer.at("deadlock"), c.deadlock);
        if (c.ciclo == "ausente") EXPECT_FALSE(answer.contains("ciclo"));
        else EXPECT_EQ(answer.at("ciclo"), c.ciclo);
        const CliRun dot = run_cli({"--dot", "--passo", "0"}, c.scenario);
        EXPECT_NE(dot.out.find(c.said), std::string::npos) << dot.out;
        // The cycle's arrows are drawn as the cycle, and only they (each its
        // line and its head), with the legend's sample.
        const std::string svg = run_cli({"--svg", "--passo", "0"}, c.scenario).out;
        std::size_t blue = 0;
        for (std::size_t at = 0; (at = svg.find("stroke=\"#0b5cad\"", at)) != std::string::npos; ++at) ++blue;
        EXPECT_EQ(blue, c.ciclo.is_array() ? 2 * c.ciclo.size() : 0u);
    }
}

TEST(Grafo, EachStepAsTextOrPicture) {
    // --passo chooses the step; the default is the last, and past it is a usage error.
    EXPECT_EQ(run_cli({"--dot", "--passo", "7", TresProcessos}).out, run_cli({"--dot", TresProcessos}).out);
    const CliRun step3 = run_cli({"--dot", "--passo=3", TresProcessos});
    EXPECT_EQ(step3.status, 0);
    EXPECT_NE(step3.out.find("\\nPasso 3 de 7: 2º processo em execução\""), std::string::npos) << step3.out;
    for (const std::string format : {"--dot", "--svg"}) {
        const CliRun beyond = run_cli({format, "--passo", "8", TresProcessos});
        EXPECT_EQ(beyond.status, 3);
        EXPECT_EQ(beyond.out, "");
        EXPECT_EQ(beyond.err, "deadlock-cli: a opção \"--passo\" deve ser seguida de um número inteiro de 0 a 7, não de \"8\" (veja --help)\n");
    }
    // The picture: one SVG document, with every node at the same place in every step.
    std::string before;
    for (int step = 0; step <= 7; ++step) {
        const CliRun svg = run_cli({"--svg", "--passo", std::to_string(step), TresProcessos});
        EXPECT_EQ(svg.status, 0) << svg.err;
        EXPECT_EQ(svg.out.rfind("<?xml", 0), 0u);
        EXPECT_EQ(svg.out.substr(svg.out.size() - 7), "</svg>\n");
        const std::size_t p1 = svg.out.find("<title>P1</title>");
        ASSERT_NE(p1, std::string::npos);
        const std::string place = svg.out.substr(p1, svg.out.find("/>", p1) - p1);
        if (step > 0) {
            EXPECT_EQ(place.substr(place.find(" cx=")), before.substr(before.find(" cx=")));
        }
        before = place;
    }
}

TEST(Lote, OneAnswerPerLineAndAMalformedLineInTheMiddle) {
    const std::string refused = R"({"recursos": 1, "processos": 1, "existentes": ["2"], "alocacao": [["0"]], "requisicoes": [["1"]]})";
    const std::string wrong_cell = R"({"recursos": 1, "processos": 2, "existentes": ["2"], "alocacao": [["0"], [null]], "requisicoes": [["1"], ["1"]]})";
    const std::vector<std::string> lines = {
        json::parse(read_file(Exemplo)).dump(),
        "{\"recursos\": 2,",
        json::parse(read_file(TresEmDeadlock)).dump(),
        refused,
        wrong_cell,
        "",                                              // skipped
        json::parse(read_file(InicioNegativo)).dump(4),  // a document over several lines, answered once
    };
    std::string input;
    for (const auto& line : lines) input += line + "\n";

    const CliRun lote = run_cli({"--lote"}, input);
    EXPECT_EQ(lote.status, 3);
    const auto answers = lines_of(lote.out);
    ASSERT_EQ(answers.size(), 6u);
    const int first_lines[] = {1, 2, 3, 4, 5, 7};
    for (std::size_t k = 0; k < answers.size(); ++k) {
        const json answer = json::parse(answers[k]);
        EXPECT_EQ(answer.at("linha"), first_lines[k]);
        EXPECT_TRUE(answer.at("status").is_number_integer());
    }

    // A scenario's answer is its --json answer, led by the line and the status.
    const auto expected = [](const std::vector<std::string>& args, const std::string& input, int line) {
        const CliRun run = run_cli(args, input);
        return "{\"linha\":" + std::to_string(line) + ",\"status\":" + std::to_string(run.status) + "," +
               run.out.substr(1, run.out.size() - 2);
    };
    EXPECT_EQ(answers[0], expected({"--json", Exemplo}, "", 1));
    EXPECT_EQ(answers[2], expected({"--json", TresEmDeadlock}, "", 3));
    EXPECT_EQ(answers[3], expected({"--json"}, refused, 4));
    EXPECT_EQ(json::parse(answers[3]).at("status"), 2);

    const json malformed_one = json::parse(answers[1]);
    EXPECT_EQ(malformed_one.at("status"), 3);
    EXPECT_EQ(malformed_one.at("motivo"), "malformado");
    // A faulty cell's row is linha_celula, as "linha" is the input line.
    EXPECT_EQ(json::parse(answers[4]), json::parse(R"({"linha": 5, "status": 3,
        "erro": "\"alocacao\" linha 2 coluna 1: deve ser um texto ou um número", "motivo": "malformado",
        "chave": "alocacao", "linha_celula": 2, "coluna": 1})"));
    EXPECT_EQ(answers[5], expected({"--json", InicioNegativo}, "", 7));
    // Standard error says each malformed line.
    EXPECT_NE(lote.err.find("deadlock-cli: linha 2: JSON inválido"), std::string::npos) << lote.err;
    EXPECT_NE(lote.err.find("deadlock-cli: linha 5: \"alocacao\" linha 2 coluna 1"), std::string::npos) << lote.err;

    // Without the malformed lines every line was read: status 0, whatever each scenario came to.
    const CliRun good = run_cli({"--lote"}, lines[0] + "\n" + lines[2] + "\n" + lines[3]);
    EXPECT_EQ(good.status, 0) << good.err;
    EXPECT_EQ(good.err, "");
    EXPECT_EQ(lines_of(good.out).size(), 3u);
}

TEST(Lote, ALineOverTheLimitIsMalformedAndTheBatchGoesOn) {
    const std::string sample = json::parse(read_file(Exemplo)).dump();
    const std::string input = sample + "\n" + std::string(16 * 1024 * 1024 + 1, ' ') + "\n" + sample;
    const CliRun lote = run_cli({"--lote"}, input);
    EXPECT_EQ(lote.status, 3);
    const auto answers = lines_of(lote.out);
    ASSERT_EQ(answers.size(), 3u);
    EXPECT_EQ(json::parse(answers[1]).at("erro"), "a linha passa de 16 MiB, o máximo que um cenário pode ter");
    EXPECT_EQ(answers[2], "{\"linha\":3," + answers[0].substr(std::string("{\"linha\":1,").size()));
}

TEST(Gerar, TheSameSementeGivesTheSameExercisesAndLoteAcceptsEachOne) {
    const CliRun first_one = run_cli({"--gerar", "200", "--semente", "7", "--recursos", "4", "--processos", "3"});
    const CliRun second_one = run_cli({"--gerar=200", "--semente=7", "--processos=3", "--recursos=4"});
    ASSERT_EQ(first_one.status, 0) << first_one.err;
    EXPECT_EQ(first_one.err, "");
    EXPECT_EQ(first_one.out, second_one.out);
    // The first exercises of one --semente do not depend on how many are asked for.
    EXPECT_EQ(run_cli({"--gerar", "5", "--semente", "7", "--recursos", "4", "--processos", "3"}).out,
              [&] {
                  const auto lines = lines_of(first_one.out);
                  std::string cinco;
                  for (int k = 0; k < 5; ++k) cinco += lines[static_cast<std::size_t>(k)] + "\n";
                  return cinco;
              }());
    EXPECT_NE(run_cli({"--gerar", "200", "--semente", "8", "--recursos", "4", "--processos", "3"}).out, first_one.out);

    const auto cenarios = lines_of(first_one.out);
    ASSERT_EQ(cenarios.size(), 200u);
    std::set<int> seen_statuses;
    for (const auto& line : cenarios) {
        const json cenario = json::parse(line);
        ASSERT_EQ(cenario.at("recursos"), 4);
        ASSERT_EQ(cenario.at("processos"), 3);
        // Small whole values: E from 1 to 9, an allocation within E, requests
        // within what the process could get.
        for (int j = 0; j < 4; ++j) {
            const int E = std::stoi(cenario["existentes"][j].get<std::string>());
            EXPECT_TRUE(E >= 1 && E <= 9) << line;
            int allocated_count = 0;
            for (int i = 0; i < 3; ++i) {
                const int c = std::stoi(cenario["alocacao"][i][j].get<std::string>());
                const int r = std::stoi(cenario["requisicoes"][i][j].get<std::string>());
                EXPECT_GE(c, 0);
                EXPECT_TRUE(r >= 0 && c + r <= E) << line;
                allocated_count += c;
            }
            EXPECT_LE(allocated_count, E) << line;
        }
    }
    const CliRun lote = run_cli({"--lote"}, first_one.out);
    EXPECT_EQ(lote.status, 0) << lote.err;
    for (const auto& answer : lines_of(lote.out)) seen_statuses.insert(json::parse(answer).at("status").get<int>());
    // Each one runs, none is refused, and both outcomes occur.
    EXPECT_EQ(seen_statuses, (std::set<int>{0, 1}));
}

TEST(Gerar, WithoutSementeItTellsTheOneItDrew) {
    const CliRun run = run_cli({"--gerar", "20"});
    ASSERT_EQ(run.status, 0);
    const std::string prefix_text = "deadlock-cli: --semente ";
    ASSERT_EQ(run.err.rfind(prefix_text, 0), 0u) << run.err;
    const std::string random_start = run.err.substr(prefix_text.size(), run.err.size() - prefix_text.size() - 1);
    EXPECT_EQ(run_cli({"--gerar", "20", "--semente", random_start}).out, run.out);
    // Dimensions left free vary over their ranges.
    std::set<int> resources, processes;
    for (const auto& line : lines_of(run_cli({"--gerar", "300", "--semente", "1"}).out)) {
        resources.insert(json::parse(line).at("recursos").get<int>());
        processes.insert(json::parse(line).at("processos").get<int>());
    }
    EXPECT_EQ(resources, (std::set<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(processes, (std::set<int>{2, 3, 4, 5})) << "two run in each";
}

TEST(Gerar, NegativoStartsEachExerciseWithDNegative) {
    const CliRun generated_text = run_cli({"--gerar", "100", "--semente", "3", "--negativo"});
    ASSERT_EQ(generated_text.status, 0);
    const CliRun lote = run_cli({"--lote"}, generated_text.out);
    EXPECT_EQ(lote.status, 0) << lote.err;
    const auto answers = lines_of(lote.out);
    ASSERT_EQ(answers.size(), 100u);
    for (const auto& line : answers) {
        const json answer = json::parse(line);
        EXPECT_EQ(answer.at("status"), 1) << line;
        ASSERT_FALSE(answer.at("faltas").empty()) << line;
        for (const auto& shortfall : answer.at("faltas")) EXPECT_LT(shortfall.at("disponivel"), 0) << line;
    }
}

}  // namespace

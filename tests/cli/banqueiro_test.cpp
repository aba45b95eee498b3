// Avoidance scenarios through the real binary: the transcript, --json, the
// exit statuses, --conferir, the graph and a batch that mixes both kinds.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "run_cli.h"

namespace {

using nlohmann::json;
using testing::HasSubstr;

// The path is joined by putting two literals side by side, so EXEMPLOS has to be defined as a
// string literal and not as a variable.
const std::string Granted = EXEMPLOS "/banqueiro_livro.json";
const std::string Refused = EXEMPLOS "/banqueiro_livro_recusado.json";

// The worked example of the window, as an avoidance state with Max, and a
// request given as raw JSON text (none when empty).
std::string small(const std::string& claims, const std::string& pedido = "") {
    // Of 3 and 2 units, 2 and 1 are allocated, which leaves 1 and 1 available. The outcomes
    // expected below follow from those figures.
    std::string text = R"({"recursos": 2, "processos": 2, "existentes": ["3", "2"], "alocacao": [["1", "0"], ["1", "1"]], )" + claims;
    if (!pedido.empty()) text += R"(, "pedido": )" + pedido;
    return text + "}";
}
// Less the allocation, this leaves P1 needing 1 and 2, and P2 needing 1 and 0. With 1 and 1
// available P2 has to go first, and what it returns makes 2 and 2, enough for P1: one safe
// sequence, P2 then P1.
const std::string Max = R"("maximo": [["2", "2"], ["2", "1"]])";

// P1 may finish, P2 never can.
const std::string Unsafe = R"({"recursos": 1, "processos": 2, "existentes": ["3"], "alocacao": [["1"], ["1"]], "maximo": [["2"], ["5"]]})";

// The count is capped at the number of lines, so a short or empty output gives back what there is
// and the comparison fails plainly, where going back past the first line would be undefined.
std::vector<std::string> tail(const std::string& out, std::size_t count) {
    const std::vector<std::string> lines = lines_of(out);
    return std::vector<std::string>(lines.end() - static_cast<std::ptrdiff_t>(std::min(count, lines.size())), lines.end());
}

}  // namespace

TEST(Banqueiro, TheTextbookCasesAsTheReadmeShowsThem) {
    const CliRun granted = run_cli({Granted});
    EXPECT_EQ(granted.status, 0) << granted.err;
    EXPECT_EQ(tail(granted.out, 2), (std::vector<std::string>{
                                        "PEDIDO ATENDIDO", "Motivo: com o pedido atendido o estado é seguro (P2, P4, P1, P3, P5)"}));
    const json answer = json::parse(run_cli({"--json", Granted}).out);
    EXPECT_EQ(answer["modo"], "banqueiro");
    // The needs, what is available and the sequence at the top level describe the state as given.
    // What the request would lead to is kept apart, under \"pedido\". P1 needs 7 of R1 with 3
    // available, so the sequence starts with P2, whose 1, 2 and 2 fit.
    EXPECT_EQ(answer["necessidades"], json::parse("[[7,4,3],[1,2,2],[6,0,0],[0,1,1],[4,3,1]]"));
    EXPECT_EQ(answer["disponivel"], json::parse("[3,3,2]"));
    EXPECT_EQ(answer["seguro"], true);
    EXPECT_EQ(answer["sequencia"], json::parse("[2,4,1,3,5]"));
    EXPECT_EQ(answer["nao_terminam"], json::array());
    EXPECT_EQ(answer["pedido"], json::parse(R"j({"resultado": "atendido",
        "motivo": "com o pedido atendido o estado é seguro (P2, P4, P1, P3, P5)", "seguro_apos": true,
        "sequencia_apos": [2, 4, 1, 3, 5]})j"));
    // The JSON transcript holds one entry for each line of the plain output, so the two forms have
    // to grow together.
    EXPECT_EQ(answer["transcricao"].size(), lines_of(granted.out).size());

    const CliRun refused = run_cli({"--json", Refused});
    // With a request present the status follows its outcome and not the state: the run ends with 1
    // although \"seguro\" is true.
    EXPECT_EQ(refused.status, 1);
    const json unsafe_after = json::parse(refused.out);
    EXPECT_EQ(unsafe_after["seguro"], true);  // the state as given is safe; the request would not leave it so
    EXPECT_EQ(unsafe_after["disponivel"], json::parse("[2,3,0]"));
    EXPECT_EQ(unsafe_after["pedido"]["resultado"], "recusado");
    EXPECT_EQ(unsafe_after["pedido"]["seguro_apos"], false);
    // Having no sequence is told by null. An empty array is used elsewhere for a list that has
    // nothing in it, such as \"nao_terminam\" above.
    EXPECT_EQ(unsafe_after["pedido"]["sequencia_apos"], nullptr);
}

TEST(Banqueiro, EachOutcomeHasItsStatusAndItsResult) {
    struct Case {
        const char* name;
        std::string input;
        int status;
        const char* result;  // the request's, or none
        const char* last_line;
    };
    // P1 asking for 0 and 1 leaves 1 and 0, enough for P2, so it is granted. Asking for 1 and 0
    // leaves 0 and 1, when P1 still needs 2 of R2 and P2 needs 1 of R1, so it is refused. P2
    // asking for 1 and 1 exceeds its need even though both units are free.
    const Case cases[] = {
        {"safe, no request", small(Max), 0, nullptr, "Sequências seguras: 1"},
        {"unsafe", Unsafe, 1, nullptr, "P2 não teria como terminar"},
        {"granted", small(Max, R"({"processo": 1, "quantidades": ["0", "1"]})"), 0, "atendido",
         "Motivo: com o pedido atendido o estado é seguro (P2, P1)"},
        {"refused as unsafe", small(Max, R"({"processo": 1, "quantidades": ["1", "0"]})"), 1, "recusado",
         "Motivo: com o pedido atendido o estado seria inseguro (P1 e P2 não terminariam)"},
        {"waits", small(Max, R"({"processo": 1, "quantidades": [0, 2]})"), 1, "espera",
         "Motivo: P1 pede 2 de R2, só há 1 disponível"},
        {"more than declared", small(Max, R"({"processo": 2, "quantidades": [1, 1]})"), 1, "excede",
         "Motivo: P2 pediu mais do que declarou (pede 1 de R2, a necessidade é 0)"},
        {"the needs given as such", small(R"("necessidades": [["1", "2"], ["1", "0"]])"), 0, nullptr, "Sequências seguras: 1"},
    };
    for (const Case& c : cases) {
        const CliRun run = run_cli({}, c.input);
        EXPECT_EQ(run.status, c.status) << c.name << run.err;
        EXPECT_EQ(tail(run.out, 1), std::vector<std::string>{c.last_line}) << c.name;
        // The same input is run again for its JSON, so that the last line of the transcript and
        // the machine-readable result are held to one table.
        const json answer = json::parse(run_cli({"--json"}, c.input).out);
        // Without a request the key is left out altogether and not set to null, so readers of the
        // JSON must test for its presence.
        if (c.result)
            EXPECT_EQ(answer["pedido"]["resultado"], c.result) << c.name;
        else
            EXPECT_FALSE(answer.contains("pedido")) << c.name;
    }
}

TEST(Banqueiro, RefusalsAndMalformedFilesSayWhere) {
    struct Case {
        std::string input;
        int status;
        std::string error;
        const char* reason;
    };
    // Status 2 is for a scenario that reads well but whose figures cannot be, such as 2 allocated
    // of 1 existing; status 3 is for one that cannot be read. In the second case the blank cell is
    // reported, although 0 declared against 1 held would be a negative need too.
    const Case cases[] = {
        {small(R"("maximo": [["2", "2"], ["2", "0"]])"), 2,
         "\"maximo\" linha 2 coluna 2: Necessidade negativa: o processo detém mais do que declarou", "necessidade_negativa"},
        {small(R"("maximo": [["0", "0"], ["0", ""]])"), 2, "\"maximo\": Matriz não foi preenchida", "nao_preenchida"},
        {R"({"recursos": 1, "processos": 1, "existentes": ["1"], "alocacao": [["2"]], "necessidades": [["1"]]})", 2,
         "\"alocacao\" coluna 1: Disponível negativo: há mais alocado do que existe", "disponivel_negativo"},
        {small(Max, R"({"processo": 1, "quantidades": ["0", "-1"]})"), 2, "\"pedido\" coluna 2: Pedido negativo", "pedido_negativo"},
        {small(Max + R"(, "requisicoes": [["1", "1"], ["1", "1"]])"), 3,
         "use requisicoes para detecção ou maximo/necessidades para o banqueiro", "malformado"},
    };
    for (const Case& c : cases) {
        const CliRun run = run_cli({}, c.input);
        EXPECT_EQ(run.status, c.status) << c.input;
        EXPECT_EQ(run.err, "deadlock-cli: " + c.error + "\n");
        const json answer = json::parse(run_cli({"--json"}, c.input).out);
        EXPECT_EQ(answer["erro"], c.error);
        // The reason is a fixed word that programs can compare, while the error is the sentence
        // shown to people, the same in both forms apart from the program's name in front.
        EXPECT_EQ(answer["motivo"], c.reason);
    }
}

TEST(Banqueiro, ConferirChecksASafeSequence) {
    // Every safe sequence is right, not only the one the run finds.
    for (const char* sequence : {"2 4 1 3 5", "P2, P4, P5, P3, P1"}) {
        // The answer may be bare numbers with spaces or names with commas. Its status tells
        // whether the answer is right: 0 here, 5 when it is wrong.
        const CliRun right = run_cli({"--conferir", sequence, Granted});
        EXPECT_EQ(right.status, 0) << sequence;
        EXPECT_EQ(right.out, "Resposta correta.\nO estado tem 16 sequências seguras.\n");
    }
    // The state as given is checked, before its request.
    const CliRun wrong = run_cli({"--conferir", "2 1", Granted});
    EXPECT_EQ(wrong.status, 5);
    // P2 fits first and gives back the 2 of R1 it holds, so the 3 available become 5, still short
    // of the 7 that P1 needs. The fault is put at the first step that cannot be done.
    EXPECT_EQ(wrong.out, "Resposta errada: passo 2: P1 pode pedir 7 de R1, só há 5 disponíveis.\n"
                         "Resposta esperada: P2, P4, P1, P3, P5.\n"
                         "O estado tem 16 sequências seguras.\n");
    // A hint keeps the first line, which says where the answer fails, and holds back the expected
    // sequence and the count.
    EXPECT_EQ(run_cli({"--dica", "--conferir", "2 1", Granted}).out, lines_of(wrong.out)[0] + "\n");

    for (const char* none : {"nenhuma", "Nenhum", ""}) {
        const CliRun right = run_cli({"--conferir", none}, Unsafe);
        // Saying that an unsafe state has no sequence is a right answer, so this ends with 0,
        // while a plain run of the same state ends with 1.
        EXPECT_EQ(right.status, 0) << none;
        EXPECT_EQ(right.out, "Resposta correta.\nO estado é inseguro: não tem sequência segura.\n");
    }
    const json verdict = json::parse(run_cli({"--json", "--conferir", "1"}, Unsafe).out);
    EXPECT_EQ(verdict["correta"], false);
    // The answer has one step and that step is right, since P1 needs 1 and 1 is available. The
    // fault lies at step 2, where P2 is missing: it needs 4 and there are 2 once P1 has finished.
    EXPECT_EQ(verdict["passo"], 2);
    EXPECT_EQ(verdict["motivo"], "passo 2: P2 não teria como terminar: o estado é inseguro, sem sequência segura");
    EXPECT_EQ(verdict["esperado"], json::parse(R"({"sequencia": null})"));
    EXPECT_EQ(verdict["sequencias_seguras"], 0);

    // What an avoidance state has not: blocked processes.
    const CliRun blocked = run_cli({"--conferir", "1", "--bloqueados", "2"}, Unsafe);
    EXPECT_EQ(blocked.status, 3);
    EXPECT_EQ(blocked.err, "deadlock-cli: --bloqueados não vale para um cenário do banqueiro, que não tem bloqueados (veja --help)\n");
}

// The graph of an avoidance scenario: its steps, with the run's status; a
// step past the last and a refused scenario as for detection.
TEST(Banqueiro, TheGraphAtEachStepWithTheRunsStatus) {
    const std::string textbook = read_file(Granted);
    const CliRun last = run_cli({"--dot"}, textbook);
    EXPECT_EQ(last.status, 0);
    // With no --passo the graph is that of the last step, here the 24th, where the outcome of the
    // request is known.
    EXPECT_THAT(last.out, HasSubstr("Passo 24 de 24: fim: pedido atendido"));
    const CliRun request = run_cli({"--dot", "--passo", "12"}, textbook);
    EXPECT_THAT(request.out, HasSubstr("P2 -> R1 [label=\"1\", style=dashed];"));  // its need
    // At this step P2 has two arrows to R1 with the same label, so the style after the label is
    // what tells the need from the request.
    EXPECT_THAT(request.out, HasSubstr("P2 -> R1 [label=\"1\", color="));        // its request, solid
    const CliRun svg = run_cli({"--svg"}, Unsafe);
    EXPECT_EQ(svg.status, 1);
    EXPECT_THAT(svg.out, HasSubstr("<svg"));
    EXPECT_THAT(svg.out, HasSubstr("fim: estado inseguro"));

    // Steps run from 0 to 24, so 25 is the first one out of range. It counts as wrong usage,
    // status 3, and nothing is written to the output that could be taken for a picture.
    const CliRun past = run_cli({"--svg", "--passo", "25"}, textbook);
    EXPECT_EQ(past.status, 3);
    EXPECT_EQ(past.out, "");
    EXPECT_THAT(past.err, HasSubstr("de 0 a 24"));
    std::string refused = textbook;
    // The first \"10\" in the text, four characters with its quotes, is swapped for a smaller
    // figure. If the sample lost that value, find would give npos and replace would throw, so the
    // test depends on the sample keeping it.
    refused.replace(refused.find("\"10\""), 4, "\"1\"");  // E below what is allocated
    const CliRun none = run_cli({"--dot"}, refused);
    EXPECT_EQ(none.status, 2);
    EXPECT_EQ(none.out, "");
}

TEST(Banqueiro, ABatchAnswersBothKindsLineByLine) {
    const std::string detection =
        R"({"recursos": 1, "processos": 2, "existentes": ["1"], "alocacao": [["1"], ["0"]], "requisicoes": [["1"], ["1"]]})";
    const std::string refused = R"({"recursos": 1, "processos": 1, "existentes": ["1"], "alocacao": [["2"]], "maximo": [["3"]]})";
    const CliRun batch = run_cli({"--lote"}, Unsafe + "\n" + detection + "\n" + small(Max) + "\n" + refused + "\n");
    // The batch ends with 0 even though its lines have statuses 1, 1, 0 and 2: the outcome of each
    // scenario is in its own answer, and one refused line does not stop the rest.
    EXPECT_EQ(batch.status, 0) << batch.err;
    const std::vector<std::string> lines = lines_of(batch.out);
    ASSERT_EQ(lines.size(), 4u);
    const json first = json::parse(lines[0]), second = json::parse(lines[1]), third = json::parse(lines[2]),
               fourth = json::parse(lines[3]);
    EXPECT_EQ(first["linha"], 1);
    EXPECT_EQ(first["status"], 1);
    EXPECT_EQ(first["modo"], "banqueiro");
    EXPECT_EQ(first["seguro"], false);
    // Detection answers carry no \"modo\", so its presence is what marks an answer about an
    // avoidance state.
    EXPECT_FALSE(second.contains("modo"));
    // P1 holds the one unit and asks for another while P2 asks for one too, so with nothing
    // available neither can go on.
    EXPECT_EQ(second["deadlock"], true);
    EXPECT_EQ(second["status"], 1);
    EXPECT_EQ(third["status"], 0);
    EXPECT_EQ(third["sequencia"], json::parse("[2,1]"));
    EXPECT_EQ(fourth["status"], 2);
    EXPECT_EQ(fourth["motivo"], "disponivel_negativo");
    // A line may carry a student's sequence, checked as --conferir checks it.
    const std::string answered = Unsafe.substr(0, Unsafe.size() - 1) + R"(, "resposta": "nenhuma"})";
    const json verdict = json::parse(run_cli({"--lote"}, answered + "\n").out);
    EXPECT_EQ(verdict["correta"], true);
    EXPECT_EQ(verdict["status"], 0);
    const std::string with_blocked = Unsafe.substr(0, Unsafe.size() - 1) + R"(, "resposta": "1", "bloqueados": "2"})";
    // Blocked processes do not apply to an avoidance state here either, but in a batch the refusal
    // is the answer to that line.
    EXPECT_EQ(json::parse(run_cli({"--lote"}, with_blocked + "\n").out)["motivo"], "uso");

    // Each line as it would be answered alone, with its place in the batch first.
    json alone = json::parse(run_cli({"--json"}, Unsafe).out);
    json batched = first;
    // The batch adds just these two keys to what a single run answers. Once they are removed the
    // objects must be equal, so a field added to one form has to be added to the other.
    batched.erase("linha");
    batched.erase("status");
    EXPECT_EQ(batched, alone);
}

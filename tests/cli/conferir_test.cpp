// --conferir, --bloqueados and the recovery keys, through the real binary.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "calculo/notacao.h"
#include "exemplo.h"
#include "failure_check.h"
#include "run_cli.h"

namespace {

using nlohmann::json;

// Held as a std::string so that + can join it to the literals in the expected messages. Taking the
// text from the program's own constant keeps these tests in step when the list of accepted
// notations changes.
const std::string Forms(calculo::NotationForms);

// EXEMPLOS has to be a string literal, since it is joined to the file name at compile time.
const std::string TresProcessos = EXEMPLOS "/tres_processos.json";
const std::string TresEmDeadlock = EXEMPLOS "/tres_processos_deadlock.json";

// D = (1 1): P1 and P2 fit in either order, P3 only after both.
const std::string DuasOrdens = R"({"recursos": 2, "processos": 3, "existentes": ["3", "3"],
    "alocacao": [["1", "0"], ["0", "1"], ["1", "1"]], "requisicoes": [["1", "0"], ["0", "1"], ["2", "2"]]})";

// P1 runs; P2 holds nothing and asks for more than there is.
const std::string NadaAlocado = R"({"recursos": 1, "processos": 2, "existentes": ["2"],
    "alocacao": [["2"], ["0"]], "requisicoes": [["0"], ["3"]]})";

}  // namespace

TEST(Conferir, EveryValidOrderIsRightAndAWrongOneSaysWhereAndWhy) {
    // The same answer may be separated by spaces or commas, with or without a P in either case.
    // Both valid orders appear, so a check that compared the answer only with the program's own
    // order would fail on "2,1,3".
    for (const char* order : {"1 2 3", "2,1,3", "P2, P1, P3", "p1 p2 p3"}) {
        const CliRun right = run_cli({"--conferir", order}, DuasOrdens);
        EXPECT_EQ(right.status, 0) << order << right.err;
        EXPECT_EQ(right.out, "Resposta correta.\nO cenário tem 2 ordens válidas.\n");
        EXPECT_EQ(right.err, "");
    }
    // After step 1, P1 gives back (1, 0) and D goes from (1, 1) to (2, 1). P3 asks (2, 2): R1 is
    // enough, but R2 has 1 of the 2, which is the shortage the message reports.
    const CliRun wrong = run_cli({"--conferir=1 3 2"}, DuasOrdens);
    // Status 5 is kept for a wrong answer, apart from 1 for a deadlock, 2 for a refused scenario
    // and 3 for a wrong command line or malformed input.
    EXPECT_EQ(wrong.status, 5);
    EXPECT_EQ(wrong.out,
              "Resposta errada: passo 2: P3 pede 2 de R2, só há 1 disponível.\n"
              "Resposta esperada: P1, P2 e P3 executam, nessa ordem; nenhum processo fica bloqueado.\n"
              "O cenário tem 2 ordens válidas.\n");
    EXPECT_EQ(wrong.err, "");

    // The order of the file's title: the textbook case has exactly one.
    EXPECT_EQ(run_cli({"--conferir", "3 2 1", TresProcessos}).status, 0);
    // An answer that stops early is wrong at the step after its last process: "3 2" is a correct
    // beginning, but P1 could still run at step 3. Only the first line of the output is compared
    // here.
    EXPECT_EQ(run_cli({"--conferir", "3 2", TresProcessos}).out.rfind("Resposta errada: passo 3: P1 ainda poderia executar.\n", 0), 0u);
}

// A hint names the answer's own processes and, at the first wrong step, the
// one that could still run; the full text adds the answer, and the recovery
// that would tell the blocked set.
TEST(Conferir, AHintTellsTheFirstWrongStepAndNothingMore) {
    // The order goes wrong at step 2 while the blocked set is right, so the hint must judge the
    // two parts separately.
    const CliRun hint = run_cli({"--conferir", "3 1 2", "--bloqueados", "nenhum", "--dica", TresProcessos});
    EXPECT_EQ(hint.status, 5) << hint.err;
    EXPECT_EQ(hint.out, "Resposta errada: passo 2: P1 pede 1 de R4, não há nenhum disponível.\n"
                        "Os bloqueados da resposta estão certos.\n");
    // Built from hint.out, so the full text has to be the hint followed by the answer; the two
    // outputs cannot drift apart in their common part.
    EXPECT_EQ(run_cli({"--conferir", "3 1 2", "--bloqueados", "nenhum", TresProcessos}).out,
              hint.out + "Resposta esperada: P3, P2 e P1 executam, nessa ordem; nenhum processo fica bloqueado.\n"
                         "O cenário tem 1 ordem válida.\n");
    // No --bloqueados was given, so nothing is said about the blocked set, and the recovery that
    // the full text would add is held back.
    EXPECT_EQ(run_cli({"--dica", "--conferir", "1", TresEmDeadlock}).out,
              "Resposta errada: passo 1: P1 pede 1 de R4, não há nenhum disponível.\n");
    // A right answer has nothing to keep back.
    EXPECT_EQ(run_cli({"--dica", "--conferir", "nenhum", TresEmDeadlock}).out,
              run_cli({"--conferir", "nenhum", TresEmDeadlock}).out);

    // Over every sample and every order of up to three of its processes.
    for (const auto& entry : std::filesystem::directory_iterator(EXEMPLOS)) {
        const std::string file = entry.path().string();
        const std::string sample = entry.path().filename().string();
        // Each entry of the directory is parsed, so anything placed there must be a JSON scenario
        // with "processos"; otherwise the parse or the lookup throws.
        const int n = json::parse(read_file(file)).at("processos");
        // Grows while it is being walked, starting from the empty order; each order shorter than
        // three is extended by every process it lacks. For n = 3 that makes 1 + 3 + 6 + 6 = 16
        // orders. The loop uses an index because push_back may move the elements and would
        // invalidate iterators.
        std::vector<std::vector<int>> orders = {{}};
        for (std::size_t at = 0; at < orders.size(); ++at)
            for (int p = 1; p <= n && orders[at].size() < 3; ++p)
                if (std::find(orders[at].begin(), orders[at].end(), p) == orders[at].end()) {
                    orders.push_back(orders[at]);
                    // Extends the copy just added, not orders[at], which must stay as it is for
                    // the next p.
                    orders.back().push_back(p);
                }
        for (const auto& order : orders) {
            std::string text;
            // The empty order gives an empty text, which is the answer that no process runs.
            for (const int p : order) text += "P" + std::to_string(p) + " ";
            const CliRun run = run_cli({"--json", "--conferir", text, file});
            const json verdict = json::parse(run.out);
            // A right answer has no wrong step, so there is no hint to examine.
            if (verdict.at("correta")) continue;
            std::vector<int> allowed = order;
            // The process named in the verdict may appear in the hint although the answer lacks
            // it, as when the answer stops too early. It has to be a number here: the conversion
            // to int throws on null.
            allowed.push_back(verdict.at("processo"));
            const std::string hint = run_cli({"--dica", "--conferir", text, file}).out;
            EXPECT_EQ(hint, "Resposta errada: " + verdict.at("motivo").get<std::string>() + ".\n");
            // Finds each capital P followed by a digit from 1 to 9 and requires that process to be
            // an allowed one. Only one digit is read, so the check holds for scenarios of up to
            // nine processes.
            for (std::size_t k = hint.find('P'); k != std::string::npos; k = hint.find('P', k + 1)) {
                if (k + 1 < hint.size() && hint[k + 1] >= '1' && hint[k + 1] <= '9') {
                    EXPECT_NE(std::find(allowed.begin(), allowed.end(), hint[k + 1] - '0'), allowed.end()) << sample << ": " << hint;
                }
            }
        }
    }
}

// A class's answers in one --lote run: each line's verdict has the keys of
// --conferir --json, whatever notation the student wrote.
TEST(Conferir, ABatchLineMayCarryAnAnswer) {
    const json sample = json::parse(DuasOrdens);
    struct Case {
        const char* order;
        const char* blocked;  // or none
        std::vector<std::string> args;  // the same answer to --conferir
    };
    // The batch text and the arguments spell the same answer differently on purpose, "nenhum"
    // against an empty value for instance, so both have to be read to the same meaning.
    const Case cases[] = {
        {"2 1 3", nullptr, {"--conferir", "2 1 3"}},
        {"P1, P3, P2", "nenhum", {"--conferir", "1 3 2", "--bloqueados", ""}},
        {"p2", "P3", {"--conferir", "2", "--bloqueados", "3"}},
        {"nenhum", nullptr, {"--conferir", ""}},
    };
    std::string lines;
    for (const Case& c : cases) {
        // A fresh copy for each case, so that the "bloqueados" of one line does not leak into the
        // next.
        json line = sample;
        line["resposta"] = c.order;
        if (c.blocked) line["bloqueados"] = c.blocked;
        lines += line.dump() + "\n";
    }
    json one = sample;
    one["resposta"] = 2;  // a number, as a spreadsheet may write a one-process answer
    // Two more lines follow the cases: the numeric answer at index 4 and, at index 5, a plain
    // scenario without an answer.
    lines += one.dump() + "\n" + sample.dump() + "\n";

    const CliRun lote = run_cli({"--lote"}, lines);
    // The batch ends with 0 although some of its answers are wrong; those show up only in the
    // status of their own lines.
    EXPECT_EQ(lote.status, 0) << lote.err;
    const auto answers = lines_of(lote.out);
    ASSERT_EQ(answers.size(), std::size(cases) + 2);
    for (std::size_t k = 0; k < std::size(cases); ++k) {
        SCOPED_TRACE(cases[k].order);
        // The cases are const, so the lambda copies the arguments before it adds --json, and is
        // called on the spot.
        const CliRun alone = run_cli([&] { auto a = cases[k].args; a.push_back("--json"); return a; }(), DuasOrdens);
        json expected = json::parse(alone.out);
        // A batch line is the single run's object plus two keys: the line number, counted from 1,
        // and the exit status the single run ended with. Comparing whole objects also rules out
        // extra keys.
        expected["linha"] = k + 1;
        expected["status"] = alone.status;
        EXPECT_EQ(json::parse(answers[k]), expected);
    }
    // The number 2 is read as the order "P2". Once P2 has run, D = (1, 2) and P1, which asks (1,
    // 0), could still go, so the answer stops too early at step 2.
    EXPECT_EQ(json::parse(answers[4]).at("motivo"), "passo 2: P1 ainda poderia executar");
    EXPECT_EQ(json::parse(answers[4]).at("status"), 5);
    // Without "resposta" the line is only solved, not judged.
    EXPECT_FALSE(json::parse(answers[5]).contains("correta"));

    // An answer the reader refuses is that line's fault, and the others are answered.
    struct Refused {
        json extra;
        std::string error;
        std::string key;
    };
    // The first case quotes only the word that cannot be read, not the whole answer. The third
    // shows that a blocked set needs an order to go with it, and the last that a JSON list is
    // refused even when its elements are valid process numbers.
    const Refused refused[] = {
        {{{"resposta", "3 x"}}, "\"resposta\": \"x\" não é um processo; " + Forms, "resposta"},
        {{{"resposta", "1"}, {"bloqueados", "2 2"}}, "\"bloqueados\": P2 aparece duas vezes", "bloqueados"},
        {{{"bloqueados", "1"}}, "a chave \"bloqueados\" vai com a chave \"resposta\"", "bloqueados"},
        {{{"resposta", json::array({1, 2})}}, "\"resposta\": deve ser um texto", "resposta"},
    };
    for (const Refused& r : refused) {
        json line = sample;
        line.update(r.extra);
        // The refused line comes first, so the second shows that the batch goes on after a fault.
        const CliRun run = run_cli({"--lote"}, line.dump() + "\n" + sample.dump() + "\n");
        // Unlike a wrong answer, a line that cannot be read changes the status of the whole batch.
        EXPECT_EQ(run.status, 3);
        const auto got = lines_of(run.out);
        ASSERT_EQ(got.size(), 2u);
        // The complete object is compared, so a refused line must not carry parts of a solution as
        // well.
        EXPECT_EQ(json::parse(got[0]), json({{"linha", 1}, {"status", 3}, {"erro", r.error}, {"motivo", "malformado"}, {"chave", r.key}}));
        EXPECT_EQ(json::parse(got[1]).at("status"), 0);
        EXPECT_EQ(run.err, "deadlock-cli: linha 1: " + r.error + "\n");
    }
    // A scenario file is no batch line: it carries no answer.
    json with_answer = sample;
    with_answer["resposta"] = "1 2 3";
    // Outside --lote the key is refused as unknown rather than ignored, so the answer is not
    // silently left unjudged.
    EXPECT_EQ(run_cli({"--json"}, with_answer.dump()).err, "deadlock-cli: chave desconhecida \"resposta\"\n");
}

TEST(Conferir, AsJson) {
    const CliRun wrong = run_cli({"--json", "--conferir", "1 3 2"}, DuasOrdens);
    EXPECT_EQ(wrong.status, 5) << wrong.err;
    const json e = json::parse(wrong.out);
    EXPECT_EQ(e.at("correta"), false);
    EXPECT_EQ(e.at("passo"), 2);
    EXPECT_EQ(e.at("processo"), 3);
    EXPECT_EQ(e.at("motivo"), "passo 2: P3 pede 2 de R2, só há 1 disponível");
    // The same shortage as in the text, as numbers: once P1 has run, R2 has 1 and P3 asks 2.
    EXPECT_EQ(e.at("falta"), json::parse(R"({"recurso": 2, "pede": 2, "disponivel": 1})"));
    EXPECT_EQ(e.at("ordens_validas"), 2);
    // No --bloqueados was given, so that part is left out rather than reported as right or wrong.
    EXPECT_FALSE(e.contains("bloqueados_certos"));
    EXPECT_EQ(e.at("esperado"), json::parse(R"({"ordem": [1, 2, 3], "bloqueados": []})"));
    // The run's own answer is all there, unchanged.
    EXPECT_EQ(e.at("transcricao"), json::parse(run_cli({"--json"}, DuasOrdens).out).at("transcricao"));
    EXPECT_EQ(e.at("ordem"), json::array({1, 2, 3}));
    // P0 is no process: its step is named, a process is not, as in the banker's check.
    const json no_process = json::parse(run_cli({"--json", "--conferir", "0"}, DuasOrdens).out);
    EXPECT_EQ(no_process.at("passo"), 1);
    EXPECT_EQ(no_process.at("processo"), nullptr);

    // An empty --bloqueados is an answer, "none is blocked", and differs from leaving the option
    // out: bloqueados_certos is present below.
    const CliRun right = run_cli({"--json", "--conferir", "2 1 3", "--bloqueados", ""}, DuasOrdens);
    EXPECT_EQ(right.status, 0) << right.err;
    const json c = json::parse(right.out);
    EXPECT_EQ(c.at("correta"), true);
    EXPECT_EQ(c.at("passo"), nullptr);
    EXPECT_EQ(c.at("processo"), nullptr);
    EXPECT_EQ(c.at("motivo"), nullptr);
    EXPECT_EQ(c.at("ordens_validas"), 2);
    EXPECT_EQ(c.at("bloqueados_certos"), true);
    // A right answer drops the keys that explain an error, and a scenario that blocks nobody has
    // no recovery keys, so a reader must test for these keys before using them.
    EXPECT_FALSE(c.contains("esperado"));
    EXPECT_FALSE(c.contains("falta"));
    EXPECT_FALSE(c.contains("recuperacao"));
    EXPECT_FALSE(c.contains("em_deadlock"));
}

TEST(Conferir, TheBlockedSetAndBothConventions) {
    // Right: nothing runs, all three are blocked; a deadlock is not a wrong answer.
    const CliRun right = run_cli({"--conferir", "", "--bloqueados", "3,2,1", TresEmDeadlock});
    // The same scenario without --conferir ends with status 1; with it, the status tells only
    // whether the answer was right.
    EXPECT_EQ(right.status, 0) << right.err;
    EXPECT_EQ(right.out,
              "Resposta correta.\n"
              "O cenário tem 1 ordem válida.\n"
              "Para encerrar o deadlock: encerrar P1 (depois P2 e P3 executam); ou P2 (depois P1 e P3 executam); ou "
              "P3 (depois P2 e P1 executam).\n"
              "Encerrando sempre o bloqueado de maior número: P3.\n");

    // D starts at 2 - 2 = 0. P1 asks 0, runs and returns 2; P2 asks 3 and can never run. The order
    // "1" is therefore right and only the empty blocked set is wrong.
    const CliRun other_one = run_cli({"--json", "--conferir", "1", "--bloqueados", ""}, NadaAlocado);
    EXPECT_EQ(other_one.status, 5) << other_one.err;
    const json o = json::parse(other_one.out);
    EXPECT_EQ(o.at("bloqueados"), json::array({2}));
    // P2 is blocked but holds nothing, so it is not counted as deadlocked. The two lists differ
    // just in such a case, and the reason below spells out which convention is used.
    EXPECT_EQ(o.at("em_deadlock"), json::array());
    // No step of the order is wrong, so passo is null while processo still names the process left
    // out of the blocked set.
    EXPECT_EQ(o.at("passo"), nullptr);
    EXPECT_EQ(o.at("processo"), 2);
    EXPECT_EQ(o.at("bloqueados_certos"), false);
    EXPECT_EQ(o.at("motivo"), "P2 fica bloqueado (a resposta diz: nenhum; P2 não detém nada, e este programa "
                              "conta entre os bloqueados quem não detém nada e não pode executar)");
}

TEST(Recuperacao, JsonGainsItOnlyWhenAProcessIsBlocked) {
    const CliRun run = run_cli({"--json", TresEmDeadlock});
    EXPECT_EQ(run.status, 1) << run.err;
    const json r = json::parse(run.out);
    EXPECT_EQ(r.at("em_deadlock"), json::array({1, 2, 3}));
    // "menores" lists the smallest sets of processes to end, each with the order in which the
    // others then run. "maior_numero" is the result of repeatedly ending the highest-numbered
    // blocked process, here P3 alone.
    EXPECT_EQ(r.at("recuperacao"), json::parse(R"({"menores": [{"encerrar": [1], "ordem": [2, 3]},
        {"encerrar": [2], "ordem": [1, 3]}, {"encerrar": [3], "ordem": [2, 1]}], "maior_numero": [3]})"));
    // A verdict appears only when an answer was given to judge.
    EXPECT_FALSE(r.contains("correta"));

    // Only ending P2 frees what both others wait for.
    const std::string only_p2 = R"({"recursos": 2, "processos": 3, "existentes": ["2", "2"],
        "alocacao": [["1", "0"], ["0", "2"], ["1", "0"]], "requisicoes": [["0", "2"], ["2", "0"], ["0", "2"]]})";
    // D starts at (0, 0). Ending P2 frees two of R2, enough for P1 and then P3. Ending P3 first
    // gives only (1, 0), which helps nobody, so the highest-number rule goes on to end P2 as well:
    // its list is [3, 2], longer than the smallest.
    EXPECT_EQ(json::parse(run_cli({"--json"}, only_p2).out).at("recuperacao"),
              json::parse(R"({"menores": [{"encerrar": [2], "ordem": [1, 3]}], "maior_numero": [3, 2]})"));

    // The batch answers carry it too, line by line.
    const CliRun lote = run_cli(
        {"--lote"}, json::parse(read_file(TresEmDeadlock)).dump() + "\n" + json::parse(read_file(TresProcessos)).dump());
    // The input has no newline after its second scenario; the last line has to be answered all the
    // same.
    const auto lines = lines_of(lote.out);
    ASSERT_EQ(lines.size(), 2u) << lote.err;
    EXPECT_EQ(json::parse(lines[0]).at("recuperacao"), r.at("recuperacao"));
    EXPECT_FALSE(json::parse(lines[1]).contains("recuperacao"));
}

TEST(Conferir, ARefusedScenarioOrAWrongCommandLineKeepsItsStatus) {
    // The scenario is refused before the answer is judged, so the status is 2 and not 5. An
    // allocation of zeros counts as not filled in, even though each cell has text.
    expect_failure({"--conferir", "1 2"}, sample_with(R"({"alocacao": [["0", "0"], ["0", "0"]]})"),
                   {2, "\"alocacao\": Matriz não foi preenchida", "nao_preenchida", "alocacao"});
    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    // A semicolon does not separate processes, so "2;3" is quoted whole as one unknown word. "2
    // p2" is a repetition because both spellings mean P2.
    const Case cases[] = {
        {{"--conferir", "2 x"}, "a opção \"--conferir\": \"x\" não é um processo; " + Forms + " (veja --help)"},
        {{"--conferir", "1", "--bloqueados", "2;3"}, "a opção \"--bloqueados\": \"2;3\" não é um processo; " + Forms + " (veja --help)"},
        {{"--conferir", "1", "--bloqueados", "2 p2"}, "a opção \"--bloqueados\": P2 aparece duas vezes (veja --help)"},
        {{"--conferir"}, "a opção \"--conferir\" precisa de um valor (veja --help)"},
        {{"--bloqueados", "1"}, "--bloqueados só vale com --conferir (veja --help)"},
        {{"--dica"}, "--dica só vale com --conferir (veja --help)"},
        {{"--conferir", "1", "--lote"}, "--conferir não vai com --gerar, --lote, um grafo nem uma exportação (veja --help)"},
        {{"--conferir", "1", "--dot"}, "--conferir não vai com --gerar, --lote, um grafo nem uma exportação (veja --help)"},
    };
    for (const auto& test_case : cases) {
        SCOPED_TRACE(test_case.error);
        expect_failure(test_case.args, read_file(Exemplo), {3, test_case.error, "uso"});
    }
    const CliRun hint_as_json = run_cli({"--conferir", "1", "--dica", "--json", Exemplo});
    EXPECT_EQ(hint_as_json.status, 3);
    // The JSON object holds the full solution, so the combination is refused instead of printing a
    // hint next to the answer it should keep back.
    EXPECT_EQ(hint_as_json.err, "deadlock-cli: --dica não vai com --json, cujo objeto tem a resposta inteira (veja --help)\n");
    // A number past the scenario's processes is a wrong answer, not a wrong command line.
    const CliRun outside = run_cli({"--conferir", "2 7", Exemplo});
    // P2 is right at step 1, so the error is at step 2. How many processes there are is known only
    // from the scenario, which is why 7 cannot be refused while the options are read.
    EXPECT_EQ(outside.status, 5);
    EXPECT_EQ(lines_of(outside.out).front(), "Resposta errada: passo 2: não existe P7 (os processos vão de P1 a P2).");
}

TEST(Conferir, HelpNamesTheOptionsAndTheStatus) {
    const std::string help = run_cli({"--help"}).out;
    // Besides the options, the help has to explain status 5 and the two recovery keys, which a
    // user meets only in the output.
    for (const char* text : {"--conferir ORDEM", "--bloqueados PROCESSOS", "--dica", "5 a resposta dada a --conferir está errada",
                              "recuperacao", "em_deadlock"})
        EXPECT_NE(help.find(text), std::string::npos) << text;
}

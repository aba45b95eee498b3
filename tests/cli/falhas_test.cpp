// deadlock-cli on hostile and odd inputs: every fault named, nothing read
// past its end, no answer lost without saying so.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "exemplo.h"
#include "failure_check.h"
#include "run_cli.h"


namespace {

using nlohmann::json;

// A one-by-one scenario whose existing-resource cell is raw JSON text.
std::string one_by_one(const std::string& existing_one) {
    return R"({"recursos": 1, "processos": 1, "existentes": [)" + existing_one +
           R"(], "alocacao": [["1"]], "requisicoes": [["1"]]})";
}

// Each row of the table goes through expect_failure, which runs the binary without and then with
// --json, so one row pins the status, the message and the object together. A new fault needs only
// a new row.
TEST(Malformado, EachFaultIsNamedAndEndsWithStatusThree) {
    const std::string ObjetoEsperado =
        "o cenário deve ser um objeto JSON com as chaves \"recursos\", \"processos\", \"existentes\", \"alocacao\" e "
        "\"requisicoes\"";
    struct Case {
        // Left empty, the scenario comes from standard input; the reading faults at the end of the
        // table name a path here instead and leave the input empty.
        std::vector<std::string> args;
        // A std::string and not a C string, because some inputs hold a NUL. Those rows give the
        // length explicitly, as in ("\0{}", 3); without it the literal would end at its first NUL.
        std::string input;
        ExpectedFailure failure;
    };
    // An input that stops short is reported one column past its last byte: {"recursos": 2, has 15
    // bytes, so the fault is at column 16. A line break inside a key or path is escaped in the
    // message, which must stay one line, while the key itself is expected raw in the object.
    const Case cases[] = {
        {{}, "", {3, "JSON inválido na linha 1, coluna 1 da entrada: erro de sintaxe ao ler um valor - não se esperava o fim da entrada; esperava-se '[', '{' ou um literal", "malformado"}},
        {{}, R"({"recursos": 2,)", {3, "JSON inválido na linha 1, coluna 16 da entrada: erro de sintaxe ao ler uma chave de objeto - não se esperava o fim da entrada; esperava-se uma cadeia entre aspas", "malformado"}},
        // The whole input is read: a NUL is a fault where it stands.
        {{}, read_file(Exemplo) + std::string("\0{}", 3), {3, "JSON inválido na linha 15, coluna 1 da entrada: byte NUL", "malformado"}},
        {{}, one_by_one(std::string("\"1\0\"", 4)), {3, "JSON inválido na linha 1, coluna 50 da entrada: byte NUL", "malformado"}},
        {{}, "[]", {3, ObjetoEsperado, "malformado"}},
        {{}, sample_with(R"({"requisicoes": null})"), {3, "falta a chave \"requisicoes\"", "malformado", "requisicoes"}},
        {{}, sample_with(R"({"Recursos": 2})"), {3, "chave desconhecida \"Recursos\"", "malformado", "Recursos"}},
        {{}, sample_with(R"({"linha\nnova": 2})"), {3, "chave desconhecida \"linha\\nnova\"", "malformado", "linha\nnova"}},
        {{}, R"({"recursos": 1, "recursos": 1, "processos": 1, "existentes": ["1"], "alocacao": [["1"]], "requisicoes": [["1"]]})",
         {3, "a chave \"recursos\" aparece mais de uma vez", "malformado", "recursos"}},
        {{}, sample_with(R"({"recursos": 7})"), {3, "\"recursos\": deve ser um número inteiro de 1 a 6", "malformado", "recursos"}},
        {{}, sample_with(R"({"recursos": 2.5})"), {3, "\"recursos\": deve ser um número inteiro de 1 a 6", "malformado", "recursos"}},
        {{}, sample_with(R"({"recursos": "2"})"), {3, "\"recursos\": deve ser um número inteiro de 1 a 6", "malformado", "recursos"}},
        {{}, sample_with(R"({"processos": 6})"), {3, "\"processos\": deve ser um número inteiro de 1 a 5", "malformado", "processos"}},
        {{}, sample_with(R"({"titulo": ["x"]})"), {3, "\"titulo\": deve ser um texto", "malformado", "titulo"}},
        {{}, sample_with(R"({"existentes": ["3"]})"), {3, "\"existentes\": deve ter 2 células, tem 1", "malformado", "existentes"}},
        {{}, one_by_one(R"("1", "2")"), {3, "\"existentes\": deve ter 1 célula, tem 2", "malformado", "existentes"}},
        {{}, sample_with(R"({"existentes": ["3", null]})"), {3, "\"existentes\" coluna 2: deve ser um texto ou um número", "malformado", "existentes", 0, 2}},
        {{}, sample_with(R"({"alocacao": {"1": ["1", "0"]}})"), {3, "\"alocacao\": deve ser uma lista de 2 linhas", "malformado", "alocacao"}},
        {{}, sample_with(R"({"alocacao": ["1 0", ["1", "1"]]})"), {3, "\"alocacao\" linha 1: deve ser uma lista de 2 células", "malformado", "alocacao", 1}},
        {{}, sample_with(R"({"alocacao": [["1", "0"], [true, "1"]]})"), {3, "\"alocacao\" linha 2 coluna 1: deve ser um texto ou um número", "malformado", "alocacao", 2, 1}},
        // No box holds a line break or another control character but the tab.
        {{}, sample_with(R"({"alocacao": [["1\n", "0"], ["1", "1"]]})"), {3, "\"alocacao\" linha 1 coluna 1: o texto contém o caractere de controle U+000A", "malformado", "alocacao", 1, 1}},
        {{}, sample_with(R"({"requisicoes": [["2", "2"], ["1", "\r"]]})"), {3, "\"requisicoes\" linha 2 coluna 2: o texto contém o caractere de controle U+000D", "malformado", "requisicoes", 2, 2}},
        {{}, sample_with(R"({"existentes": ["3", "\u001b[31m"]})"), {3, "\"existentes\" coluna 2: o texto contém o caractere de controle U+001B", "malformado", "existentes", 0, 2}},
        // One character more than a box holds.
        {{}, sample_with(R"({"requisicoes": [["2", "2"], [")" + std::string(32768, '1') + R"(", "0"]]})"),
         {3, "\"requisicoes\" linha 2 coluna 1: o texto tem 32768 caracteres, mais que os 32767 que uma caixa comporta", "malformado", "requisicoes", 2, 1}},
        // Invalid UTF-8 in a cell names the cell.
        {{}, one_by_one("\"\xff\""), {3, "\"existentes\" coluna 1: JSON inválido na linha 1, coluna 49 da entrada: erro de sintaxe ao ler um valor - cadeia inválida: byte UTF-8 malformado", "malformado", "existentes", 0, 1}},
        {{}, one_by_one("\"\xed\xa0\x80\""), {3, "\"existentes\" coluna 1: JSON inválido na linha 1, coluna 50 da entrada: erro de sintaxe ao ler um valor - cadeia inválida: byte UTF-8 malformado", "malformado", "existentes", 0, 1}},
        // Reading.
        {{"/nonexistent/cenario.json"}, "", {3, "não foi possível abrir \"/nonexistent/cenario.json\": arquivo ou pasta inexistente", "leitura"}},
        {{"/nonexistent/linha\nnova"}, "", {3, "não foi possível abrir \"/nonexistent/linha\\nnova\": arquivo ou pasta inexistente", "leitura"}},
        {{EXEMPLOS}, "", {3, "não foi possível ler \"" EXEMPLOS "\": é uma pasta", "leitura"}},
    };
    for (const auto& test_case : cases) {
        // The rows share the same assertion lines, so the expected message is what tells which row
        // failed.
        SCOPED_TRACE(test_case.failure.error);
        expect_failure(test_case.args, test_case.input, test_case.failure);
    }
}

TEST(Malformado, AClosedStandardInputIsAReadError) {
    // The script closes descriptor 0 before exec, and exec puts the binary in the shell's place,
    // so the status seen is the binary's own.
    const CliRun run = run_cli_in_shell(R"(exec "$0" "$@" <&-)", {"--json"});
    EXPECT_EQ(run.status, 3);
    EXPECT_EQ(run.err, "deadlock-cli: não foi possível ler a entrada padrão: descritor de arquivo inválido\n");
    EXPECT_EQ(json::parse(run.out).at("motivo"), "leitura");
    // A batch says at which line the reading failed.
    const CliRun lote = run_cli_in_shell(R"(exec "$0" "$@" <&-)", {"--lote"});
    // Unlike a bad scenario inside a batch, which leaves the exit status 0, a failed read ends the
    // batch itself with 3.
    EXPECT_EQ(lote.status, 3);
    EXPECT_EQ(lote.err, "deadlock-cli: linha 1: não foi possível ler a entrada padrão: descritor de arquivo inválido\n");
    // The batch writes its object without being given --json.
    EXPECT_EQ(json::parse(lote.out).at("motivo"), "leitura");
}

// ulimit -v counts in KiB, so 262144 is 256 MiB. The && keeps the binary from running without the
// limit if setting it fails.
TEST(Malformado, EndlessInputIsRefusedAtItsLimit) {
#ifdef UNDER_ASAN
    GTEST_SKIP() << "AddressSanitizer cannot start under a limit of virtual memory";
#else
    // Under 256 MiB of address space an input read whole would fail; the
    // limit of 16 MiB is found first. timeout only guards against a hang.
    const CliRun run = run_cli_in_shell(R"(ulimit -v 262144 && exec timeout 20 "$0" --json < /dev/zero)");
    // A hang would show here as 124, the status timeout gives when it has to stop the command.
    EXPECT_EQ(run.status, 3);
    // The input is all NUL bytes, yet the size is what gets reported, not the "byte NUL" fault of
    // the table above.
    EXPECT_EQ(run.err, "deadlock-cli: a entrada padrão passa de 16 MiB, o máximo que um cenário pode ter\n");
    // Compared as raw text and not parsed, which also pins the order of the keys and the single
    // closing line break.
    EXPECT_EQ(run.out, R"({"erro":"a entrada padrão passa de 16 MiB, o máximo que um cenário pode ter","motivo":"malformado"})"
                       "\n");
#endif
}

// Both values exceed the largest double, about 1.8e308, so a reader that went through double would
// lose the digits. The same cell is sent bare and quoted, and the two answers must match byte for
// byte.
TEST(Numero, BeyondTheDoubleRangeAnswersAsTheSameDigitsInAString) {
    struct Pair {
        std::string number;
        // The exit status of a single run; a batch carries it inside the answer line instead.
        int status;
    };
    // 1e400 reads as 1 (a box stops at the "e"), so D = 0 and the request of 1
    // waits; the 401 digits leave the 16-bit range in the first step.
    const Pair pairs[] = {{"1e400", 1}, {"1" + std::string(400, '0'), 2}};
    for (const auto& pair_value : pairs) {
        SCOPED_TRACE(pair_value.number);
        // Copying each literal into a std::string makes the == tests below compare text, not
        // pointers.
        for (const std::string option : {"--json", "--lote"}) {
            const CliRun as_number = run_cli({option}, one_by_one(pair_value.number));
            const CliRun as_plain_text = run_cli({option}, one_by_one("\"" + pair_value.number + "\""));
            // The batch exits with 0 although its one scenario ended in 1 or 2.
            EXPECT_EQ(as_number.status, option == "--lote" ? 0 : pair_value.status) << as_number.err;
            EXPECT_EQ(as_number.out, as_plain_text.out);
            EXPECT_EQ(as_number.err, as_plain_text.err);
            if (option == "--lote") {
                EXPECT_EQ(json::parse(as_number.out).at("status"), pair_value.status);
            }
        }
    }
}

// Eight command lines against three broken outputs give 24 runs, and each must end in 4, whatever
// status its answer would have had.
TEST(Saida, ALostAnswerIsNeverSuccess) {
    // No entry may be empty, since the trace below calls front() on it.
    const std::vector<std::vector<std::string>> command_lines = {
        {Exemplo},          {"--json", Exemplo}, {"--dot", Exemplo},          {"--help"},
        {"--version"},      {"--lote", Exemplo}, {"--gerar", "3", "--semente", "1"},
        {"--json", "--bogus"},  // even the answer to a wrong command line
    };
    const struct {
        // The first two scripts exec the binary. The third must outlive it to delete the temporary
        // file, so it saves the status in s before rm overwrites $?.
        const char* script;
        const char* error;
    } outputs[] = {
        {R"(exec "$0" "$@" > /dev/full)", "não há espaço no dispositivo"},
        {R"(exec "$0" "$@" >&-)", "descritor de arquivo inválido"},
        // A file-size limit: told, not a death by SIGXFSZ.
        {R"(f=$(mktemp) && ulimit -f 0 && "$0" "$@" > "$f"; s=$?; rm -f "$f"; exit $s)", "arquivo grande demais"},
    };
    for (const auto& output : outputs) {
        for (const auto& args : command_lines) {
            SCOPED_TRACE(std::string(output.script) + " " + args.front());
            const CliRun run = run_cli_in_shell(output.script, args);
            EXPECT_EQ(run.status, 4);
            // Only the end of standard error is compared, as a usage fault may come before this
            // line. std::min stops the unsigned subtraction from wrapping when the output is
            // shorter than the line; the whole output is then compared and the check fails
            // cleanly.
            const std::string line = std::string("deadlock-cli: não foi possível escrever na saída padrão: ") + output.error + "\n";
            // The wrong command line says its own fault first.
            EXPECT_EQ(run.err.substr(run.err.size() - std::min(run.err.size(), line.size())), line) << run.err;
        }
    }
}

}  // namespace

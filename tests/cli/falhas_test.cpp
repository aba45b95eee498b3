// deadlock-cli on hostile and odd inputs: every fault named, nothing read
// past its end, no answer lost without saying so.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "exemplo.h"
#include "failure_check.h"
#include "run_cli.h"

// AddressSanitizer reserves more address space than any limit allows.
#if defined(__SANITIZE_ADDRESS__)
#define UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define UNDER_ASAN 1
#endif
#endif

namespace {

using nlohmann::json;

// A one-by-one scenario whose existing-resource cell is raw JSON text.
std::string um_por_um(const std::string& existente) {
    return R"({"recursos": 1, "processos": 1, "existentes": [)" + existente +
           R"(], "alocacao": [["1"]], "requisicoes": [["1"]]})";
}

TEST(Malformado, EachFaultIsNamedAndEndsWithStatusThree) {
    const std::string ObjetoEsperado =
        "expected a JSON object with the keys \"recursos\", \"processos\", \"existentes\", \"alocacao\" and "
        "\"requisicoes\"";
    struct Caso {
        std::vector<std::string> args;
        std::string entrada;
        Falha falha;
    };
    const Caso casos[] = {
        {{}, "", {3, "invalid JSON: parse error at line 1, column 1: syntax error while parsing value - unexpected end of input; expected '[', '{', or a literal", "malformado"}},
        {{}, R"({"recursos": 2,)", {3, "invalid JSON: parse error at line 1, column 16: syntax error while parsing object key - unexpected end of input; expected string literal", "malformado"}},
        // The whole input is read: a NUL is a fault where it stands.
        {{}, read_file(Exemplo) + std::string("\0{}", 3), {3, "invalid JSON: NUL byte at line 15, column 1", "malformado"}},
        {{}, um_por_um(std::string("\"1\0\"", 4)), {3, "invalid JSON: NUL byte at line 1, column 50", "malformado"}},
        {{}, "[]", {3, ObjetoEsperado, "malformado"}},
        {{}, exemplo_com(R"({"requisicoes": null})"), {3, "missing key \"requisicoes\"", "malformado", "requisicoes"}},
        {{}, exemplo_com(R"({"Recursos": 2})"), {3, "unknown key \"Recursos\"", "malformado", "Recursos"}},
        {{}, exemplo_com(R"({"linha\nnova": 2})"), {3, "unknown key \"linha\\nnova\"", "malformado", "linha\nnova"}},
        {{}, R"({"recursos": 1, "recursos": 1, "processos": 1, "existentes": ["1"], "alocacao": [["1"]], "requisicoes": [["1"]]})",
         {3, "key \"recursos\" appears more than once", "malformado", "recursos"}},
        {{}, exemplo_com(R"({"recursos": 7})"), {3, "\"recursos\": expected a whole number from 1 to 6", "malformado", "recursos"}},
        {{}, exemplo_com(R"({"recursos": 2.5})"), {3, "\"recursos\": expected a whole number from 1 to 6", "malformado", "recursos"}},
        {{}, exemplo_com(R"({"recursos": "2"})"), {3, "\"recursos\": expected a whole number from 1 to 6", "malformado", "recursos"}},
        {{}, exemplo_com(R"({"processos": 6})"), {3, "\"processos\": expected a whole number from 1 to 5", "malformado", "processos"}},
        {{}, exemplo_com(R"({"titulo": ["x"]})"), {3, "\"titulo\": expected a string", "malformado", "titulo"}},
        {{}, exemplo_com(R"({"existentes": ["3"]})"), {3, "\"existentes\": expected 2 cells, found 1", "malformado", "existentes"}},
        {{}, um_por_um(R"("1", "2")"), {3, "\"existentes\": expected 1 cell, found 2", "malformado", "existentes"}},
        {{}, exemplo_com(R"({"existentes": ["3", null]})"), {3, "\"existentes\" column 2: expected a string or a number", "malformado", "existentes", 0, 2}},
        {{}, exemplo_com(R"({"alocacao": {"1": ["1", "0"]}})"), {3, "\"alocacao\": expected an array of 2 rows", "malformado", "alocacao"}},
        {{}, exemplo_com(R"({"alocacao": ["1 0", ["1", "1"]]})"), {3, "\"alocacao\" row 1: expected an array of 2 cells", "malformado", "alocacao", 1}},
        {{}, exemplo_com(R"({"alocacao": [["1", "0"], [true, "1"]]})"), {3, "\"alocacao\" row 2 column 1: expected a string or a number", "malformado", "alocacao", 2, 1}},
        // No box holds a line break or another control character but the tab.
        {{}, exemplo_com(R"({"alocacao": [["1\n", "0"], ["1", "1"]]})"), {3, "\"alocacao\" row 1 column 1: the text holds the control character U+000A", "malformado", "alocacao", 1, 1}},
        {{}, exemplo_com(R"({"requisicoes": [["2", "2"], ["1", "\r"]]})"), {3, "\"requisicoes\" row 2 column 2: the text holds the control character U+000D", "malformado", "requisicoes", 2, 2}},
        {{}, exemplo_com(R"({"existentes": ["3", "\u001b[31m"]})"), {3, "\"existentes\" column 2: the text holds the control character U+001B", "malformado", "existentes", 0, 2}},
        // One character more than a box holds.
        {{}, exemplo_com(R"({"requisicoes": [["2", "2"], [")" + std::string(32768, '1') + R"(", "0"]]})"),
         {3, "\"requisicoes\" row 2 column 1: the text is 32768 characters long, more than the 32767 a box holds", "malformado", "requisicoes", 2, 1}},
        // Invalid UTF-8 in a cell names the cell.
        {{}, um_por_um("\"\xff\""), {3, "\"existentes\" column 1: invalid JSON: parse error at line 1, column 49: syntax error while parsing value - invalid string: ill-formed UTF-8 byte", "malformado", "existentes", 0, 1}},
        {{}, um_por_um("\"\xed\xa0\x80\""), {3, "\"existentes\" column 1: invalid JSON: parse error at line 1, column 50: syntax error while parsing value - invalid string: ill-formed UTF-8 byte", "malformado", "existentes", 0, 1}},
        // Reading.
        {{"/nonexistent/cenario.json"}, "", {3, "cannot open \"/nonexistent/cenario.json\": No such file or directory", "leitura"}},
        {{"/nonexistent/linha\nnova"}, "", {3, "cannot open \"/nonexistent/linha\\nnova\": No such file or directory", "leitura"}},
        {{EXEMPLOS}, "", {3, "cannot read \"" EXEMPLOS "\": Is a directory", "leitura"}},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.falha.erro);
        expect_failure(caso.args, caso.entrada, caso.falha);
    }
}

TEST(Malformado, AClosedStandardInputIsAReadError) {
    const CliRun run = run_cli_in_shell(R"(exec "$0" "$@" <&-)", {"--json"});
    EXPECT_EQ(run.status, 3);
    EXPECT_EQ(run.err, "deadlock-cli: cannot read standard input: Bad file descriptor\n");
    EXPECT_EQ(json::parse(run.out).at("motivo"), "leitura");
    // A batch says at which line the reading failed.
    const CliRun lote = run_cli_in_shell(R"(exec "$0" "$@" <&-)", {"--lote"});
    EXPECT_EQ(lote.status, 3);
    EXPECT_EQ(lote.err, "deadlock-cli: line 1: cannot read standard input: Bad file descriptor\n");
    EXPECT_EQ(json::parse(lote.out).at("motivo"), "leitura");
}

TEST(Malformado, EndlessInputIsRefusedAtItsLimit) {
#ifdef UNDER_ASAN
    GTEST_SKIP() << "AddressSanitizer cannot start under a limit of virtual memory";
#else
    // Under 256 MiB of address space an input read whole would fail; the
    // limit of 16 MiB is found first. timeout only guards against a hang.
    const CliRun run = run_cli_in_shell(R"(ulimit -v 262144 && exec timeout 20 "$0" --json < /dev/zero)");
    EXPECT_EQ(run.status, 3);
    EXPECT_EQ(run.err, "deadlock-cli: standard input is larger than 16 MiB, the most a scenario may take\n");
    EXPECT_EQ(run.out, R"({"erro":"standard input is larger than 16 MiB, the most a scenario may take","motivo":"malformado"})"
                       "\n");
#endif
}

TEST(Numero, BeyondTheDoubleRangeAnswersAsTheSameDigitsInAString) {
    struct Par {
        std::string numero;
        int status;
    };
    // 1e400 reads as 1 (a box stops at the "e"), so D = 0 and the request of 1
    // waits; the 401 digits leave the 16-bit range in the first step.
    const Par pares[] = {{"1e400", 1}, {"1" + std::string(400, '0'), 2}};
    for (const auto& par : pares) {
        SCOPED_TRACE(par.numero);
        for (const std::string opcao : {"--json", "--lote"}) {
            const CliRun como_numero = run_cli({opcao}, um_por_um(par.numero));
            const CliRun como_texto = run_cli({opcao}, um_por_um("\"" + par.numero + "\""));
            EXPECT_EQ(como_numero.status, opcao == "--lote" ? 0 : par.status) << como_numero.err;
            EXPECT_EQ(como_numero.out, como_texto.out);
            EXPECT_EQ(como_numero.err, como_texto.err);
            if (opcao == "--lote") {
                EXPECT_EQ(json::parse(como_numero.out).at("status"), par.status);
            }
        }
    }
}

TEST(Saida, ALostAnswerIsNeverSuccess) {
    const std::vector<std::vector<std::string>> command_lines = {
        {Exemplo},          {"--json", Exemplo}, {"--dot", Exemplo},          {"--help"},
        {"--version"},      {"--lote", Exemplo}, {"--gerar", "3", "--semente", "1"},
        {"--json", "--bogus"},  // even the answer to a wrong command line
    };
    const struct {
        const char* script;
        const char* erro;
    } saidas[] = {
        {R"(exec "$0" "$@" > /dev/full)", "No space left on device"},
        {R"(exec "$0" "$@" >&-)", "Bad file descriptor"},
    };
    for (const auto& saida : saidas) {
        for (const auto& args : command_lines) {
            SCOPED_TRACE(std::string(saida.script) + " " + args.front());
            const CliRun run = run_cli_in_shell(saida.script, args);
            EXPECT_EQ(run.status, 4);
            const std::string linha = std::string("deadlock-cli: cannot write standard output: ") + saida.erro + "\n";
            // The wrong command line says its own fault first.
            EXPECT_EQ(run.err.substr(run.err.size() - std::min(run.err.size(), linha.size())), linha) << run.err;
        }
    }
}

}  // namespace

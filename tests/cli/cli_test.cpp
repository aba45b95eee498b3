// deadlock-cli as a user runs it: the real binary, its outputs and exit status.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "run_cli.h"

namespace {

using nlohmann::json;

const std::string Exemplo = DADOS_CLI "/exemplo_resolvido.json";

std::string read_file(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The worked example with some keys replaced (or removed by null), given as JSON text.
std::string exemplo_com(const std::string& patch) {
    json cenario = json::parse(read_file(Exemplo));
    cenario.merge_patch(json::parse(patch));
    return cenario.dump();
}

// The worked example with the first allocation row given as raw JSON cells,
// so that number literals reach the program exactly as written.
std::string exemplo_com_alocacao(const std::string& c11, const std::string& c12) {
    return R"({"recursos": 2, "processos": 2, "existentes": ["3", "2"], "alocacao": [[)" + c11 + ", " + c12 +
           R"(], ["1", "1"]], "requisicoes": [["2", "2"], ["1", "0"]]})";
}

// A one-by-one scenario whose existing-resource cell is raw JSON text.
std::string um_por_um(const std::string& existente) {
    return R"({"recursos": 1, "processos": 1, "existentes": [)" + existente +
           R"(], "alocacao": [["1"]], "requisicoes": [["1"]]})";
}

// A refusal or a fault: one line on standard error, nothing on standard output.
void expect_one_error_line(const CliRun& run, const std::string& fragment) {
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err.rfind("deadlock-cli: ", 0), 0u) << run.err;
    EXPECT_NE(run.err.find(fragment), std::string::npos) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_EQ(run.err.back(), '\n');
}

TEST(ExemploResolvido, FromAFilePrintsTheWholeTranscript) {
    const CliRun run = run_cli({Exemplo});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, read_file(TRANSCRICAO));
}

TEST(ExemploResolvido, AsJsonFromStandardInput) {
    const std::vector<std::vector<std::string>> command_lines = {{"--json"}, {"--json", "-"}, {"-", "--json"}};
    for (const auto& args : command_lines) {
        SCOPED_TRACE(args.back());
        const CliRun run = run_cli(args, read_file(Exemplo));
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 1) << "one object on one line";
        const json resultado = json::parse(run.out);
        EXPECT_EQ(resultado.size(), 6u);
        EXPECT_EQ(resultado.at("rotulo"), "D = (  1   1   )");
        EXPECT_EQ(resultado.at("transcricao"), lines_of(read_file(TRANSCRICAO)));
        EXPECT_EQ(resultado.at("deadlock"), false);
        EXPECT_EQ(resultado.at("ordem"), json::array({2, 1}));
        EXPECT_EQ(resultado.at("bloqueados"), json::array());
        EXPECT_EQ(resultado.at("disponivel"), json::array({3, 2}));
    }
}

TEST(Desfecho, DeadlockAfterOneProcessRanEndsWithStatusOne) {
    // D = (0): process 2 asks nothing and finishes; 1 and 3 wait for ever.
    const std::string cenario = R"({"recursos": 1, "processos": 3, "existentes": ["2"],
        "alocacao": [["1"], ["0"], ["1"]], "requisicoes": [["1"], ["0"], ["1"]]})";

    const CliRun texto = run_cli({}, cenario);
    EXPECT_EQ(texto.status, 1) << texto.err;
    const auto linhas = lines_of(texto.out);
    ASSERT_GE(linhas.size(), 3u);
    EXPECT_EQ(linhas[linhas.size() - 2], "#     PROCESSO INTERROMPIDO      #");

    const CliRun run = run_cli({"--json"}, cenario);
    EXPECT_EQ(run.status, 1) << run.err;
    const json resultado = json::parse(run.out);
    EXPECT_EQ(resultado.at("transcricao"), linhas);
    EXPECT_EQ(resultado.at("deadlock"), true);
    EXPECT_EQ(resultado.at("ordem"), json::array({2}));
    EXPECT_EQ(resultado.at("bloqueados"), json::array({1, 3}));
    EXPECT_EQ(resultado.at("disponivel"), json::array({0}));
}

TEST(Recusa, TheWindowsRefusalsEndWithStatusTwo) {
    const std::string NaoPreenchida = "Matriz não foi preenchida\n";
    const std::string ForaDoLimite = "Valor fora do limite permitido (-32768 a 32767)\n";
    struct Caso {
        std::string cenario;
        std::string erro;
    };
    const Caso casos[] = {
        // Both grids empty: the allocation step comes first.
        {exemplo_com(R"({"alocacao": [["", "0"], ["", ""]], "requisicoes": [["", ""], ["", ""]]})"),
         "deadlock-cli: \"alocacao\": " + NaoPreenchida},
        {exemplo_com(R"({"requisicoes": [["3", "0"], ["-3", "nada"]]})"), "deadlock-cli: \"requisicoes\": " + NaoPreenchida},
        {exemplo_com(R"({"existentes": [")" + std::string(5000, '9') + R"(", "2"]})"),
         "deadlock-cli: \"existentes\": " + ForaDoLimite},
        {exemplo_com_alocacao("123456789012345678901234567890", "0"), "deadlock-cli: \"alocacao\": " + ForaDoLimite},
        // D(1) = -32768 - 2.
        {exemplo_com(R"({"existentes": ["-32768", "2"]})"), "deadlock-cli: \"alocacao\": " + ForaDoLimite},
        // D(1) = 32765, and process 1 asks -5: granting it would leave the range.
        {exemplo_com(R"({"existentes": ["32767", "2"], "requisicoes": [["-5", "0"], ["1", "0"]]})"),
         "deadlock-cli: " + ForaDoLimite},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.erro);
        const CliRun run = run_cli({"--json"}, caso.cenario);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, caso.erro);
    }
}

TEST(Malformado, EachFaultIsNamedAndEndsWithStatusThree) {
    struct Caso {
        std::vector<std::string> args;
        std::string entrada;
        std::string erro;  // part of the one line on standard error
    };
    const Caso casos[] = {
        {{}, "", "invalid JSON: parse error at line 1, column 1"},
        {{}, R"({"recursos": 2,)", "invalid JSON: parse error at line 1, column 16"},
        {{}, um_por_um("\"\xff\""), "ill-formed UTF-8"},
        {{}, um_por_um("\"\xed\xa0\x80\""), "ill-formed UTF-8"},  // a surrogate written out in UTF-8
        {{}, um_por_um(R"("\ud800")"), "surrogate"},
        {{}, "[]", "expected a JSON object"},
        {{}, exemplo_com(R"({"requisicoes": null})"), "missing key \"requisicoes\""},
        {{}, exemplo_com(R"({"Recursos": 2})"), "unknown key \"Recursos\""},
        {{}, exemplo_com(R"({"linha\nnova": 2})"), "unknown key \"linha\\nnova\""},
        {{}, R"({"recursos": 1, "recursos": 1, "processos": 1, "existentes": ["1"], "alocacao": [["1"]],
                 "requisicoes": [["1"]]})",
         "key \"recursos\" appears more than once"},
        {{}, exemplo_com(R"({"recursos": 7})"), "\"recursos\": expected a whole number from 1 to 6"},
        {{}, exemplo_com(R"({"recursos": 0})"), "\"recursos\": expected a whole number from 1 to 6"},
        {{}, exemplo_com(R"({"recursos": -1})"), "\"recursos\": expected a whole number from 1 to 6"},
        {{}, exemplo_com(R"({"recursos": "2"})"), "\"recursos\": expected a whole number from 1 to 6"},
        {{}, exemplo_com(R"({"processos": 6})"), "\"processos\": expected a whole number from 1 to 5"},
        {{}, exemplo_com(R"({"existentes": ["3"]})"), "\"existentes\": expected 2 cells, found 1"},
        {{}, exemplo_com(R"({"existentes": "3 2"})"), "\"existentes\": expected an array of 2 cells"},
        {{}, um_por_um(R"("1", "2")"), "\"existentes\": expected 1 cell, found 2"},
        {{}, exemplo_com(R"({"existentes": ["3", null]})"), "\"existentes\" column 2: expected a string or a number"},
        {{}, exemplo_com(R"({"alocacao": [["1", "0"], ["1", "1"], ["0", "0"]]})"),
         "\"alocacao\": expected 2 rows, found 3"},
        {{}, exemplo_com(R"({"alocacao": {"1": ["1", "0"]}})"), "\"alocacao\": expected an array of 2 rows"},
        {{}, exemplo_com(R"({"alocacao": ["1 0", ["1", "1"]]})"), "\"alocacao\" row 1: expected an array of 2 cells"},
        {{}, exemplo_com(R"({"requisicoes": [["2", "2"], ["1", "0", "0"]]})"),
         "\"requisicoes\" row 2: expected 2 cells, found 3"},
        {{}, exemplo_com(R"({"alocacao": [["1", "0"], [true, "1"]]})"),
         "\"alocacao\" row 2 column 1: expected a string or a number"},
        {{}, exemplo_com(R"({"requisicoes": [["2", []], ["1", "0"]]})"),
         "\"requisicoes\" row 1 column 2: expected a string or a number"},
        {{}, exemplo_com(R"({"requisicoes": [["2", "2"], ["1", {"x": 0}]]})"),
         "\"requisicoes\" row 2 column 2: expected a string or a number"},
        // No box can hold a control character other than the tab.
        {{}, exemplo_com_alocacao(R"("1\u0001")", "0"), "\"alocacao\" row 1 column 1: the text holds the control character U+0001"},
        {{}, exemplo_com_alocacao(R"("1\u0000x")", "0"), "\"alocacao\" row 1 column 1: the text holds the control character U+0000"},
        {{}, exemplo_com_alocacao(R"("\t1\n")", "0"), "\"alocacao\" row 1 column 1: the text holds the control character U+000A"},
        {{"--bogus"}, read_file(Exemplo), "unknown option \"--bogus\""},
        {{Exemplo, Exemplo}, "", "more than one input file"},
        {{"/nonexistent/cenario.json"}, "", "cannot open \"/nonexistent/cenario.json\""},
        {{DADOS_CLI}, "", "cannot read \"" DADOS_CLI "\""},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.erro);
        const CliRun run = run_cli(caso.args, caso.entrada);
        EXPECT_EQ(run.status, 3);
        expect_one_error_line(run, caso.erro);
    }
}

TEST(Celula, LongAndOddTextsAreListedAsTyped) {
    // Each of these reads as 1, so the run is the worked example's; only the
    // listings of the first allocation row show the text.
    const std::string celulas[] = {
        std::string(5000, '0') + "1",
        "1." + std::string(5000, '0'),
        "\t1\t",
        "1 漢字 ١٢٣ 🙂",
    };
    for (const auto& celula : celulas) {
        SCOPED_TRACE(json(celula).dump());
        const std::string cenario = exemplo_com_alocacao(json(celula).dump(), "\"0\"");
        const std::string linha = "C = (" + celula + "   0   )";

        const CliRun texto = run_cli({}, cenario);
        EXPECT_EQ(texto.status, 0) << texto.err;
        EXPECT_NE(texto.out.find("\n" + linha + "\n"), std::string::npos);

        const CliRun run = run_cli({"--json"}, cenario);
        ASSERT_EQ(run.status, 0) << run.err;
        const json resultado = json::parse(run.out);
        EXPECT_EQ(resultado.at("transcricao").at(6), linha);
        EXPECT_EQ(resultado.at("ordem"), json::array({2, 1}));
        EXPECT_EQ(resultado.at("disponivel"), json::array({3, 2}));
    }
}

TEST(Celula, ANumberIsListedAsItWasWritten) {
    struct Caso {
        std::string c11, c12;  // as written in the file
        std::string linha;     // the first allocation row as listed
    };
    // Each text reads as 1 and 0 as a box reads it (up to the first character
    // that does not continue a plain decimal), so the run is the worked
    // example's: D ends at (3, 2).
    const Caso casos[] = {
        {"1", "0", "C = (1   0   )"},
        {"1.0", "-0", "C = (1.0   -0   )"},
        {"1E2", "-0.0", "C = (1E2   -0.0   )"},
        {"1.000", "0e5", "C = (1.000   0e5   )"},
        {"1e400", "-0E-400", "C = (1e400   -0E-400   )"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.linha);
        const CliRun run = run_cli({"--json"}, exemplo_com_alocacao(caso.c11, caso.c12));
        ASSERT_EQ(run.status, 0) << run.err;
        const json resultado = json::parse(run.out);
        EXPECT_EQ(resultado.at("transcricao").at(6), caso.linha);
        EXPECT_EQ(resultado.at("disponivel"), json::array({3, 2}));
    }
}

TEST(LinhaDeComando, HelpAndVersion) {
    const CliRun versao = run_cli({"--version"});
    EXPECT_EQ(versao.status, 0);
    EXPECT_EQ(versao.out, "deadlock-cli " PROJECT_VERSION "\n");

    const CliRun ajuda = run_cli({"--help"});
    EXPECT_EQ(ajuda.status, 0);
    EXPECT_EQ(ajuda.out.rfind("Usage: deadlock-cli [--json] [FILE|-]\n", 0), 0u) << ajuda.out;
    EXPECT_EQ(ajuda.err, "");
}

}  // namespace

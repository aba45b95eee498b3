// deadlock-cli as a user runs it: the real binary, its outputs and exit status.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "exemplo.h"
#include "failure_check.h"
#include "run_cli.h"

namespace {

using nlohmann::json;

// The worked example with the first allocation row given as raw JSON cells,
// so that number literals reach the program exactly as written.
std::string exemplo_com_alocacao(const std::string& c11, const std::string& c12) {
    return R"({"recursos": 2, "processos": 2, "existentes": ["3", "2"], "alocacao": [[)" + c11 + ", " + c12 +
           R"(], ["1", "1"]], "requisicoes": [["2", "2"], ["1", "0"]]})";
}

TEST(ExemploResolvido, FromAFilePrintsTheWholeTranscript) {
    const CliRun run = run_cli({Exemplo});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, read_file(TRANSCRICAO));
}

TEST(ExemploResolvido, AsJsonFromStandardInput) {
    const std::vector<std::vector<std::string>> command_lines = {{"--json"}, {"--json", "-"}, {"-", "--json"},
                                                                 {"--json", "--", "-"}};
    for (const auto& args : command_lines) {
        SCOPED_TRACE(args.back());
        const CliRun run = run_cli(args, read_file(Exemplo));
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 1) << "one object on one line";
        const json resultado = json::parse(run.out);
        EXPECT_EQ(resultado.size(), 7u);
        EXPECT_EQ(resultado.at("rotulo"), "D = (  1   1   )");
        EXPECT_EQ(resultado.at("transcricao"), lines_of(read_file(TRANSCRICAO)));
        EXPECT_EQ(resultado.at("deadlock"), false);
        EXPECT_EQ(resultado.at("ordem"), json::array({2, 1}));
        EXPECT_EQ(resultado.at("bloqueados"), json::array());
        EXPECT_EQ(resultado.at("disponivel"), json::array({3, 2}));
        EXPECT_EQ(resultado.at("faltas"), json::array());
    }
}

TEST(ExemploResolvido, WholeNumbersWrittenAsFractionsAreWhole) {
    const CliRun run = run_cli({}, exemplo_com(R"({"recursos": 2.0, "processos": 20e-1})"));
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, read_file(TRANSCRICAO));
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
    const std::string NaoPreenchida = "Matriz não foi preenchida";
    const std::string ForaDoLimite = "Valor fora do limite permitido (-32768 a 32767)";
    struct Caso {
        std::string cenario;
        Falha falha;
    };
    const Caso casos[] = {
        // Both grids empty: the allocation step comes first.
        {exemplo_com(R"({"alocacao": [["", "0"], ["", ""]], "requisicoes": [["", ""], ["", ""]]})"),
         {2, "\"alocacao\": " + NaoPreenchida, "nao_preenchida", "alocacao"}},
        {exemplo_com(R"({"requisicoes": [["3", "0"], ["-3", "nada"]]})"),
         {2, "\"requisicoes\": " + NaoPreenchida, "nao_preenchida", "requisicoes", 0, 0, "D = (  1   1   )"}},
        {exemplo_com(R"({"existentes": [")" + std::string(5000, '9') + R"(", "2"]})"),
         {2, "\"existentes\": " + ForaDoLimite, "fora_do_limite", "existentes"}},
        {exemplo_com_alocacao("123456789012345678901234567890", "0"),
         {2, "\"alocacao\": " + ForaDoLimite, "fora_do_limite", "alocacao"}},
        // D(1) = -32768 - 2.
        {exemplo_com(R"({"existentes": ["-32768", "2"]})"), {2, "\"alocacao\": " + ForaDoLimite, "fora_do_limite", "alocacao"}},
        {exemplo_com(R"({"requisicoes": [["2", "99999"], ["1", "0"]]})"),
         {2, "\"requisicoes\": " + ForaDoLimite, "fora_do_limite", "requisicoes", 0, 0, "D = (  1   1   )"}},
        // D(1) = 32765, and process 1 asks -5: granting it would leave the range.
        {exemplo_com(R"({"existentes": ["32767", "2"], "requisicoes": [["-5", "0"], ["1", "0"]]})"),
         {2, ForaDoLimite, "fora_do_limite", "", 0, 0, "D = (  32765   1   )"}},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.falha.erro);
        expect_failure({}, caso.cenario, caso.falha);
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
        "1" + std::string(32766, 'x'),  // the longest text a box holds
    };
    for (const auto& celula : celulas) {
        SCOPED_TRACE(json(celula).dump().substr(0, 40));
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

TEST(Celula, NumbersBeyondEveryRangeAreListedToo) {
    // The two huge allocations cancel out in the column sum; process 3 runs,
    // and the listings after it show every number as written.
    const std::string cenario = R"({"recursos": 3, "processos": 3, "existentes": [5, 5, 5],
        "alocacao": [[123456789012345678901, 0, 0], [-123456789012345678901, 0, 0], [1, 0, 0]],
        "requisicoes": [[9, 1.50, 1E2], [9, 0, 0], [1, 0, 0]]})";
    const CliRun run = run_cli({}, cenario);
    EXPECT_EQ(run.status, 1) << run.err;
    const auto linhas = lines_of(run.out);
    for (const std::string linha : {"C = (123456789012345678901   0   0   )",
                                    "      (-123456789012345678901   0   0   )", "R = (9   1.50   1E2   )"})
        EXPECT_NE(std::find(linhas.begin(), linhas.end(), linha), linhas.end()) << linha << "\n" << run.out;
}

TEST(LinhaDeComando, HelpAndVersion) {
    const CliRun versao = run_cli({"--version"});
    EXPECT_EQ(versao.status, 0);
    EXPECT_EQ(versao.out, "deadlock-cli " PROJECT_VERSION "\n");
    EXPECT_EQ(versao.err, "");

    const CliRun ajuda = run_cli({"--help"});
    EXPECT_EQ(ajuda.status, 0);
    EXPECT_EQ(ajuda.out.rfind("Usage: deadlock-cli [--json | --dot | --svg] [--passo K] [--] [FILE|-]\n", 0), 0u)
        << ajuda.out;
    EXPECT_EQ(ajuda.err, "");
    // Every option the program takes is in the help.
    for (const char* option : {"--json", "--dot", "--svg", "--passo K", "--lote", "--gerar", "--semente", "--recursos", "--processos",
                               "--negativo", "-h, --help", "--version", "--  "})
        EXPECT_NE(ajuda.out.find(option), std::string::npos) << option;
    EXPECT_EQ(run_cli({"-h"}).out, ajuda.out);
    EXPECT_EQ(run_cli({"--json", "--help"}).out, ajuda.out);
}

TEST(LinhaDeComando, AfterTwoDashesAFileMayStartWithADash) {
    const CliRun run = run_cli_in_shell(R"sh(cd "$(mktemp -d)" && cp "$1" ./-x && exec "$0" -- -x)sh", {Exemplo});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, read_file(TRANSCRICAO));
}

TEST(LinhaDeComando, AWrongCommandLineNamesWhatIsWrong) {
    struct Caso {
        std::vector<std::string> args;
        std::string erro;
    };
    const Caso casos[] = {
        {{"--bogus"}, "unknown option \"--bogus\" (try --help)"},
        {{"-x"}, "unknown option \"-x\" (try --help)"},
        {{"--linha\nnova"}, "unknown option \"--linha\\nnova\" (try --help)"},
        {{"--json=sim"}, "option \"--json\" takes no value (try --help)"},
        {{Exemplo, Exemplo}, "more than one input file (try --help)"},
        {{"--", Exemplo, "-"}, "more than one input file (try --help)"},
        {{"--gerar"}, "option \"--gerar\" needs a value (try --help)"},
        {{"--gerar", "dez"}, "option \"--gerar\": expected a whole number from 0 to 18446744073709551615, found \"dez\" (try --help)"},
        {{"--gerar=-1"}, "option \"--gerar\": expected a whole number from 0 to 18446744073709551615, found \"-1\" (try --help)"},
        {{"--gerar", "1", "--recursos", "7"}, "option \"--recursos\": expected a whole number from 1 to 6, found \"7\" (try --help)"},
        {{"--gerar", "1", "--processos=0"}, "option \"--processos\": expected a whole number from 1 to 5, found \"0\" (try --help)"},
        {{"--gerar", "1", "--semente", "18446744073709551616"},
         "option \"--semente\": expected a whole number from 0 to 18446744073709551615, found \"18446744073709551616\" (try --help)"},
        {{"--semente", "1"}, "--semente, --recursos, --processos and --negativo go with --gerar (try --help)"},
        {{"--negativo", Exemplo}, "--semente, --recursos, --processos and --negativo go with --gerar (try --help)"},
        {{"--gerar", "1", "--lote"}, "--gerar takes no input and no other output option (try --help)"},
        {{"--gerar", "1", Exemplo}, "--gerar takes no input and no other output option (try --help)"},
        {{"--dot", "--lote"}, "--dot goes with neither --json nor --lote (try --help)"},
        {{"--svg", "--lote"}, "--svg goes with neither --json nor --lote (try --help)"},
        {{"--gerar", "1", "--svg"}, "--gerar takes no input and no other output option (try --help)"},
        {{"--passo", "1", Exemplo}, "--passo goes with --dot or --svg (try --help)"},
        {{"--svg", "--passo", "um"}, "option \"--passo\": expected a whole number from 0 to 18446744073709551615, found \"um\" (try --help)"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.erro);
        expect_failure(caso.args, read_file(Exemplo), {3, caso.erro, "uso"});
    }
    // --dot with --json is wrong whichever comes first.
    for (const auto& args : std::vector<std::vector<std::string>>{{"--dot", "--json"}, {"--json", "--dot"}}) {
        const CliRun run = run_cli(args, read_file(Exemplo));
        EXPECT_EQ(run.status, 3);
        EXPECT_EQ(run.err, "deadlock-cli: --dot goes with neither --json nor --lote (try --help)\n");
        EXPECT_EQ(json::parse(run.out).at("motivo"), "uso");
    }
}

}  // namespace

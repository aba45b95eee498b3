// deadlock-cli as a user runs it: the real binary, its outputs and exit status.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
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
std::string sample_with_allocation(const std::string& c11, const std::string& c12) {
    // The cells go in unquoted, so a caller passes a bare literal such as 1E2 for a number, or
    // text already quoted as JSON for a string cell. With 1 and 0 this is the worked example: D =
    // (3-1-1, 2-0-1) = (1, 1).
    return R"({"recursos": 2, "processos": 2, "existentes": ["3", "2"], "alocacao": [[)" + c11 + ", " + c12 +
           R"(], ["1", "1"]], "requisicoes": [["2", "2"], ["1", "0"]]})";
}

TEST(ExemploResolvido, FromAFilePrintsTheWholeTranscript) {
    // A named file leaves standard error empty. The prompt that a terminal gets must not appear
    // here, so err is compared as well as out.
    const CliRun run = run_cli({Exemplo});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, read_file(TRANSCRICAO));
}

// deadlock-cli reading from a terminal on which `typed` was typed, then Ctrl+D.
CliRun run_cli_on_a_terminal(const std::vector<std::string>& args, const std::string& typed) {
    // O_NOCTTY keeps the new terminal from becoming the controlling terminal of the test process
    // itself.
    const int terminal = posix_openpt(O_RDWR | O_NOCTTY);
    // The order matters: grantpt and unlockpt need the open master, and the other end cannot be
    // opened by the shell until both have succeeded. The || chain stops at the first failure.
    if (terminal < 0 || grantpt(terminal) != 0 || unlockpt(terminal) != 0) throw std::runtime_error("no terminal");
    // The terminal keeps what is typed until it is read; Ctrl+D at the start
    // of a line ends the input.
    const std::string keys = typed + "\n\x04";
    // A short write counts as a failure too, since losing the final Ctrl+D would leave the program
    // waiting for more input. The cast matches the signed result of write, so -1 compares
    // correctly.
    if (write(terminal, keys.data(), keys.size()) != static_cast<ssize_t>(keys.size()))
        throw std::runtime_error("cannot type on the terminal");
    // ptsname returns a buffer that a later call may overwrite; building a std::string from it
    // copies the path at once.
    std::vector<std::string> shell_args{ptsname(terminal)};
    // The path must stay first: the script takes it as $1 and shifts it away, leaving exactly args
    // in "$@".
    shell_args.insert(shell_args.end(), args.begin(), args.end());
    // Only standard input is redirected to the terminal, so the program's two outputs can still be
    // captured and compared. exec replaces the shell, so the status is the program's own.
    CliRun run = run_cli_in_shell(R"sh(terminal=$1; shift; exec "$0" "$@" < "$terminal")sh", shell_args);
    // The master stays open until the run is over. Closing it earlier would hang up the terminal,
    // and the program could lose what was typed.
    close(terminal);
    return run;
}

TEST(ExemploResolvido, TypedOnATerminalAfterBeingToldHow) {
    // dump() without an indent puts the scenario on a single line, which suits both runs below:
    // --lote takes one scenario per line, and the plain mode accepts any JSON layout.
    const std::string one_line_text = json::parse(read_file(Exemplo)).dump();
    const CliRun run = run_cli_on_a_terminal({}, one_line_text);
    EXPECT_EQ(run.status, 0) << run.err;
    // The prompt goes to standard error, so standard output is still the exact transcript and can
    // be piped or saved.
    EXPECT_EQ(run.err, "deadlock-cli: lendo o cenário em JSON da entrada padrão; termine com Ctrl+D (Ctrl+C desiste)\n");
    EXPECT_EQ(run.out, read_file(TRANSCRICAO));

    const CliRun lote = run_cli_on_a_terminal({"--lote"}, one_line_text);
    EXPECT_EQ(lote.status, 0) << lote.err;
    EXPECT_EQ(lote.err,
              "deadlock-cli: lendo cenários da entrada padrão; termine com Ctrl+D (Ctrl+C desiste)\n");
    // Parsing the whole output succeeds only if it holds a single JSON value, so this also shows
    // that one typed line gave one answer, numbered from 1.
    EXPECT_EQ(json::parse(lote.out).at("linha"), 1);
}

TEST(ExemploResolvido, AsJsonFromStandardInput) {
    // Four ways to ask for the same thing: no file name means standard input, and so does "-",
    // before or after the option. Even after "--", where options end, "-" is not taken for the
    // name of a file.
    const std::vector<std::vector<std::string>> command_lines = {{"--json"}, {"--json", "-"}, {"-", "--json"},
                                                                 {"--json", "--", "-"}};
    for (const auto& args : command_lines) {
        SCOPED_TRACE(args.back());
        const CliRun run = run_cli(args, read_file(Exemplo));
        // ASSERT rather than EXPECT, because json::parse below would throw on output that is not
        // JSON and hide the message in run.err.
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 1) << "one object on one line";
        const json result = json::parse(run.out);
        // The seven keys are the ones read below, so a key added to the plain answer fails here
        // even if the rest is right. In particular, a run that blocks nobody gains no recovery
        // keys.
        EXPECT_EQ(result.size(), 7u);
        EXPECT_EQ(result.at("rotulo"), "D = (  1   1   )");
        EXPECT_EQ(result.at("transcricao"), lines_of(read_file(TRANSCRICAO)));
        EXPECT_EQ(result.at("deadlock"), false);
        // From D = (1, 1), process 1 asks (2, 2) and must wait. Process 2 asks (1, 0), runs and
        // gives back (1, 1), making D = (2, 2). Process 1 then runs and gives back (1, 0), which
        // leaves the (3, 2) checked below.
        EXPECT_EQ(result.at("ordem"), json::array({2, 1}));
        EXPECT_EQ(result.at("bloqueados"), json::array());
        EXPECT_EQ(result.at("disponivel"), json::array({3, 2}));
        EXPECT_EQ(result.at("faltas"), json::array());
    }
}

TEST(ExemploResolvido, WholeNumbersWrittenAsFractionsAreWhole) {
    // 2.0 and 20e-1 are both exactly 2, so neither count may be refused for the way it is spelled,
    // and the transcript must be the usual one.
    const CliRun run = run_cli({}, sample_with(R"({"recursos": 2.0, "processos": 20e-1})"));
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, read_file(TRANSCRICAO));
}

TEST(Desfecho, DeadlockAfterOneProcessRanEndsWithStatusOne) {
    // D = (0): process 2 asks nothing and finishes; 1 and 3 wait for ever.
    const std::string cenario = R"({"recursos": 1, "processos": 3, "existentes": ["2"],
        "alocacao": [["1"], ["0"], ["1"]], "requisicoes": [["1"], ["0"], ["1"]]})";

    const CliRun text = run_cli({}, cenario);
    // Status 1 reports a deadlock found by a run that otherwise worked; a refused scenario ends
    // with 2 and a wrong command line with 3.
    EXPECT_EQ(text.status, 1) << text.err;
    const auto lines = lines_of(text.out);
    // Guards the index below: with fewer than two lines, lines.size() - 2 would wrap around, as
    // size() is unsigned.
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[lines.size() - 2], "#     PROCESSO INTERROMPIDO      #");

    const CliRun run = run_cli({"--json"}, cenario);
    EXPECT_EQ(run.status, 1) << run.err;
    const json result = json::parse(run.out);
    // The JSON form must carry the same transcript as the text form, line for line, so the two
    // runs are compared with each other and not with a stored copy.
    EXPECT_EQ(result.at("transcricao"), lines);
    EXPECT_EQ(result.at("deadlock"), true);
    EXPECT_EQ(result.at("ordem"), json::array({2}));
    EXPECT_EQ(result.at("bloqueados"), json::array({1, 3}));
    // Process 2 held nothing, so finishing returned nothing: D stays 2 - (1+0+1) = 0, below the 1
    // that processes 1 and 3 each ask for.
    EXPECT_EQ(result.at("disponivel"), json::array({0}));
}

TEST(Recusa, TheWindowsRefusalsEndWithStatusTwo) {
    const std::string NaoPreenchida = "Matriz não foi preenchida";
    const std::string ForaDoLimite = "Valor fora do limite permitido (-32768 a 32767)";
    struct Case {
        std::string cenario;
        ExpectedFailure failure;
    };
    // A case expects the "D = ..." label only when its refusal comes after the allocation step,
    // which is what computes D. The requests 3, 0, -3 and "nada" count as not filled in although
    // two of them are numbers: 3 and -3 cancel out. In the last case the limit is crossed during
    // the run, 32765 + 5 = 32770 being above 32767, so no key is blamed.
    const Case cases[] = {
        // Both grids empty: the allocation step comes first.
        {sample_with(R"({"alocacao": [["", "0"], ["", ""]], "requisicoes": [["", ""], ["", ""]]})"),
         {2, "\"alocacao\": " + NaoPreenchida, "nao_preenchida", "alocacao"}},
        {sample_with(R"({"requisicoes": [["3", "0"], ["-3", "nada"]]})"),
         {2, "\"requisicoes\": " + NaoPreenchida, "nao_preenchida", "requisicoes", 0, 0, "D = (  1   1   )"}},
        {sample_with(R"({"existentes": [")" + std::string(5000, '9') + R"(", "2"]})"),
         {2, "\"existentes\": " + ForaDoLimite, "fora_do_limite", "existentes"}},
        {sample_with_allocation("123456789012345678901234567890", "0"),
         {2, "\"alocacao\": " + ForaDoLimite, "fora_do_limite", "alocacao"}},
        // D(1) = -32768 - 2.
        {sample_with(R"({"existentes": ["-32768", "2"]})"), {2, "\"alocacao\": " + ForaDoLimite, "fora_do_limite", "alocacao"}},
        {sample_with(R"({"requisicoes": [["2", "99999"], ["1", "0"]]})"),
         {2, "\"requisicoes\": " + ForaDoLimite, "fora_do_limite", "requisicoes", 0, 0, "D = (  1   1   )"}},
        // D(1) = 32765, and process 1 asks -5: granting it would leave the range.
        {sample_with(R"({"existentes": ["32767", "2"], "requisicoes": [["-5", "0"], ["1", "0"]]})"),
         {2, ForaDoLimite, "fora_do_limite", "", 0, 0, "D = (  32765   1   )"}},
    };
    for (const auto& test_case : cases) {
        SCOPED_TRACE(test_case.failure.error);
        // No arguments: the scenario goes in through standard input.
        expect_failure({}, test_case.cenario, test_case.failure);
    }
}

TEST(Celula, LongAndOddTextsAreListedAsTyped) {
    // Each of these reads as 1, so the run is the worked example's; only the
    // listings of the first allocation row show the text.
    const std::string cell_values[] = {
        std::string(5000, '0') + "1",
        "1." + std::string(5000, '0'),
        "\t1\t",
        "1 漢字 ١٢٣ 🙂",
        "1" + std::string(32766, 'x'),  // the longest text a box holds
    };
    for (const auto& cell_text_value : cell_values) {
        // Some cells have thousands of characters, so the trace shows only the start, in JSON
        // form, where a tab is visible as an escape.
        SCOPED_TRACE(json(cell_text_value).dump().substr(0, 40));
        // dump() adds the quotes and escapes that the raw cell slot needs. The expected line below
        // uses the unescaped text, so a tab must come out as a real tab.
        const std::string cenario = sample_with_allocation(json(cell_text_value).dump(), "\"0\"");
        const std::string line = "C = (" + cell_text_value + "   0   )";

        const CliRun text = run_cli({}, cenario);
        EXPECT_EQ(text.status, 0) << text.err;
        // The newlines on both sides make this match a complete line; a listing that added or cut
        // something at either end would not be found.
        EXPECT_NE(text.out.find("\n" + line + "\n"), std::string::npos);

        const CliRun run = run_cli({"--json"}, cenario);
        ASSERT_EQ(run.status, 0) << run.err;
        const json result = json::parse(run.out);
        // Index 6 is the transcript line that lists the first allocation row. A change to the
        // lines printed before it moves this index, here and in the next test.
        EXPECT_EQ(result.at("transcricao").at(6), line);
        EXPECT_EQ(result.at("ordem"), json::array({2, 1}));
        EXPECT_EQ(result.at("disponivel"), json::array({3, 2}));
    }
}

TEST(Celula, ANumberIsListedAsItWasWritten) {
    struct Case {
        std::string c11, c12;  // as written in the file
        std::string line;      // the first allocation row as listed
    };
    // Each text reads as 1 and 0 as a box reads it (up to the first character
    // that does not continue a plain decimal), so the run is the worked
    // example's: D ends at (3, 2).
    const Case cases[] = {
        {"1", "0", "C = (1   0   )"},
        {"1.0", "-0", "C = (1.0   -0   )"},
        {"1E2", "-0.0", "C = (1E2   -0.0   )"},
        {"1.000", "0e5", "C = (1.000   0e5   )"},
        {"1e400", "-0E-400", "C = (1e400   -0E-400   )"},
    };
    for (const auto& test_case : cases) {
        SCOPED_TRACE(test_case.line);
        // The cells go in without quotes, as JSON numbers. If the program rebuilt the text from a
        // parsed value, 1.000 or -0E-400 would not come back as written, and 1e400 does not even
        // fit a double.
        const CliRun run = run_cli({"--json"}, sample_with_allocation(test_case.c11, test_case.c12));
        // This also catches a wrong reading of the value: 1E2 taken as 100 would give D(1) = 3 -
        // 100 - 1 = -98, process 2 could not get the 1 it asks for, and the status would be 1.
        ASSERT_EQ(run.status, 0) << run.err;
        const json result = json::parse(run.out);
        EXPECT_EQ(result.at("transcricao").at(6), test_case.line);
        EXPECT_EQ(result.at("disponivel"), json::array({3, 2}));
    }
}

TEST(Celula, NumbersBeyondEveryRangeAreListedToo) {
    // The two huge allocations cancel out in the column sum; process 3 runs,
    // and the listings after it show every number as written.
    const std::string cenario = R"({"recursos": 3, "processos": 3, "existentes": [5, 5, 5],
        "alocacao": [[123456789012345678901, 0, 0], [-123456789012345678901, 0, 0], [1, 0, 0]],
        "requisicoes": [[9, 1.50, 1E2], [9, 0, 0], [1, 0, 0]]})";
    // Column 1 adds up to 1, so D = (4, 5, 5) and no limit is exceeded, although a cell alone is
    // far beyond 64 bits. Process 3 asks 1, runs and brings D(1) to 5; processes 1 and 2 ask 9 and
    // stay blocked, hence status 1.
    const CliRun run = run_cli({}, cenario);
    EXPECT_EQ(run.status, 1) << run.err;
    const auto lines = lines_of(run.out);
    // The second row has no "C = " but six spaces in its place, and whole lines are compared, so
    // the indentation is checked too.
    for (const std::string line : {"C = (123456789012345678901   0   0   )",
                                    "      (-123456789012345678901   0   0   )", "R = (9   1.50   1E2   )"})
        EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line << "\n" << run.out;
}

TEST(LinhaDeComando, HelpAndVersion) {
    for (const char* option_button : {"--version", "-v"}) {
        const CliRun version = run_cli({option_button});
        EXPECT_EQ(version.status, 0);
        // PROJECT_VERSION has to be a string literal, as it is joined to its neighbours at compile
        // time.
        EXPECT_EQ(version.out, "deadlock-cli " PROJECT_VERSION "\n");
        EXPECT_EQ(version.err, "");
    }

    const CliRun help = run_cli({"--help"});
    EXPECT_EQ(help.status, 0);
    // rfind with position 0 can match only at the very start, so this is a "starts with" test: the
    // usage line must come first.
    EXPECT_EQ(help.out.rfind("Uso: deadlock-cli [--json | --dot | --svg] [--passo K] [--] [ARQUIVO|-]\n", 0), 0u)
        << help.out;
    EXPECT_EQ(help.err, "");
    // Every option the program takes is in the help.
    for (const char* option : {"--json", "--dot", "--svg", "--passo K", "--conferir ORDEM", "--bloqueados PROCESSOS",
                               "--lote", "--gerar", "--semente", "--recursos", "--processos", "--negativo", "--banqueiro", "--moodle",
                               "--gift", "--latex", "--gabarito", "--categoria NOME", "-h, --help", "-v, --version",
                               "--  "})
        EXPECT_NE(help.out.find(option), std::string::npos) << option;
    EXPECT_EQ(run_cli({"-h"}).out, help.out);
    // --help takes precedence over an output option given with it, and the text does not change.
    EXPECT_EQ(run_cli({"--json", "--help"}).out, help.out);
}

TEST(LinhaDeComando, AfterTwoDashesAFileMayStartWithADash) {
    // Both "$0" and "$1" are used after the cd, so they must be paths that hold from any
    // directory. Writing ./-x keeps cp from reading the name as an option, and the && chain turns
    // a failed step into a nonzero status.
    const CliRun run = run_cli_in_shell(R"sh(cd "$(mktemp -d)" && cp "$1" ./-x && exec "$0" -- -x)sh", {Exemplo});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, read_file(TRANSCRICAO));
}

TEST(LinhaDeComando, AWrongCommandLineNamesWhatIsWrong) {
    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    // Expected texts are complete, so wording changes must be made here too. An argument is quoted
    // with its newline escaped, which keeps the error on one line. Long ones are cut to 40
    // characters, the ellipsis included: 39 nines, or "--" and 37 x. The 131000 characters stay
    // below the 131072 bytes Linux allows for one argument. The seed 18446744073709551616 is one
    // more than the largest 64-bit value.
    const Case cases[] = {
        {{"--bogus"}, "opção desconhecida \"--bogus\" (veja --help)"},
        {{"-x"}, "opção desconhecida \"-x\" (veja --help)"},
        {{"--linha\nnova"}, "opção desconhecida \"--linha\\nnova\" (veja --help)"},
        {{"--json=sim"}, "a opção \"--json\" não leva valor (veja --help)"},
        {{Exemplo, Exemplo}, "mais de um arquivo de entrada (veja --help)"},
        {{"--", Exemplo, "-"}, "mais de um arquivo de entrada (veja --help)"},
        {{"--gerar"}, "a opção \"--gerar\" precisa de um valor (veja --help)"},
        {{"--gerar", "dez"}, "a opção \"--gerar\" deve ser seguida de um número inteiro de 0 a 18446744073709551615, não de \"dez\" (veja --help)"},
        {{"--gerar=-1"}, "a opção \"--gerar\" deve ser seguida de um número inteiro de 0 a 18446744073709551615, não de \"-1\" (veja --help)"},
        {{"--gerar", "1", "--recursos", "7"}, "a opção \"--recursos\" deve ser seguida de um número inteiro de 1 a 6, não de \"7\" (veja --help)"},
        {{"--gerar", "1", "--processos=0"}, "a opção \"--processos\" deve ser seguida de um número inteiro de 1 a 5, não de \"0\" (veja --help)"},
        {{"--gerar", "1", "--semente", "18446744073709551616"},
         "a opção \"--semente\" deve ser seguida de um número inteiro de 0 a 18446744073709551615, não de \"18446744073709551616\" (veja --help)"},
        {{"--semente", "1"}, "--semente, --recursos, --processos, --negativo, --tipo e --banqueiro só valem com --gerar (veja --help)"},
        {{"--negativo", Exemplo}, "--semente, --recursos, --processos, --negativo, --tipo e --banqueiro só valem com --gerar (veja --help)"},
        {{"--gerar", "1", "--banqueiro", "--tipo", "parcial"}, "--tipo parcial não vai com --banqueiro (veja --help)"},
        {{"--gerar", "1", "--tipo", "seguro"}, "--tipo seguro vai com --banqueiro (veja --help)"},
        {{"--gerar", "1", "--tipo", "fim", "--banqueiro"},
         "--tipo com --banqueiro: \"fim\" não é seguro, inseguro, atendido, espera, recusado nem misto (veja --help)"},
        {{"--gerar", "1", "--banqueiro", "--processos", "1"},
         "--gerar --banqueiro pede ao menos 2 processos: com um só, todo estado é seguro (veja --help)"},
        {{"--gerar", "1", "--banqueiro", "--processos", "2", "--tipo", "inseguro"},
         "--tipo inseguro pede ao menos 3 processos: um que executa e dois que não podem terminar (veja --help)"},
        {{"--gerar", "1", "--banqueiro", "--processos", "2", "--tipo", "recusado"},
         "--tipo recusado pede ao menos 3 processos: com o pedido atendido, um que executa e dois que não poderiam "
         "terminar (veja --help)"},
        {{"--gerar", "1", "--banqueiro", "--tipo", "espera", "--negativo"},
         "--tipo não vai com --negativo, em que nenhum processo executa (veja --help)"},
        {{"--gerar", "1", "--lote"}, "--gerar não lê entrada nem vai com outra opção de saída (veja --help)"},
        {{"--gerar", "1", Exemplo}, "--gerar não lê entrada nem vai com outra opção de saída (veja --help)"},
        {{"--dot", "--lote"}, "--dot não vai com --json nem com --lote (veja --help)"},
        {{"--svg", "--lote"}, "--svg não vai com --json nem com --lote (veja --help)"},
        {{"--gerar", "1", "--svg"}, "--gerar não lê entrada nem vai com outra opção de saída (veja --help)"},
        {{"--passo", "1", Exemplo}, "--passo só vale com --dot ou --svg (veja --help)"},
        {{"--svg", "--passo", "um"}, "a opção \"--passo\" deve ser seguida de um número inteiro de 0 a 18446744073709551615, não de \"um\" (veja --help)"},
        {{"--gerar", "1", "--negativo", "--recursos", "1", "--processos", "1"},
         "com --negativo, --recursos 1 e --processos 1 nenhum pedido caberia (veja --help)"},
        {{"--gerar", "1", "--tipo", "fim"}, "--tipo: \"fim\" não é termina, parcial, deadlock nem misto (veja --help)"},
        {{"--gerar", "1", "--tipo", "termina", "--negativo"},
         "--tipo não vai com --negativo, em que nenhum processo executa (veja --help)"},
        {{"--gerar", "1", "--processos", "1"},
         "--gerar pede ao menos 2 processos, que executam antes do fim (ou --negativo) (veja --help)"},
        {{"--gerar", "1", "--processos", "3", "--tipo", "parcial"},
         "--tipo parcial pede ao menos 4 processos: dois que executam e dois que ficam bloqueados (veja --help)"},
        {{"--gerar", "1", "--processos", "2", "--tipo=deadlock"},
         "--tipo deadlock pede ao menos 3 processos: um que executa e dois que ficam bloqueados (veja --help)"},
        {{"--cenario", Exemplo}, "--cenario vai com --lote (veja --help)"},
        {{"--tipo", "misto", "--lote"}, "--semente, --recursos, --processos, --negativo, --tipo e --banqueiro só valem com --gerar (veja --help)"},
        // An option given twice is a mistake, not "the last one wins".
        {{"--gerar", "1", "--semente", "1", "--semente=2"}, "a opção \"--semente\" foi dada mais de uma vez (veja --help)"},
        {{"--dot", Exemplo, "--dot"}, "a opção \"--dot\" foi dada mais de uma vez (veja --help)"},
        {{"-v", "--version"}, "a opção \"--version\" foi dada mais de uma vez (veja --help)"},
        // A long argument is quoted cut.
        {{"--gerar", std::string(131000, '9')},
         "a opção \"--gerar\" deve ser seguida de um número inteiro de 0 a 18446744073709551615, não de \"" +
             std::string(39, '9') + "…\" (veja --help)"},
        {{"--" + std::string(131000, 'x')}, "opção desconhecida \"--" + std::string(37, 'x') + "…\" (veja --help)"},
    };
    for (const auto& test_case : cases) {
        SCOPED_TRACE(test_case.error);
        // Standard input holds a valid scenario, so the command line is the only thing that can be
        // refused; the expected status is 3 and the reason "uso".
        expect_failure(test_case.args, read_file(Exemplo), {3, test_case.error, "uso"});
    }
    // --dot with --json is wrong whichever comes first.
    for (const auto& args : std::vector<std::vector<std::string>>{{"--dot", "--json"}, {"--json", "--dot"}}) {
        const CliRun run = run_cli(args, read_file(Exemplo));
        EXPECT_EQ(run.status, 3);
        EXPECT_EQ(run.err, "deadlock-cli: --dot não vai com --json nem com --lote (veja --help)\n");
        // Even a refused command line leaves a JSON object on standard output, so a caller that
        // reads JSON can find the reason there.
        EXPECT_EQ(json::parse(run.out).at("motivo"), "uso");
    }
}

}  // namespace

// deadlock --relatorio as a teacher runs it, without a display: the PDF read
// back with poppler's tools, and every way it can fail.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <QString>

#include "cenario/file.h"
#include "calculo/avoidance_run.h"
#include "calculo/scenario_run.h"
#include "run_cli.h"

namespace {

namespace fs = std::filesystem;

// Blanks collapsed, as the text comes back out of the PDF.
std::string simplified(const std::string& line) { return QString::fromStdString(line).simplified().toStdString(); }

std::vector<std::string> transcript_of(const std::string& file_name) {
    auto parsed = cenario::load_scenario(file_name);
    auto r = calculo::run_scenario(std::get<cenario::Scenario>(parsed));
    const auto lines = std::get<calculo::Result>(r).transcript.lines();
    return {lines.begin(), lines.end()};
}

// The share of a page's pixels that are drawn on, from below the graph's
// heading to above the footer, at half a pixel a point.
double ink_under_the_graph_heading(const fs::path& pdf, const fs::path& folder, int page_number = 1) {
    const std::string page_text = std::to_string(page_number);
    const CliRun boxes = run_program(PDFTOTEXT, {"-bbox", "-f", page_text, "-l", page_text, pdf, "-"});
    std::smatch m;
    const std::regex height("page width=\"[0-9.]+\" height=\"([0-9.]+)\"");
    const std::regex title("yMax=\"([0-9.]+)\">Grafo<");
    if (!std::regex_search(boxes.out, m, height)) return -1;
    const double page = std::stod(m[1]);
    if (!std::regex_search(boxes.out, m, title)) return -1;
    const double top = std::stod(m[1]) + 4;
    const double base = page - 60;  // above the footer

    const CliRun image =
        run_program(PDFTOPPM, {"-r", "36", "-gray", "-f", page_text, "-l", page_text, "-singlefile", pdf, folder / "pagina"});
    if (image.status != 0) return -1;
    std::ifstream pgm(folder / "pagina.pgm", std::ios::binary);
    std::string magic;
    int width = 0, lines = 0, maximum = 0;
    pgm >> magic >> width >> lines >> maximum;
    pgm.get();
    std::vector<unsigned char> pixels(static_cast<std::size_t>(width * lines));
    pgm.read(reinterpret_cast<char*>(pixels.data()), static_cast<std::streamsize>(pixels.size()));
    long ink = 0, all = 0;
    for (int y = static_cast<int>(top / 2); y < static_cast<int>(base / 2) && y < lines; ++y)
        for (int x = 0; x < width; ++x, ++all) ink += pixels[static_cast<std::size_t>(y * width + x)] < 160;
    return all ? static_cast<double>(ink) / static_cast<double>(all) : -1;
}

class PdfReport : public testing::Test {
protected:
    void SetUp() override {
        char model[] = "/tmp/relatorio-XXXXXX";
        ASSERT_NE(::mkdtemp(model), nullptr);
        folder = model;
        temporary = folder.string() + "-tmp";
        fs::create_directory(temporary);
    }
    void TearDown() override {
        fs::remove_all(folder);
        fs::remove_all(temporary);
    }

    // The program with no display to reach: no X, no Wayland, no platform
    // chosen, and no runtime folder, as from cron; its temporary files in `temporary`.
    CliRun deadlock(const std::vector<std::string>& args, const std::string& before = {}) {
        std::vector<std::string> env{"-u", "DISPLAY",         "-u", "WAYLAND_DISPLAY", "-u",
                                     "QT_QPA_PLATFORM", "-u", "XDG_RUNTIME_DIR", "TMPDIR=" + temporary.string()};
        if (before.empty()) {
            env.push_back(DEADLOCK);
            env.insert(env.end(), args.begin(), args.end());
            return run_program("/usr/bin/env", env);
        }
        // A shell that prepares the limits first, then becomes the program.
        std::vector<std::string> shell{"/bin/sh", "-c", before + "; exec \"$0\" \"$@\"", DEADLOCK};
        shell.insert(shell.end(), args.begin(), args.end());
        env.insert(env.end(), shell.begin(), shell.end());
        return run_program("/usr/bin/env", env);
    }

    // The lines of the PDF's text in the order it was drawn, page by page.
    std::vector<std::vector<std::string>> pages(const fs::path& pdf) {
        std::vector<std::vector<std::string>> page_count;
        const CliRun info = run_program(PDFINFO, {pdf});
        EXPECT_EQ(info.status, 0) << info.err;
        const auto where_text = info.out.find("Pages:");
        const int total = where_text == std::string::npos ? 0 : std::atoi(info.out.c_str() + where_text + 6);
        for (int p = 1; p <= total; ++p) {
            const CliRun text = run_program(
                PDFTOTEXT, {"-raw", "-enc", "UTF-8", "-f", std::to_string(p), "-l", std::to_string(p), pdf, "-"});
            EXPECT_EQ(text.status, 0) << text.err;
            std::vector<std::string> lines;
            for (const auto& l : lines_of(text.out))
                if (!simplified(l).empty()) lines.push_back(simplified(l));
            page_count.push_back(lines);
        }
        return page_count;
    }

    fs::path folder;
    fs::path temporary;
};

struct Sample {
    const char* name;
    const char* title;
    std::vector<std::string> tables;  // lines of the first page, in order
    const char* result;
    int pages;
};

TEST_F(PdfReport, HoldsTheScenarioTheOutcomeAndTheWholeTranscriptInOrder) {
    const Sample samples_list[] = {
        {"tres_processos_deadlock",
         "Três processos em deadlock: o 3º pede também o recurso 4",
         {"R1 R2 R3 R4", "Existentes (E) 4 2 3 1", "Disponíveis antes da execução (D) 2 1 0 0",
          "Alocação corrente (C)", "R1 R2 R3 R4", "P1 0 0 1 0", "P2 2 0 0 1", "P3 0 1 2 0", "Requisições (R)",
          "R1 R2 R3 R4", "P1 2 0 0 1", "P2 1 0 1 0", "P3 2 1 0 1"},
         "Deadlock: P1, P2 e P3 ficam bloqueados, pois P1 pede 1 de R4 (disponível: 0); P2 pede 1 de R3 "
         "(disponível: 0); P3 pede 1 de R4 (disponível: 0).",
         2},  // the end's graph on page 2, the short transcript under it
        {"tres_processos",
         "Três processos e quatro tipos de recurso",
         {"Existentes (E) 4 2 3 1", "Disponíveis antes da execução (D) 2 1 0 0", "P3 2 1 0 0"},
         "Todos os processos finalizaram na ordem P3, P2, P1.",
         2},
        {"cinco_processos_seis_recursos",
         "Cinco processos e seis tipos de recurso, todos terminam",
         {"R1 R2 R3 R4 R5 R6", "Existentes (E) 9 8 7 9 8 7", "Disponíveis antes da execução (D) 5 3 3 5 4 3",
          "P1 1 0 2 1 0 1", "P5 0 1 0 2 1 1", "P1 6 3 3 3 3 3", "P5 5 5 5 5 5 5"},
         "Todos os processos finalizaram na ordem P2, P1, P3, P4, P5.",
         3},  // 179 lines: two columns of two steps, then the last step with the ending
    };
    for (const Sample& a : samples_list) {
        SCOPED_TRACE(a.name);
        const std::string cenario = std::string(EXEMPLOS "/") + a.name + ".json";
        const fs::path pdf = folder / (std::string(a.name) + ".pdf");
        const CliRun run = deadlock({"--relatorio", pdf, cenario});
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "");
        EXPECT_TRUE(fs::is_empty(temporary));  // nothing left behind

        const auto page_count = pages(pdf);
        ASSERT_EQ(static_cast<int>(page_count.size()), a.pages);
        const std::string footer_title = std::string("DeadLock · ") + a.title;

        // The first page: title, tables in order, outcome.
        const auto& first = page_count[0];
        ASSERT_GE(first.size(), 3u);
        EXPECT_EQ(first[0], a.title);
        std::size_t seen = 0;
        for (const std::string& expected_one : a.tables) {
            while (seen < first.size() && first[seen] != expected_one) ++seen;
            EXPECT_LT(seen, first.size()) << "missing or out of order: " << expected_one;
        }
        // The sentence may wrap: the page's lines after "Resultado" up to the footer.
        std::string phrase_text;
        for (auto l = std::find(first.begin(), first.end(), "Resultado"); l != first.end(); ++l)
            if (*l != "Resultado" && l->rfind("Página ", 0) != 0 && *l != footer_title)
                phrase_text += (phrase_text.empty() ? "" : " ") + *l;
        EXPECT_NE(phrase_text.find(a.result), std::string::npos) << phrase_text;

        // A run that stops short draws its end, and only such a run.
        const bool end_drawn = std::find(page_count[1].begin(), page_count[1].end(),
                                         "Grafo de alocação ao fim da execução") != page_count[1].end();
        EXPECT_EQ(end_drawn, std::string_view(a.result).rfind("Deadlock", 0) == 0);
        EXPECT_NE(std::find(first.begin(), first.end(), "Grafo de alocação antes da execução"), first.end());

        // From its heading on: every line of the transcript, in order, and
        // nothing else but the pages' headings and footers; each step whole
        // on one page.
        std::vector<std::string> expected_lines;
        for (const auto& line : transcript_of(cenario))
            if (!simplified(line).empty()) expected_lines.push_back(simplified(line));
        std::vector<std::string> read_ones;
        bool in_transcript = false;
        for (std::size_t p = 0; p < page_count.size(); ++p) {
            const std::string number = "Página " + std::to_string(p + 1) + " de " + std::to_string(a.pages);
            int steps = 0, ends_list = 0;
            for (const std::string& l : page_count[p]) {
                in_transcript = in_transcript || l == "Transcrição";
                if (!in_transcript || l == "Transcrição" || l == "Transcrição (continuação)" || l == number ||
                    l == footer_title)
                    continue;
                read_ones.push_back(l);
                steps += l.find("PROCESSO EM EXECUÇÃO") != std::string::npos;
                ends_list += l == "****************************************";
            }
            EXPECT_EQ(steps, ends_list) << "a step cut at page " << p + 1;
        }
        EXPECT_EQ(read_ones, expected_lines);

        // The graph drawn, and as vectors: there is ink under its heading and
        // not one image in the file.
        EXPECT_GT(ink_under_the_graph_heading(pdf, folder), 0.005);  // 0.01 for the smallest, none without a graph
        const CliRun images = run_program(PDFIMAGES, {"-list", pdf});
        EXPECT_EQ(lines_of(images.out).size(), 2u) << images.out;  // the list's two heading lines
    }
}

TEST_F(PdfReport, AnAvoidanceScenarioHasItsStateNeedVerdictAndTranscript) {
    // The needs given as such, and a state that is unsafe.
    const fs::path needs = folder / "necessidades.json";
    std::ofstream(needs) << R"({"titulo": "Inseguro", "recursos": 2, "processos": 2, "existentes": ["3", "2"],
        "alocacao": [["1", "0"], ["1", "1"]], "necessidades": [["2", "1"], ["4", "0"]]})";
    struct Case {
        std::string cenario;
        std::vector<std::string> first_page;  // its lines, in order
        bool end_drawn;                        // the state unsafe or the request not granted
    };
    const Case cases[] = {
        {EXEMPLOS "/banqueiro_livro.json",
         {"Banqueiro: cinco processos, três recursos; P2 pede (1, 0, 2)", "R1 R2 R3", "Existentes (E) 10 5 7",
          "Disponíveis (D) 3 3 2", "Alocação corrente (C)", "P1 0 1 0", "P5 0 0 2", "Máximo (Max)", "P1 7 5 3", "P5 4 3 3",
          "Necessidades (N = Max − C)", "P1 7 4 3", "P2 1 2 2", "P5 4 3 1", "Pedido de P2", "P2 1 0 2", "Resultado",
          "Estado seguro: sequência P2, P4, P1, P3, P5; o estado tem 16 sequências seguras.",
          "Pedido de P2 (1, 0, 2) atendido: com o pedido atendido o estado é seguro (P2, P4, P1, P3, P5)."},
         false},
        {EXEMPLOS "/banqueiro_livro_recusado.json",
         {"Disponíveis (D) 2 3 0", "P2 3 0 2", "Necessidades (N = Max − C)", "P2 0 2 0", "Pedido de P1", "P1 0 2 0",
          "Estado seguro: sequência P2, P4, P1, P3, P5; o estado tem 8 sequências seguras.",
          "Pedido de P1 (0, 2, 0) recusado: com o pedido atendido o estado seria inseguro (P1, P2, P3, P4 e P5 não",
          "terminariam)."},
         true},
        {needs, {"Inseguro", "Existentes (E) 3 2", "Disponíveis (D) 1 1", "Alocação corrente (C)", "Necessidades (N)",
                 "P1 2 1", "P2 4 0", "Resultado", "Estado inseguro: P1 e P2 não teriam como terminar."},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cenario);
        const fs::path pdf = folder / "banqueiro.pdf";
        const CliRun run = deadlock({"--relatorio", pdf, c.cenario});
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "");
        const auto page_list = pages(pdf);
        ASSERT_GE(page_list.size(), 1u);
        const auto& first = page_list[0];
        const auto subtitle = std::find_if(first.begin(), first.end(), [](const std::string& l) {
            return l.rfind("Algoritmo do banqueiro com múltiplos recursos · ", 0) == 0;
        });
        EXPECT_LT(subtitle - first.begin(), 4);  // under the title, of up to three lines
        std::size_t seen = 0;
        for (const std::string& expected_one : c.first_page) {
            while (seen < first.size() && first[seen] != expected_one) ++seen;
            EXPECT_LT(seen, first.size()) << "missing or out of order: " << expected_one;
        }
        // A Need worked out is shown apart from the Need given, never both.
        EXPECT_EQ(std::count(first.begin(), first.end(), "Necessidades (N)") +
                      std::count(first.begin(), first.end(), "Necessidades (N = Max − C)"),
                  1);

        // The state's graph on a page of its own, drawn as vectors; the end's
        // on the next one when the state is unsafe or the request not granted.
        ASSERT_GE(page_list.size(), 3u);
        EXPECT_EQ(page_list[1].front(), "Grafo do estado antes da verificação");
        EXPECT_GT(ink_under_the_graph_heading(pdf, folder, 2), 0.01);
        EXPECT_EQ(page_list[2].front() == "Grafo ao fim da verificação", c.end_drawn) << page_list[2].front();
        const CliRun images = run_program(PDFIMAGES, {"-list", pdf});
        EXPECT_EQ(lines_of(images.out).size(), 2u) << images.out;  // the list's two heading lines

        // The run's own transcript, every line whole and in order after its
        // heading, the request's long reason drawn narrower to fit its column.
        auto parsed = cenario::load_scenario(c.cenario);
        auto result = calculo::run_avoidance(std::get<cenario::Scenario>(parsed));
        std::vector<std::string> expected_lines;
        for (const auto line : std::get<calculo::AvoidanceResult>(result).transcript.lines())
            if (!simplified(std::string(line)).empty()) expected_lines.push_back(simplified(std::string(line)));
        std::vector<std::string> read_ones;
        bool in_transcript = false;
        for (const auto& page : page_list)
            for (const std::string& l : page) {
                in_transcript = in_transcript || l == "Transcrição";
                if (in_transcript && l != "Transcrição" && l != "Transcrição (continuação)" && l.rfind("Página ", 0) != 0 &&
                    l.rfind("DeadLock · ", 0) != 0)
                    read_ones.push_back(l);
            }
        EXPECT_EQ(read_ones, expected_lines);
    }
}

TEST_F(PdfReport, LongTextsStayWithinThePage) {
    // A title of many lines is cut after three; a long cell is cut in its
    // table cell and in its transcript line.
    std::string title;
    for (int k = 0; k < 60; ++k) title += "Título com \\\"aspas\\\" e <b>marcação</b> ";
    const std::string long_text = "97" + std::string(3000, 'x');
    const fs::path cenario = folder / "longo.json";
    std::ofstream(cenario) << R"({"titulo": ")" << title << R"(", "recursos": 1, "processos": 2, "existentes": ["9"],
        "alocacao": [["1"], ["0"]], "requisicoes": [["1"], [")" << long_text << R"("]]})";
    const fs::path pdf = folder / "longo.pdf";
    const CliRun run = deadlock({"--relatorio", pdf, cenario});
    ASSERT_EQ(run.status, 0) << run.err;

    const auto page_count = pages(pdf);
    ASSERT_GE(page_count.size(), 1u);
    const auto& lines = page_count[0];
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[0].rfind("Título com \"aspas\" e <b>marcação</b>", 0), 0u) << lines[0];
    EXPECT_EQ(lines[2].substr(lines[2].size() - 3), "…");
    EXPECT_EQ(lines[3].rfind("Detecção de deadlock", 0), 0u) << lines[3];
    const auto cell_text_value = [](const std::string& l) { return l.rfind("P2 97", 0) == 0 && l.size() < 20 && l.ends_with("…"); };
    EXPECT_NE(std::find_if(lines.begin(), lines.end(), cell_text_value), lines.end());
    const std::string phrase_text = "Deadlock: P2 fica bloqueado depois que P1 finalizou, pois P2 pede 97 de R1 (disponível: 9).";
    EXPECT_NE(std::find(lines.begin(), lines.end(), phrase_text), lines.end());
    // Every line of the transcript within its column: cut, not wrapped.
    std::size_t listings = 0;
    for (const auto& page : page_count)
        for (const auto& l : page) listings += l.rfind("(97x", 0) == 0 && l.ends_with("…");
    EXPECT_EQ(listings, 2u);  // P2's request row in both listings of R
}

TEST_F(PdfReport, IsDocumentedInTheHelp) {
    const CliRun help = deadlock({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("--relatorio SAIDA.pdf CENARIO.json"), std::string::npos) << help.out;
}

TEST_F(PdfReport, FailsWithOneLineAndItsStatusAndLeavesAnyOldFile) {
    const fs::path refused = folder / "recusado.json";
    std::ofstream(refused) << R"({"recursos": 1, "processos": 1, "existentes": ["1"], "alocacao": [["1"]],
                                   "requisicoes": [["0"]]})";
    const fs::path wide = folder / "largo.json";
    std::ofstream(wide) << R"({"recursos": 1, "processos": 1, "existentes": ["123"], "alocacao": [["1"]],
                               "requisicoes": [["0"]]})";
    const fs::path holds_more = folder / "banqueiro.json";
    std::ofstream(holds_more) << R"({"recursos": 1, "processos": 2, "existentes": ["4"], "alocacao": [["1"], ["2"]],
                                      "maximo": [["3"], ["1"]]})";
    const fs::path banker_wide = folder / "banqueiro_largo.json";
    std::ofstream(banker_wide) << R"({"recursos": 1, "processos": 1, "existentes": ["123"], "alocacao": [["1"]],
                                       "maximo": [["2"]]})";
    const fs::path pdf = folder / "antigo.pdf";
    const std::string sample = EXEMPLOS "/exemplo_resolvido.json";
    // A wrong command line is told in one line, then the usage's two.
    const std::string usage_text = "Uso: deadlock [--help] [--version] [opções do Qt] [CENÁRIO.json]\n"
                            "     deadlock --relatorio SAIDA.pdf CENÁRIO.json\n";
    struct Case {
        const char* what_text;
        std::vector<std::string> args;
        std::string before;  // shell commands before the program starts
        int status;
        std::string error;  // standard error, or its start
    };
    const Case cases[] = {
        {"a refused request grid", {"--relatorio", pdf, refused}, {}, 1,
         "deadlock: \"requisicoes\": Matriz não foi preenchida\n"},
        {"a banker's state refused", {"--relatorio", pdf, holds_more}, {}, 1,
         "deadlock: \"maximo\" linha 2 coluna 1: Necessidade negativa: o processo detém mais do que declarou\n"},
        {"a missing scenario", {"--relatorio", pdf, folder / "nenhum.json"}, {}, 1, "deadlock: não foi possível abrir \""},
        {"no scenario", {"--relatorio", pdf}, {}, 2, "deadlock: --relatorio pede um só arquivo de cenário\n" + usage_text},
        {"no output file", {"--relatorio"}, {}, 2, "deadlock: falta o valor depois de --relatorio\n" + usage_text},
        {"two scenarios", {"--relatorio", pdf, sample, sample}, {}, 2,
         "deadlock: --relatorio pede um só arquivo de cenário\n" + usage_text},
        {"an unknown option", {"--relatorio", pdf, "--json", sample}, {}, 2,
         "deadlock: opção desconhecida \"--json\"\n" + usage_text},
        {"a file-size limit", {"--relatorio", pdf, sample}, "ulimit -f 2", 3,
         "deadlock: não foi possível gravar o relatório: \"" + pdf.string() + "\": arquivo grande demais\n"},
        {"a scenario the window refuses", {"--relatorio", pdf, wide}, {}, 1,
         "deadlock: \"existentes\" coluna 1: a caixa comporta no máximo 2 dígitos\n"},
        {"a banker's scenario the window refuses", {"--relatorio", pdf, banker_wide}, {}, 1,
         "deadlock: \"existentes\" coluna 1: a caixa comporta no máximo 2 dígitos\n"},
        {"two output files", {"--relatorio", pdf, "--relatorio", pdf, sample}, {}, 2,
         "deadlock: a opção \"--relatorio\" foi dada mais de uma vez\n" + usage_text},
        {"an option for the output file", {"--relatorio", "--help", sample}, {}, 2,
         "deadlock: a opção \"--relatorio\" deve ser seguida do nome do arquivo PDF, não de \"--help\"\n" + usage_text},
        {"a long unknown option", {"--relatorio", pdf, "--" + std::string(5000, 'x'), sample}, {}, 2,
         "deadlock: opção desconhecida \"--" + std::string(37, 'x') + "…\"\n" + usage_text},
        {"the report over its scenario", {"--relatorio", pdf, pdf}, {}, 2,
         "deadlock: a entrada e a saída são o mesmo arquivo (\"" + pdf.string() + "\")\n"},
        {"an empty output name", {"--relatorio", "", sample}, {}, 3,
         "deadlock: não foi possível gravar o relatório: o nome do arquivo está vazio\n"},
        {"a folder that is not there", {"--relatorio", folder / "nada" / "r.pdf", sample}, {}, 3,
         "deadlock: não foi possível gravar o relatório: não é possível escrever na pasta \"" +
             (folder / "nada").string() + "\": "},
    };
    for (const Case& test_case : cases) {
        SCOPED_TRACE(test_case.what_text);
        std::ofstream(pdf) << "the old report";
        const CliRun run = deadlock(test_case.args, test_case.before);
        EXPECT_EQ(run.status, test_case.status);
        EXPECT_EQ(run.err.substr(0, test_case.error.size()), test_case.error);
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), test_case.error.ends_with(usage_text) ? 3 : 1)
            << run.err;
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(read_file(pdf), "the old report");
        std::vector<std::string> name_list;
        for (const auto& e : fs::directory_iterator(folder)) name_list.push_back(e.path().filename());
        std::sort(name_list.begin(), name_list.end());
        EXPECT_EQ(name_list, (std::vector<std::string>{"antigo.pdf", "banqueiro.json", "banqueiro_largo.json", "largo.json",
                                                    "recusado.json"}));  // no temporary file left
    }
}

}  // namespace

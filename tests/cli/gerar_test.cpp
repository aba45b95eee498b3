// --gerar over thousands of seeds, in process: every exercise keeps its
// promises (E from 1 to 9, each request within what its process could ever
// get, no grid that the window would refuse).

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <string>
#include <variant>

#include <nlohmann/json.hpp>

#include "cenario/read.h"
#include "cli/generate.h"
#include "cli/workflow.h"

namespace {

using nlohmann::json;

// What --gerar writes for these options.
std::string generated(cli::Options options) {
    const int fd = memfd_create("gerar", 0);
    EXPECT_GE(fd, 0);
    {
        cli::Output out(fd);
        cli::generate(options, out);
        EXPECT_TRUE(out.flush());
    }
    std::string text(static_cast<std::size_t>(lseek(fd, 0, SEEK_END)), '\0');
    EXPECT_EQ(pread(fd, text.data(), text.size(), 0), static_cast<ssize_t>(text.size()));
    close(fd);
    return text;
}

int cell(const json& value) { return std::stoi(value.get<std::string>()); }

// The promises of one exercise, the one line that breaks one named.
void check(const std::string& linha, bool negativo) {
    const json c = json::parse(linha);
    const int m = c.at("recursos"), n = c.at("processos");
    int pedidos = 0, alocados = 0;
    for (int j = 0; j < m; ++j) {
        const int E = cell(c["existentes"][j]);
        ASSERT_TRUE(E >= 1 && E <= 9) << linha;
        int coluna = 0;
        for (int i = 0; i < n; ++i) {
            const int C = cell(c["alocacao"][i][j]), R = cell(c["requisicoes"][i][j]);
            ASSERT_GE(C, 0) << linha;
            ASSERT_GE(R, 0) << linha;
            // What the process could ever get of the type: all of it, less what it holds.
            ASSERT_LE(R, std::max(0, E - C)) << "P" << i + 1 << " R" << j + 1 << ": " << linha;
            coluna += C;
            pedidos += R;
        }
        if (!negativo) {
            ASSERT_LE(coluna, E) << linha;
        }
        alocados += coluna;
    }
    ASSERT_GT(alocados, 0) << linha;
    ASSERT_GT(pedidos, 0) << linha;
    const auto lido = cenario::read_scenario(linha);
    ASSERT_TRUE(std::holds_alternative<cenario::Scenario>(lido)) << linha;
    ASSERT_TRUE(std::holds_alternative<cli::Result>(cli::run_workflow(std::get<cenario::Scenario>(lido)))) << linha;
}

TEST(Gerar, EveryRequestStaysWithinWhatItsProcessCouldGet) {
    // Free dimensions, one process (where requests that fit are rarest) and
    // D negative, 20 exercises from each of 2000 seeds.
    for (const bool negativo : {false, true})
        for (const std::optional<int> processos : {std::optional<int>(), std::optional<int>(1)})
            for (std::uint64_t semente = 0; semente < 2000; ++semente) {
                cli::Options options;
                options.quantidade = 20;
                options.semente = semente;
                options.processos = processos;
                options.negativo = negativo;
                const std::string saida = generated(options);
                std::size_t linhas = 0;
                for (std::size_t inicio = 0, fim; (fim = saida.find('\n', inicio)) != std::string::npos;
                     inicio = fim + 1, ++linhas) {
                    SCOPED_TRACE("--semente " + std::to_string(semente) + ", exercise " + std::to_string(linhas + 1));
                    ASSERT_NO_FATAL_FAILURE(check(saida.substr(inicio, fim - inicio), negativo));
                }
                ASSERT_EQ(linhas, 20u);
            }
}

TEST(Gerar, TheRequestOnceAddedToAnEmptyGridFits) {
    // Exercise 218 of --semente 1 drew every request 0, and P1, which holds
    // both instances of R1, was then given a request for a third.
    cli::Options options;
    options.quantidade = 218;
    options.semente = 1;
    const std::string saida = generated(options);
    const std::size_t inicio = saida.rfind('\n', saida.size() - 2) + 1;
    check(saida.substr(inicio, saida.size() - 1 - inicio), false);
}

}  // namespace

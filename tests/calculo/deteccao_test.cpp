#include "calculo/deteccao.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

using namespace calculo;

namespace {

// Records what the run shows, and how often the transcript was cleared.
struct Recording : Transcricao {
    int limpezas = 0;

    void Clear() override {
        Transcricao::Clear();
        ++limpezas;
    }
};

// A state of m resource types and n processes; rows are given as typed.
EstadoCalculo make_state(Vetor D, std::vector<std::vector<std::string>> C, std::vector<std::vector<std::string>> R) {
    EstadoCalculo e;
    e.QtdeProcessos = static_cast<int>(C.size());
    e.QtdeRecursos = static_cast<int>(C.front().size());
    e.VetorD = D;
    for (std::size_t i = 0; i < C.size(); ++i)
        for (std::size_t j = 0; j < C[i].size(); ++j) {
            e.MatrizC[i + 1][j + 1] = C[i][j];
            e.MatrizR[i + 1][j + 1] = R[i][j];
        }
    return e;
}

std::vector<std::string> read_lines(const std::string& arquivo) {
    std::ifstream entrada(arquivo);
    std::vector<std::string> linhas;
    for (std::string linha; std::getline(entrada, linha);) linhas.push_back(linha);
    return linhas;
}

const std::vector<std::string> Banner = {"", "##############################", "#     PROCESSO INTERROMPIDO      #",
                                         "##############################"};

}  // namespace

TEST(Calcula_DeadLock, WorkedExampleMatchesTheTranscriptLineByLine) {
    auto e = make_state(Vetor{0, 1, 1}, {{"1", "0"}, {"1", "1"}}, {{"2", "2"}, {"1", "0"}});
    Recording saida;
    saida.linhas = {"left from an earlier run"};

    const auto desfecho = Calcula_DeadLock(e, saida);

    const auto esperadas = read_lines(DADOS_TESTE "/exemplo_resolvido.txt");
    ASSERT_EQ(esperadas.size(), 50u);
    ASSERT_EQ(saida.linhas.size(), esperadas.size());
    for (std::size_t l = 0; l < esperadas.size(); ++l) EXPECT_EQ(saida.linhas[l], esperadas[l]) << "line " << l + 1;
    EXPECT_EQ(saida.limpezas, 1);
    EXPECT_FALSE(saida.deadlock);
    EXPECT_EQ(desfecho.fim, Desfecho::Finalizado);
    EXPECT_EQ(desfecho.ordem, (std::vector<int>{2, 1}));
    EXPECT_EQ(e.VetorD[1], 3);
    EXPECT_EQ(e.VetorD[2], 2);
    for (int i = 1; i <= 2; ++i)
        for (int j = 1; j <= 2; ++j) {
            EXPECT_EQ(e.MatrizC[i][j], " *");
            EXPECT_EQ(e.MatrizR[i][j], " *");
        }
}

TEST(Calcula_DeadLock, NoFittingProcessEndsInterrupted) {
    auto e = make_state(Vetor{0, 0}, {{"1"}, {"0"}}, {{"1"}, {"1"}});
    const auto antes = e;
    Recording saida;

    const auto desfecho = Calcula_DeadLock(e, saida);

    std::vector<std::string> esperadas = {"« RECURSO DISPONIVEL »", "D = (  0  )"};
    esperadas.insert(esperadas.end(), Banner.begin(), Banner.end());
    EXPECT_EQ(saida.linhas, esperadas);
    EXPECT_TRUE(saida.deadlock);
    EXPECT_EQ(desfecho.fim, Desfecho::Interrompido);
    EXPECT_TRUE(desfecho.ordem.empty());
    EXPECT_EQ(e, antes);
}

TEST(Calcula_DeadLock, NegativeStartEndsAtOnce) {
    // Only D(2) starts negative, and process 1 would fit if a selection took
    // place: it requests "-5" of each.
    auto e = make_state(Vetor{0, 1, -1}, {{"2", "2"}}, {{"-5", "-5"}});
    const auto antes = e;
    Recording saida;

    EXPECT_EQ(Calcula_DeadLock(e, saida).fim, Desfecho::Interrompido);

    std::vector<std::string> esperadas = {"« RECURSO DISPONIVEL »", "D = (  1  -1  )"};
    esperadas.insert(esperadas.end(), Banner.begin(), Banner.end());
    EXPECT_EQ(saida.linhas, esperadas);
    EXPECT_TRUE(saida.deadlock);
    EXPECT_EQ(e, antes);
}

TEST(Calcula_DeadLock, LowestFittingProcessRunsFirstThenSelectionRestarts) {
    // Process 1 needs what 2 gives back; 2 and 3 both fit at once.
    auto e = make_state(Vetor{0, 1}, {{"0"}, {"2"}, {"0"}}, {{"3"}, {"1"}, {"1"}});
    Recording saida;
    const auto desfecho = Calcula_DeadLock(e, saida);
    EXPECT_EQ(desfecho.ordem, (std::vector<int>{2, 1, 3}));
    EXPECT_EQ(saida.linhas[3], "«  2º PROCESSO EM EXECUÇÃO »");
    EXPECT_EQ(saida.linhas.back(), "PROCESSO FINALIZADOS COM SUCESSO #");
}

TEST(Calcula_DeadLock, TypedFinishedMarkKeepsAProcessFromRunning) {
    // Only an exact " *" blocks: "*" and " * " are words worth 0 and fit.
    auto e = make_state(Vetor{0, 5, 5}, {{"0", "0"}, {"0", "0"}, {"0", "0"}}, {{"1", " *"}, {"*", " * "}, {"", "x"}});
    Recording saida;
    const auto desfecho = Calcula_DeadLock(e, saida);
    EXPECT_EQ(desfecho.fim, Desfecho::Interrompido);
    EXPECT_EQ(desfecho.ordem, (std::vector<int>{2, 3}));
    EXPECT_TRUE(saida.deadlock);
    EXPECT_EQ(saida.linhas.size(), 6u + 2u * (15u + 4u * 3u));
    EXPECT_EQ(e.MatrizR[1][1], "1");  // the blocked process keeps its request
}

TEST(Calcula_DeadLock, LineCountFollowsTheNumberOfProcesses) {
    for (int n = 1; n <= 5; ++n) {
        EstadoCalculo e;
        e.QtdeRecursos = 6;
        e.QtdeProcessos = n;
        for (int i = 1; i <= n; ++i)
            for (int j = 1; j <= 6; ++j) {
                e.MatrizC[i][j] = "1";
                e.MatrizR[i][j] = "0";
            }
        Recording saida;
        EXPECT_EQ(Calcula_DeadLock(e, saida).fim, Desfecho::Finalizado);
        EXPECT_EQ(saida.linhas.size(), static_cast<std::size_t>(4 + n * (15 + 4 * n))) << "n = " << n;
        EXPECT_EQ(e.VetorD[6], n);  // D ends at its start plus what was held
    }
}

TEST(Calcula_DeadLock, FractionalCellsAreWrittenBackAsNumbers) {
    auto e = make_state(Vetor{0, 1}, {{"0.25"}}, {{"0.5"}});
    Recording saida;
    ASSERT_EQ(Calcula_DeadLock(e, saida).fim, Desfecho::Finalizado);
    EXPECT_EQ(saida.linhas[4], "D = ( 0   )");   // 1 - 0.5 rounds to even
    EXPECT_EQ(saida.linhas[6], "C = ( 0.75   )");
    EXPECT_EQ(saida.linhas[12], " D = (  1 )");  // 0.75 + 0
}

TEST(Calcula_DeadLock, OverflowChangesNeitherStateNorTranscript) {
    const struct {
        const char* caso;
        EstadoCalculo estado;
    } casos[] = {
        // Granting a negative request drives D above 32767.
        {"grant", make_state(Vetor{0, 32000}, {{"0"}}, {{"-1000"}})},
        // Giving back a huge allocation drives D above 32767, after one process ran.
        {"release", make_state(Vetor{0, 1}, {{"0"}, {"40000"}}, {{"0"}, {"0"}})},
        // An allocation beyond the double range.
        {"infinite", make_state(Vetor{0, 1}, {{std::string(400, '9')}}, {{"0"}})},
    };
    for (const auto& c : casos) {
        auto e = c.estado;
        Recording saida;
        saida.linhas = {"previous transcript"};
        EXPECT_EQ(Calcula_DeadLock(e, saida).fim, Desfecho::ForaDoLimite) << c.caso;
        EXPECT_EQ(e, c.estado) << c.caso;
        EXPECT_EQ(saida.linhas, std::vector<std::string>{"previous transcript"}) << c.caso;
        EXPECT_EQ(saida.limpezas, 0) << c.caso;
        EXPECT_FALSE(saida.deadlock) << c.caso;
    }
}

TEST(Listar_Calculo, ListsCellsAsTheyStand) {
    auto e = make_state(Vetor{}, {{"1", "0"}, {" 2", " 1"}}, {{"", "3"}, {" *", " *"}});
    Recording saida;
    Listar_Calculo(e, saida, 1);
    Listar_Calculo(e, saida, 2);
    Listar_Calculo(e, saida, 7);
    EXPECT_EQ(saida.linhas, (std::vector<std::string>{"", "C = (1   0   )", "      ( 2    1   )",  //
                                                      "", "R = (   3   )", "      ( *    *   )",    //
                                                      "", "R = (   3   )", "      ( *    *   )"}));
    EXPECT_EQ(saida.limpezas, 0);

    auto um = make_state(Vetor{}, {{"5"}}, {{""}});
    Recording curta;
    Listar_Calculo(um, curta, 1);
    EXPECT_EQ(curta.linhas, (std::vector<std::string>{"", "C = (5   )"}));
}

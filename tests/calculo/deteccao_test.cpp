/*
 * Follows the detection run through hand-worked states and checks what it leaves behind: the
 * transcript, the deadlock signal, the order, the ending and the changed state. States are built
 * from typed rows, and a recording output keeps the lines and counts the clearings. Between them
 * the tests cover a run that finishes, one that is interrupted and one that leaves the 16-bit
 * range, which must change nothing. The listing of a matrix is also tested by itself.
 */
#include "calculo/deteccao.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

using namespace calculo;

namespace {

// Records what the run shows, and how often the transcript was cleared.
struct Recording : Transcricao {
    // Tells a transcript that was left alone from one that was cleared and filled again with the
    // same lines.
    int clearings = 0;

    void Clear() override {
        // The base call does the emptying; without it lines from an earlier run would stay in
        // front of the new ones.
        Transcricao::Clear();
        ++clearings;
    }
};

// A state of m resource types and n processes; rows are given as typed.
EstadoCalculo make_state(Vetor D, std::vector<std::vector<std::string>> C, std::vector<std::vector<std::string>> R) {
    // The sizes come from C, which needs at least one row, and R must have the same shape because
    // it is read with C's indexes.
    EstadoCalculo e;
    e.QtdeProcessos = static_cast<int>(C.size());
    e.QtdeRecursos = static_cast<int>(C.front().size());
    e.VetorD = D;
    for (std::size_t i = 0; i < C.size(); ++i)
        for (std::size_t j = 0; j < C[i].size(); ++j) {
            // Processes and resource types count from 1, so cells move by one. D is not shifted:
            // callers put a filler at index 0, as in Vetor{0, 1, 1}.
            e.MatrizC[i + 1][j + 1] = C[i][j];
            e.MatrizR[i + 1][j + 1] = R[i][j];
        }
    return e;
}

std::vector<std::string> read_lines(const std::string& file_name) {
    std::ifstream input(file_name);
    std::vector<std::string> lines;
    // A file that cannot be opened gives an empty list, which the caller has to catch by checking
    // the size.
    for (std::string line; std::getline(input, line);) lines.push_back(line);
    return lines;
}

const std::vector<std::string> Banner = {"", "##############################", "#     PROCESSO INTERROMPIDO      #",
                                         "##############################"};

}  // namespace

TEST(Calcula_DeadLock, WorkedExampleMatchesTheTranscriptLineByLine) {
    // P1 asks (2, 2) and does not fit D = (1, 1), but P2 asks (1, 0) and does. P2 leaves D at (2,
    // 2), P1 then runs, and D ends at (3, 2), the sum of the start and all that was held.
    auto e = make_state(Vetor{0, 1, 1}, {{"1", "0"}, {"1", "1"}}, {{"2", "2"}, {"1", "0"}});
    Recording output;
    output.lines = {"left from an earlier run"};

    const auto outcome = Calcula_DeadLock(e, output);

    const auto expected_lines = read_lines(DADOS_TESTE "/exemplo_resolvido.txt");
    ASSERT_EQ(expected_lines.size(), 50u);
    // The sizes must agree before the loop, which indexes both lists with one counter.
    ASSERT_EQ(output.lines.size(), expected_lines.size());
    for (std::size_t l = 0; l < expected_lines.size(); ++l) EXPECT_EQ(output.lines[l], expected_lines[l]) << "line " << l + 1;
    EXPECT_EQ(output.clearings, 1);
    EXPECT_FALSE(output.deadlock);
    EXPECT_EQ(outcome.ending, Desfecho::Finalizado);
    EXPECT_EQ(outcome.order, (std::vector<int>{2, 1}));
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
    const auto before = e;
    Recording output;

    const auto outcome = Calcula_DeadLock(e, output);

    std::vector<std::string> expected_lines = {"« RECURSO DISPONIVEL »", "D = (  0  )"};
    expected_lines.insert(expected_lines.end(), Banner.begin(), Banner.end());
    EXPECT_EQ(output.lines, expected_lines);
    EXPECT_TRUE(output.deadlock);
    EXPECT_EQ(outcome.ending, Desfecho::Interrompido);
    EXPECT_TRUE(outcome.order.empty());
    // With no process run, not even the texts of the cells may be rewritten.
    EXPECT_EQ(e, before);
}

TEST(Calcula_DeadLock, NegativeStartEndsAtOnce) {
    // Only D(2) starts negative, and process 1 would fit if a selection took
    // place: it requests "-5" of each.
    auto e = make_state(Vetor{0, 1, -1}, {{"2", "2"}}, {{"-5", "-5"}});
    const auto before = e;
    Recording output;

    // A negative entry in D ends the run before the first selection, whichever type it is in.
    EXPECT_EQ(Calcula_DeadLock(e, output).ending, Desfecho::Interrompido);

    std::vector<std::string> expected_lines = {"« RECURSO DISPONIVEL »", "D = (  1  -1  )"};
    expected_lines.insert(expected_lines.end(), Banner.begin(), Banner.end());
    EXPECT_EQ(output.lines, expected_lines);
    EXPECT_TRUE(output.deadlock);
    EXPECT_EQ(e, before);
}

TEST(Calcula_DeadLock, LowestFittingProcessRunsFirstThenSelectionRestarts) {
    // Process 1 needs what 2 gives back; 2 and 3 both fit at once.
    auto e = make_state(Vetor{0, 1}, {{"0"}, {"2"}, {"0"}}, {{"3"}, {"1"}, {"1"}});
    Recording output;
    const auto outcome = Calcula_DeadLock(e, output);
    EXPECT_EQ(outcome.order, (std::vector<int>{2, 1, 3}));
    // Two blanks: the number brings its own leading blank from Texto_Numero.
    EXPECT_EQ(output.lines[3], "«  2º PROCESSO EM EXECUÇÃO »");
    EXPECT_EQ(output.lines.back(), "PROCESSO FINALIZADOS COM SUCESSO #");
}

TEST(Calcula_DeadLock, TypedFinishedMarkKeepsAProcessFromRunning) {
    // Only an exact " *" blocks: "*" and " * " are words worth 0 and fit.
    auto e = make_state(Vetor{0, 5, 5}, {{"0", "0"}, {"0", "0"}, {"0", "0"}}, {{"1", " *"}, {"*", " * "}, {"", "x"}});
    Recording output;
    const auto outcome = Calcula_DeadLock(e, output);
    EXPECT_EQ(outcome.ending, Desfecho::Interrompido);
    EXPECT_EQ(outcome.order, (std::vector<int>{2, 3}));
    EXPECT_TRUE(output.deadlock);
    // An interrupted run has 2 opening and 4 closing lines. Between them each executed process
    // adds 15 + 4n, here with n = 3 and two executed.
    EXPECT_EQ(output.lines.size(), 6u + 2u * (15u + 4u * 3u));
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
        Recording output;
        EXPECT_EQ(Calcula_DeadLock(e, output).ending, Desfecho::Finalizado);
        // A finished run has 2 opening and 2 closing lines. Each process adds four listings of n +
        // 1 lines and 11 lines more, which makes 15 + 4n; for n = 1 the total is 23.
        EXPECT_EQ(output.lines.size(), static_cast<std::size_t>(4 + n * (15 + 4 * n))) << "n = " << n;
        EXPECT_EQ(e.VetorD[6], n);  // D ends at its start plus what was held
    }
}

TEST(Calcula_DeadLock, FractionalCellsAreWrittenBackAsNumbers) {
    // D is rounded at each step, but the allocation keeps its fraction: 0.25 + 0.5 is written as
    // 0.75, and giving it back to a D of 0 rounds to 1.
    auto e = make_state(Vetor{0, 1}, {{"0.25"}}, {{"0.5"}});
    Recording output;
    ASSERT_EQ(Calcula_DeadLock(e, output).ending, Desfecho::Finalizado);
    EXPECT_EQ(output.lines[4], "D = ( 0   )");   // 1 - 0.5 rounds to even
    EXPECT_EQ(output.lines[6], "C = ( 0.75   )");
    EXPECT_EQ(output.lines[12], " D = (  1 )");  // 0.75 + 0
}

// In the second case process 1 finishes before process 2 gives back 40000, so even the completed
// step must leave no trace: the state, the old lines and the deadlock flag all stay as they were.
TEST(Calcula_DeadLock, OverflowChangesNeitherStateNorTranscript) {
    const struct {
        const char* test_case;
        EstadoCalculo state;
    } cases[] = {
        // Granting a negative request drives D above 32767.
        {"grant", make_state(Vetor{0, 32000}, {{"0"}}, {{"-1000"}})},
        // Giving back a huge allocation drives D above 32767, after one process ran.
        {"release", make_state(Vetor{0, 1}, {{"0"}, {"40000"}}, {{"0"}, {"0"}})},
        // An allocation beyond the double range.
        {"infinite", make_state(Vetor{0, 1}, {{std::string(400, '9')}}, {{"0"}})},
    };
    for (const auto& c : cases) {
        auto e = c.state;
        Recording output;
        output.lines = {"previous transcript"};
        EXPECT_EQ(Calcula_DeadLock(e, output).ending, Desfecho::ForaDoLimite) << c.test_case;
        EXPECT_EQ(e, c.state) << c.test_case;
        EXPECT_EQ(output.lines, std::vector<std::string>{"previous transcript"}) << c.test_case;
        EXPECT_EQ(output.clearings, 0) << c.test_case;
        EXPECT_FALSE(output.deadlock) << c.test_case;
    }
}

TEST(Listar_Calculo, ListsCellsAsTheyStand) {
    auto e = make_state(Vetor{}, {{"1", "0"}, {" 2", " 1"}}, {{"", "3"}, {" *", " *"}});
    Recording output;
    Listar_Calculo(e, output, 1);
    Listar_Calculo(e, output, 2);
    // 1 selects C; 7 lists R just as 2 does.
    Listar_Calculo(e, output, 7);
    EXPECT_EQ(output.lines, (std::vector<std::string>{"", "C = (1   0   )", "      ( 2    1   )",  //
                                                      "", "R = (   3   )", "      ( *    *   )",    //
                                                      "", "R = (   3   )", "      ( *    *   )"}));
    // The listing adds to the transcript and must not clear it, since the run calls for listings
    // in the middle of its output.
    EXPECT_EQ(output.clearings, 0);

    auto um = make_state(Vetor{}, {{"5"}}, {{""}});
    Recording short_text;
    Listar_Calculo(um, short_text, 1);
    EXPECT_EQ(short_text.lines, (std::vector<std::string>{"", "C = (5   )"}));
}

/*
 * Checks which blocked processes to end so that the others can run. recovery gives the smallest
 * choices, each with the order in which the rest then execute, and the list reached by ending the
 * highest-numbered blocked process first; recovery_lines puts both into sentences. Expected lists
 * are written out for small scenarios, and one test confirms them separately by running the
 * detection on a state from which the ended processes were removed.
 */
#include "calculo/recuperacao.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "calculo/conversoes.h"
#include "calculo/deteccao.h"
#include "cenarios_conferencia.h"

using namespace calculo;

namespace {

// A fresh run in which the ended processes are gone: their holdings are
// back in D and their requests can never be met.
Desfecho without_processes(const EstadoCalculo& state, const std::vector<int>& ended) {
    EstadoCalculo e = state;
    for (const int i : ended)
        for (int j = 1; j <= e.QtdeRecursos; ++j) {
            // The holding must be read before the next line sets it to zero. The sum is a double
            // cast back to 16 bits, so the scenarios used here must keep it within that range.
            e.VetorD[j] = static_cast<std::int16_t>(e.VetorD[j] + Valor_Texto(e.MatrizC[i][j]));
            e.MatrizC[i][j] = "0";
            e.MatrizR[i][j] = std::string(MarcaFinalizado);
        }
    Transcricao transcript;
    return Calcula_DeadLock(e, transcript);
}

}  // namespace

// The second list of each ending is an execution order, not a sorted set: once P3 is ended, P2
// runs before P1.
TEST(Recovery, AllThreeDeadlockedEndAnyOne) {
    const Recovery r = recovery(cenarios::three_in_deadlock());
    const std::vector<Ending> expected_values = {{{1}, {2, 3}}, {{2}, {1, 3}}, {{3}, {2, 1}}};
    EXPECT_EQ(r.smallest, expected_values);
    EXPECT_EQ(r.highest_first, (std::vector<int>{3}));
}

TEST(Recovery, OnlyEndingP2Works) {
    const Recovery r = recovery(cenarios::only_p2_finishes());
    const std::vector<Ending> expected_values = {{{2}, {1, 3}}};
    EXPECT_EQ(r.smallest, expected_values);
    // Ending P3 frees too little: P2 goes too, then P1 runs.
    EXPECT_EQ(r.highest_first, (std::vector<int>{3, 2}));
}

TEST(Recovery, StartsWhereTheRunStopped) {
    // P1 runs and gives back (2 0); P2 and P3 then each wait for what the other holds.
    const EstadoCalculo e = cenarios::state_before({"3", "2"}, {{"1", "0"}, {"0", "1"}, {"1", "1"}},
                                            {{"1", "0"}, {"3", "1"}, {"0", "1"}});
    const Recovery r = recovery(e);
    // Existing is (3 2) and (2 2) is held, so D starts at (1 0) and is (2 0) after P1. Ending P2
    // makes it (2 1), enough for the (0 1) P3 asks; ending P3 makes it (3 1), exactly what P2
    // asks. P1 has already finished, so it appears in no list.
    const std::vector<Ending> expected_values = {{{2}, {3}}, {{3}, {2}}};
    EXPECT_EQ(r.smallest, expected_values);
    EXPECT_EQ(r.highest_first, (std::vector<int>{3}));
}

TEST(Recovery, NothingBlockedNothingToEnd) {
    const Recovery r = recovery(cenarios::three_finish());
    EXPECT_TRUE(r.smallest.empty());
    EXPECT_TRUE(r.highest_first.empty());
}

TEST(Recovery, AfterTheEndingARunOfTheRestFinishesEveryOtherProcess) {
    for (const EstadoCalculo& e : {cenarios::three_in_deadlock(), cenarios::only_p2_finishes()}) {
        const Recovery r = recovery(e);
        std::vector<std::vector<int>> choices_list;
        for (const Ending& ending : r.smallest) choices_list.push_back(ending.ended);
        choices_list.push_back(r.highest_first);
        for (auto ended : choices_list) {
            // highest_first comes in the order of ending, such as 3 then 2, while remained is
            // built in ascending order. The loop variable is a copy, so sorting leaves the list
            // itself alone.
            std::sort(ended.begin(), ended.end());
            const Desfecho d = without_processes(e, ended);
            std::vector<int> remained;
            for (int i = 1; i <= e.QtdeProcessos; ++i)
                if (std::find(d.order.begin(), d.order.end(), i) == d.order.end()) remained.push_back(i);
            // Equality checks both directions: another process still stuck would add a number to
            // remained, and an ended one that ran would be missing from it.
            EXPECT_EQ(remained, ended);
        }
    }
}

// The remark on order appears only when the convention ends more than one process, and the third
// sentence only when the other convention changes the answer. In that case D starts at 0, P1 asks
// nothing and gives back 2, and P2 still waits for 3, more than exists. With no deadlock there are
// no lines at all.
TEST(RecoveryLines, SayEveryChoiceAndBothConventions) {
    EXPECT_EQ(recovery_lines(cenarios::three_in_deadlock()),
              (std::vector<std::string>{"Para encerrar o deadlock: encerrar P1 (depois P2 e P3 executam); ou P2 (depois "
                                        "P1 e P3 executam); ou P3 (depois P2 e P1 executam).",
                                        "Encerrando sempre o bloqueado de maior número: P3."}));
    EXPECT_EQ(recovery_lines(cenarios::only_p2_finishes()),
              (std::vector<std::string>{"Para encerrar o deadlock: encerrar P2 (depois P1 e P3 executam).",
                                        "Encerrando sempre o bloqueado de maior número: P3 e P2, nessa ordem."}));
    // P2 holds nothing: the other convention finds no deadlock.
    EXPECT_EQ(recovery_lines(cenarios::state_before({"2"}, {{"2"}, {"0"}}, {{"0"}, {"3"}})),
              (std::vector<std::string>{"Para encerrar o deadlock: encerrar P2 (não resta outro bloqueado).",
                                        "Encerrando sempre o bloqueado de maior número: P2.",
                                        "Se quem não detém nada for dado por finalizado, nenhum processo fica em deadlock."}));
    EXPECT_TRUE(recovery_lines(cenarios::three_finish()).empty());
}

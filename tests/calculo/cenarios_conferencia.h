#pragma once
// Scenarios whose valid orders and recovery were worked out by hand, as the
// run starts on them: E and the allocation through the input steps, R filled.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calculo/passos.h"

namespace cenarios {

using Rows = std::vector<std::vector<std::string>>;

inline calculo::EstadoCalculo state_before(const std::vector<std::string>& E, const Rows& C, const Rows& R) {
    calculo::EstadoCalculo state;
    state.QtdeRecursos = static_cast<int>(E.size());
    state.QtdeProcessos = static_cast<int>(C.size());
    calculo::TextosExistentes txtR{};
    calculo::TextosGrade allocation{};
    calculo::TextosGrade requests{};
    for (std::size_t j = 0; j < E.size(); ++j) txtR[j] = E[j];
    for (std::size_t i = 0; i < C.size(); ++i)
        for (std::size_t j = 0; j < E.size(); ++j) {
            calculo::Celula(allocation, static_cast<int>(i) + 1, static_cast<int>(j) + 1) = C[i][j];
            calculo::Celula(requests, static_cast<int>(i) + 1, static_cast<int>(j) + 1) = R[i][j];
        }
    EXPECT_EQ(calculo::existing_resources_step(state, txtR), std::nullopt);
    EXPECT_EQ(calculo::allocation_step(state, allocation), std::nullopt);
    calculo::fill_matrix(requests, state.MatrizR);
    return state;
}

// The textbook case: D = (2 1 0 0), only P3 fits, then P2, then P1.
inline calculo::EstadoCalculo three_finish() {
    return state_before({"4", "2", "3", "1"}, {{"0", "0", "1", "0"}, {"2", "0", "0", "1"}, {"0", "1", "2", "0"}},
                 {{"2", "0", "0", "1"}, {"1", "0", "1", "0"}, {"2", "1", "0", "0"}});
}

// The same, P3 asking for the fourth resource type too: nothing fits.
inline calculo::EstadoCalculo three_in_deadlock() {
    return state_before({"4", "2", "3", "1"}, {{"0", "0", "1", "0"}, {"2", "0", "0", "1"}, {"0", "1", "2", "0"}},
                 {{"2", "0", "0", "1"}, {"1", "0", "1", "0"}, {"2", "1", "0", "1"}});
}

// D = (1 1): P1 and P2 fit in either order, P3 only after both.
inline calculo::EstadoCalculo two_orders() {
    return state_before({"3", "3"}, {{"1", "0"}, {"0", "1"}, {"1", "1"}}, {{"1", "0"}, {"0", "1"}, {"2", "2"}});
}

// D = (0 0): only what P2 holds lets P1 and P3 run.
inline calculo::EstadoCalculo only_p2_finishes() {
    return state_before({"2", "2"}, {{"1", "0"}, {"0", "2"}, {"1", "0"}}, {{"0", "2"}, {"2", "0"}, {"0", "2"}});
}

}  // namespace cenarios

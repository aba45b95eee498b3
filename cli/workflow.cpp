/*
 * Takes a scenario through three steps that share one EstadoCalculo: existing resources,
 * allocation, then requests with the run itself. VetorD changes meaning on the way, from E to the
 * D before the run to the D at its end, so each value is copied out before the next step
 * overwrites it. The first refusal ends the work and names the input at fault. After a completed
 * run, the blocked processes, their shortfalls and the recovery are derived from the order, the
 * final state and the original texts. The starting state can be rebuilt later from the scenario
 * and the result.
 */
#include "workflow.h"

#include <algorithm>
#include <utility>

#include "calculo/conversoes.h"
#include "calculo/execucao.h"
#include "calculo/passos.h"

namespace cli {

using calculo::Desfecho;
using calculo::Recusa;

namespace {

// What kept each blocked process from running, as the run compared it.
std::vector<Shortfall> shortages_of(const calculo::EstadoCalculo& state, const calculo::Vetor& start,
                          const std::vector<int>& blocked) {
    const int m = state.QtdeRecursos;
    std::vector<Shortfall> list;
    // A start of D = (2, -1, 0) gives the single entry {0, 2, 0, -1}.
    for (int j = 1; j <= m; ++j)
        if (start[j] < 0) list.push_back({0, j, 0, start[j]});
    if (!list.empty()) return list;  // the run stopped before comparing anything
    for (const int i : blocked)
        for (int j = 1; j <= m; ++j) {
            // Only blocked rows can be read here: the run overwrites the cells of a process that
            // ran with MarcaFinalizado.
            const double requested = calculo::Valor_Texto(state.MatrizR[i][j]);
            // The request is compared as the unrounded number in its cell, so 2.5 against a D of 2
            // is a shortfall, while 2 against 2 is not.
            if (!(requested <= state.VetorD[j])) list.push_back({i, j, requested, state.VetorD[j]});
        }
    return list;
}

}  // namespace

std::variant<Result, Refusal> run_workflow(const cenario::Scenario& cenario) {
    const int m = cenario.QtdeRecursos;
    const int n = cenario.QtdeProcessos;
    calculo::EstadoCalculo state;
    state.QtdeRecursos = m;
    state.QtdeProcessos = n;

    // The keys put in a Refusal are those of the JSON input. The label stays empty for the first
    // two steps because there is no D caption until the allocation has been accepted.
    if (const auto refusal = calculo::existing_resources_step(state, cenario.existing))
        return Refusal{"existentes", *refusal, {}};
    Result result;
    // Has to be taken before the allocation step, while VetorD still holds E.
    result.existing = state.VetorD;
    if (const auto refusal = calculo::allocation_step(state, cenario.allocation))
        return Refusal{"alocacao", *refusal, {}};
    result.label = calculo::vector_caption(state.VetorD, m);
    // The run changes VetorD in place, yet the shortfalls and the recovery both need the D it
    // began with.
    const calculo::Vetor start = state.VetorD;
    result.start = start;

    // Room for the longest run, its rows about five bytes a cell.
    const auto lines = static_cast<std::size_t>(4 + n * (15 + 4 * n));
    // With n = 5 and m = 6 this is 4 + 5 * 35 = 179 lines and 179 * 38 = 6802 bytes. An
    // interrupted run writes fewer lines than one in which all n processes finish.
    result.transcript.reserve(lines, lines * static_cast<std::size_t>(8 + 5 * m));
    const auto step = calculo::requests_step(state, cenario.requests, result.transcript);
    // An overflow during the run comes back from the same call as a refused request cell, but
    // belongs to no single input, hence the empty key.
    if (const auto* refusal = std::get_if<Recusa>(&step))
        return Refusal{*refusal == Recusa::ExecucaoForaDoLimite ? "" : "requisicoes", *refusal, result.label};
    const auto& outcome = std::get<Desfecho>(step);

    result.deadlock = result.transcript.deadlock;
    result.order = outcome.order;
    // Blocked is whatever the order leaves out: with n = 3 and order {2} it becomes {1, 3}.
    // Counting upwards keeps the list ascending, and the lists built from it follow that order.
    for (int i = 1; i <= n; ++i)
        if (std::find(outcome.order.begin(), outcome.order.end(), i) == outcome.order.end())
            result.blocked.push_back(i);
    for (int j = 1; j <= m; ++j) result.available.push_back(state.VetorD[j]);
    // state.VetorD is the final D by now, which is what the shortfalls are measured against.
    result.shortfalls = shortages_of(state, start, result.blocked);
    if (!result.blocked.empty()) {
        // Built from the scenario's own texts, not from the state, whose rows for finished
        // processes no longer hold their numbers. When nothing is blocked this is skipped, leaving
        // in_deadlock empty and recovery_result without a value.
        const calculo::RunNumbers numbers(m, n, start, cenario.allocation, cenario.requests);
        for (const int i : result.blocked)
            if (calculo::holds_something(numbers, i)) result.in_deadlock.push_back(i);
        result.recovery_result = calculo::recovery(numbers, result.order, state.VetorD);
    }
    return result;
}

// The result must come from a completed run of this same scenario, since D is taken from it and
// not worked out again from the allocation. The matrices are filled afresh because the run marked
// the rows of finished processes in its own state.
calculo::EstadoCalculo start_of_run(const cenario::Scenario& cenario, const Result& result) {
    calculo::EstadoCalculo before;
    before.QtdeRecursos = cenario.QtdeRecursos;
    before.QtdeProcessos = cenario.QtdeProcessos;
    before.VetorD = result.start;
    calculo::fill_matrix(cenario.allocation, before.MatrizC);
    calculo::fill_matrix(cenario.requests, before.MatrizR);
    return before;
}

}  // namespace cli

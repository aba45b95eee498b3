/*
 * Chains three steps over one EstadoCalculo, each working on what the one before it left there,
 * and stops at the first that refuses. A Refusal carries along what the earlier steps had already
 * produced. run_requests copies the state before its step rewrites it, then works out why
 * processes stayed blocked from that copy and the final D.
 */
#include "scenario_run.h"

#include <algorithm>
#include <utility>

#include "passos.h"

namespace calculo {

std::string Refusal::text() const {
    // "key": message. (Appended: g++ 12 at -O3 warns falsely on "\"" + text.)
    std::string words;
    if (!key.empty()) words.append("\"").append(key).append("\": ");
    return words.append(message(refusal));
}

ScenarioRun run_scenario(const Scenario& scenario) {
    EstadoCalculo state;
    state.QtdeRecursos = scenario.QtdeRecursos;
    state.QtdeProcessos = scenario.QtdeProcessos;
    if (const auto refusal = existing_resources_step(state, scenario.existing))
        return Refusal{"existentes", *refusal, {}, {}, {}};
    // VetorD is still E here; the copy must be taken before the allocation step works on the
    // state.
    const Vetor existing = state.VetorD;
    if (const auto refusal = allocation_step(state, scenario.allocation))
        return Refusal{"alocacao", *refusal, {}, existing, {}};
    return run_requests(state, existing, scenario.requests);
}

ScenarioRun run_requests(EstadoCalculo& state, const Vetor& existing, const TextosGrade& requests) {
    const int m = state.QtdeRecursos;
    const int n = state.QtdeProcessos;
    // Filled in place, and returned by its one name so that it is never
    // moved: a result holds its transcript and the grids the run began on.
    ScenarioRun run(std::in_place_type<Result>);
    Result& result = std::get<Result>(run);
    result.existing = existing;
    result.label = vector_caption(state.VetorD, m);
    result.before.QtdeRecursos = m;
    result.before.QtdeProcessos = n;
    result.before.VetorD = state.VetorD;
    result.before.MatrizC = state.MatrizC;
    fill_matrix(requests, result.before.MatrizR);

    // Room for the longest run, its rows about five bytes a cell.
    const std::size_t lines = longest_transcript(n);
    // With m = 3, each line is given 8 + 5 * 3 = 23 bytes.
    result.transcript.reserve(lines, lines * static_cast<std::size_t>(8 + 5 * m));
    auto step = requests_step(state, requests, result.transcript);
    if (const auto* refusal = std::get_if<Recusa>(&step)) {
        // The Refusal is built in full from result, then the assignment destroys the Result inside
        // run. From there on result refers to nothing, so the function must return at once.
        run = Refusal{*refusal == Recusa::ExecucaoForaDoLimite ? "" : "requisicoes", *refusal, result.label, existing,
                      std::move(result.before)};
        return run;
    }
    auto& outcome = std::get<Desfecho>(step);

    result.deadlock = result.transcript.deadlock;
    result.order = std::move(outcome.order);
    result.half_steps = std::move(outcome.half_steps);
    result.ending_line = outcome.ending_line;
    for (int i = 1; i <= n; ++i)
        if (std::find(result.order.begin(), result.order.end(), i) == result.order.end()) result.blocked.push_back(i);
    for (int j = 1; j <= m; ++j) result.available.push_back(state.VetorD[j]);
    if (!result.blocked.empty()) {
        // Built from the copy, since state now holds what the run left.
        const RunNumbers numbers(result.before);
        result.shortfalls = shortfalls(numbers, state.VetorD, result.blocked);
        // With 2 and 3 blocked and 3 holding nothing, only 2 enters in_deadlock.
        for (const int i : result.blocked)
            if (holds_something(numbers, i)) result.in_deadlock.push_back(i);
        result.recovery_result = recovery(numbers, result.order, state.VetorD);
    }
    return run;
}

}  // namespace calculo

#include "avoidance_run.h"

#include <utility>

namespace calculo {

bool AvoidanceResult::granted() const {
    return outcome.state_safety.safe && (!outcome.decision || outcome.decision->result == Decisao::Atendido);
}

AvoidanceRun run_avoidance(const Scenario& scenario) {
    // Filled in place, and returned by its one name so that it is never
    // moved: a result holds its transcript and two states of two grids.
    AvoidanceRun run(std::in_place_type<AvoidanceResult>);
    AvoidanceResult& result = std::get<AvoidanceResult>(run);
    auto state = avoidance_state(scenario.QtdeRecursos, scenario.QtdeProcessos, scenario.existing,
                                 scenario.allocation, *scenario.declared, scenario.claims);
    if (auto* refusal = std::get_if<RecusaBanqueiro>(&state)) {
        run = *refusal;
        return run;
    }
    result.state = std::move(std::get<EstadoBanqueiro>(state));
    // Room for the longest transcript, both runs and their listings, its rows about five bytes a cell.
    const int n = scenario.QtdeProcessos;
    const auto lines = static_cast<std::size_t>(2 * (6 + 2 * n + n * (15 + 4 * n)) + 12);
    result.transcript.reserve(lines, lines * static_cast<std::size_t>(8 + 5 * scenario.QtdeRecursos));
    auto outcome = Calcula_Banqueiro(result.state, scenario.pedido, result.transcript);
    if (auto* refusal = std::get_if<RecusaBanqueiro>(&outcome)) {
        run = *refusal;
        return run;
    }
    result.outcome = std::move(std::get<DesfechoBanqueiro>(outcome));
    return run;
}

}  // namespace calculo

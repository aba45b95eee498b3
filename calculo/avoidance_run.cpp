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
    auto refusal = avoidance_state(result.state, scenario.QtdeRecursos, scenario.QtdeProcessos, scenario.existing,
                                   scenario.allocation, *scenario.declared, scenario.claims);
    if (!refusal) {
        // Room for the longest transcript, both runs and their listings, its rows about five bytes a cell.
        const int n = scenario.QtdeProcessos;
        const auto lines = static_cast<std::size_t>(2 * (6 + 2 * n + n * (15 + 4 * n)) + 12);
        result.transcript.reserve(lines, lines * static_cast<std::size_t>(8 + 5 * scenario.QtdeRecursos));
        refusal = Calcula_Banqueiro(result.state, scenario.pedido, result.transcript, result.outcome);
    }
    if (refusal) run = *refusal;
    return run;
}

}  // namespace calculo

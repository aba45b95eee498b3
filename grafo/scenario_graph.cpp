/*
 * Turns a run's record or a scenario's boxes into a RunGraph by choosing the constructor that
 * fits, and gives nullopt when there is no state to draw. The two functions that read a scenario
 * build its state without running it, so their graphs hold step 0 alone.
 */
#include "scenario_graph.h"

#include <string>

#include "calculo/banqueiro.h"
#include "calculo/grade.h"

namespace grafo {

namespace {

calculo::EstadoCalculo dimensions(const calculo::Scenario& c) {
    calculo::EstadoCalculo state;
    state.QtdeRecursos = c.QtdeRecursos;
    state.QtdeProcessos = c.QtdeProcessos;
    return state;
}

}  // namespace

std::optional<RunGraph> run_graph(const calculo::ScenarioRun& run, const std::optional<std::string>& title) {
    if (const auto* result = std::get_if<calculo::Result>(&run)) return RunGraph(*result, title);
    const auto& refusal = std::get<calculo::Refusal>(run);
    if (!refusal.before) return std::nullopt;
    return RunGraph(refusal.existing, *refusal.before, title, std::string(calculo::message(refusal.refusal)));
}

std::optional<RunGraph> scenario_graph(const calculo::Scenario& c) {
    calculo::EstadoCalculo state = dimensions(c);
    const auto existing = calculo::existing_vector(state.VetorD, c.existing, c.QtdeRecursos);
    if (!existing) return std::nullopt;
    const auto available = calculo::available_vector(*existing, c.allocation, c.QtdeRecursos, c.QtdeProcessos);
    if (!available) return std::nullopt;
    // VetorD, handed to existing_vector above, now takes what the allocation leaves: with 5 units
    // existing and a column of C adding up to 3, D is 2.
    state.VetorD = *available;
    calculo::fill_matrix(c.allocation, state.MatrizC);
    calculo::fill_matrix(c.requests, state.MatrizR);
    return RunGraph(*existing, state, c.title, std::nullopt);
}

std::optional<RunGraph> banker_boxes_graph(const calculo::Scenario& c) {
    const auto state = calculo::avoidance_state(c.QtdeRecursos, c.QtdeProcessos, c.existing, c.allocation,
                                                *c.declared, c.claims);
    // A state the core does not accept comes back as another alternative of the variant and gives
    // no graph.
    if (const auto* taken = std::get_if<calculo::EstadoBanqueiro>(&state)) return RunGraph(*taken, c.title);
    return std::nullopt;
}

}  // namespace grafo

/*
 * Builds the state a RunGraph draws from a scenario, in two ways. One goes through the input steps
 * in order and then lets the graph make the run; the other computes D straight from the vectors
 * and makes no run. Both hand over E apart from D.
 */
#include "scenario_graph.h"

#include <string>

#include "calculo/passos.h"

namespace grafo {

namespace {

calculo::EstadoCalculo dimensions(const cenario::Scenario& c) {
    calculo::EstadoCalculo state;
    state.QtdeRecursos = c.QtdeRecursos;
    state.QtdeProcessos = c.QtdeProcessos;
    return state;
}

}  // namespace

std::optional<RunGraph> run_graph(const cenario::Scenario& c) {
    calculo::EstadoCalculo state = dimensions(c);
    if (calculo::existing_resources_step(state, c.existing)) return std::nullopt;
    // VetorD still holds E here, so it is copied before the allocation step leaves in it what
    // remains.
    const calculo::Vetor existing = state.VetorD;
    if (calculo::allocation_step(state, c.allocation)) return std::nullopt;
    // The request step's own refusal; the run's is found by running it.
    std::optional<std::string> refusal;
    if (const auto r = calculo::total_refusal(calculo::sum_matrix(c.requests, c.QtdeRecursos, c.QtdeProcessos)))
        refusal = std::string(calculo::message(*r));
    // Filled even after a refusal, because step 0 still draws the requests.
    calculo::fill_matrix(c.requests, state.MatrizR);
    return RunGraph(existing, state, c.title, refusal);
}

std::optional<RunGraph> scenario_graph(const cenario::Scenario& c) {
    calculo::EstadoCalculo state = dimensions(c);
    const auto existing = calculo::existing_vector(state.VetorD, c.existing, c.QtdeRecursos);
    if (!existing) return std::nullopt;
    const auto available = calculo::available_vector(*existing, c.allocation, c.QtdeRecursos, c.QtdeProcessos);
    if (!available) return std::nullopt;
    // D may be below zero here: E = 2 with 3 allocated gives -1.
    state.VetorD = *available;
    calculo::fill_matrix(c.allocation, state.MatrizC);
    calculo::fill_matrix(c.requests, state.MatrizR);
    return RunGraph::before_run(*existing, state, c.title);
}

}  // namespace grafo

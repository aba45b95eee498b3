#include "scenario_graph.h"

#include <string>

#include "calculo/passos.h"

namespace grafo {

namespace {

calculo::EstadoCalculo dimensions(const cenario::Scenario& c) {
    calculo::EstadoCalculo estado;
    estado.QtdeRecursos = c.QtdeRecursos;
    estado.QtdeProcessos = c.QtdeProcessos;
    return estado;
}

}  // namespace

std::optional<RunGraph> run_graph(const cenario::Scenario& c) {
    calculo::EstadoCalculo estado = dimensions(c);
    if (calculo::existing_resources_step(estado, c.existentes)) return std::nullopt;
    const calculo::Vetor existentes = estado.VetorD;
    if (calculo::allocation_step(estado, c.alocacao)) return std::nullopt;
    // The request step's own refusal; the run's is found by running it.
    std::optional<std::string> recusa;
    if (const auto r = calculo::total_refusal(calculo::sum_matrix(c.requisicoes, c.QtdeRecursos, c.QtdeProcessos)))
        recusa = std::string(calculo::message(*r));
    calculo::fill_matrix(c.requisicoes, estado.MatrizR);
    return RunGraph(existentes, estado, c.titulo, recusa);
}

std::optional<RunGraph> scenario_graph(const cenario::Scenario& c) {
    calculo::EstadoCalculo estado = dimensions(c);
    const auto existentes = calculo::existing_vector(estado.VetorD, c.existentes, c.QtdeRecursos);
    if (!existentes) return std::nullopt;
    const auto disponivel = calculo::available_vector(*existentes, c.alocacao, c.QtdeRecursos, c.QtdeProcessos);
    if (!disponivel) return std::nullopt;
    estado.VetorD = *disponivel;
    calculo::fill_matrix(c.alocacao, estado.MatrizC);
    calculo::fill_matrix(c.requisicoes, estado.MatrizR);
    return RunGraph::before_run(*existentes, estado, c.titulo);
}

}  // namespace grafo

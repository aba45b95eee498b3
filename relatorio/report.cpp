#include "report.h"

#include <utility>

#include "calculo/passos.h"
#include "grafo/scenario_graph.h"

namespace relatorio {

namespace {

// D as the allocation step leaves it, or nothing when E or C is refused.
std::optional<calculo::Vetor> available_before_the_run(const cenario::Scenario& c) {
    calculo::EstadoCalculo estado;
    estado.QtdeRecursos = c.QtdeRecursos;
    estado.QtdeProcessos = c.QtdeProcessos;
    if (calculo::Passo_Existentes(estado, c.existentes) || calculo::Passo_Alocacao(estado, c.alocacao))
        return std::nullopt;
    return estado.VetorD;
}

}  // namespace

Report scenario_report(const cenario::Scenario& cenario, QDate data) {
    const auto grafo = grafo::scenario_graph(cenario);
    return {cenario, data, available_before_the_run(cenario), std::nullopt, grafo ? grafo->svg(0) : std::string()};
}

std::variant<Report, cli::Refusal> run_report(const cenario::Scenario& cenario, QDate data) {
    auto execucao = cli::run_workflow(cenario);
    if (auto* recusa = std::get_if<cli::Refusal>(&execucao)) return std::move(*recusa);
    const auto grafo = grafo::run_graph(cenario);  // the steps passed, so there is one
    return Report{cenario, data, available_before_the_run(cenario), std::move(std::get<cli::Result>(execucao)),
                  grafo ? grafo->svg(grafo->last_step()) : std::string()};
}

}  // namespace relatorio

#include "report.h"

#include <utility>

#include "calculo/passos.h"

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
    return {cenario, data, available_before_the_run(cenario), std::nullopt};
}

std::variant<Report, cli::Refusal> run_report(const cenario::Scenario& cenario, QDate data) {
    auto execucao = cli::run_workflow(cenario);
    if (auto* recusa = std::get_if<cli::Refusal>(&execucao)) return std::move(*recusa);
    Report report = scenario_report(cenario, data);
    report.execucao = std::move(std::get<cli::Result>(execucao));
    return report;
}

}  // namespace relatorio

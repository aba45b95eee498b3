#include "report.h"

#include <exception>
#include <utility>

#include "calculo/passos.h"
#include "grafo/scenario_graph.h"

namespace relatorio {

namespace {

// D as the allocation step leaves it, or nothing when E or C is refused.
std::optional<calculo::Vetor> available_before_the_run(const cenario::Scenario& c) {
    calculo::EstadoCalculo state;
    state.QtdeRecursos = c.QtdeRecursos;
    state.QtdeProcessos = c.QtdeProcessos;
    if (calculo::existing_resources_step(state, c.existing) || calculo::allocation_step(state, c.allocation))
        return std::nullopt;
    return state.VetorD;
}

// The graph's SVG at its last step (step 0 before a run) into the report,
// or why Graphviz could not draw it.
void draw_graph(Report& report, bool after_run) {
    if (report.cenario.QtdeRecursos < 1 || report.cenario.QtdeProcessos < 1) return;  // no dimensions chosen yet
    try {
        const auto g = after_run ? grafo::run_graph(report.cenario) : grafo::scenario_graph(report.cenario);
        if (g) report.grafo = g->svg(after_run ? g->last_step() : 0);
    } catch (const std::exception& e) {
        report.graph_failure = e.what();
    }
}

}  // namespace

Report scenario_report(const cenario::Scenario& cenario, QDate data) {
    Report report{cenario, data, available_before_the_run(cenario), std::nullopt, {}, {}};
    draw_graph(report, false);
    return report;
}

std::variant<Report, cli::Refusal> run_report(const cenario::Scenario& cenario, QDate data) {
    auto run_result = cli::run_workflow(cenario);
    if (auto* refusal = std::get_if<cli::Refusal>(&run_result)) return std::move(*refusal);
    Report report{cenario, data, available_before_the_run(cenario), std::move(std::get<cli::Result>(run_result)), {}, {}};
    draw_graph(report, true);
    return report;
}

}  // namespace relatorio

#include "report.h"

#include <exception>
#include <utility>

#include "grafo/run_graph.h"
#include "grafo/scenario_graph.h"

namespace relatorio {

namespace {

// D as the allocation step leaves it, or nothing when E or C is refused.
std::optional<calculo::Vetor> available_before_the_run(const calculo::Scenario& c) {
    const auto run = calculo::run_scenario(c);
    if (const auto* result = std::get_if<calculo::Result>(&run)) return result->before.VetorD;
    if (const auto& before = std::get<calculo::Refusal>(run).before) return before->VetorD;
    return std::nullopt;
}

// The state of an avoidance scenario, or nothing when its input is refused.
std::optional<calculo::EstadoBanqueiro> banker_state_of(const calculo::Scenario& c) {
    auto state = calculo::avoidance_state(c.QtdeRecursos, c.QtdeProcessos, c.existing, c.allocation, *c.declared, c.claims);
    if (auto* accepted = std::get_if<calculo::EstadoBanqueiro>(&state)) return std::move(*accepted);
    return std::nullopt;
}

// The banker's graph: step 0 the state and, when the state is unsafe or the
// request is not granted, the end of it all.
void draw_banker_graph(Report& report) {
    // Before a run, the state the boxes hold, captioned as such.
    const auto g = report.avoidance ? std::optional(grafo::RunGraph(*report.avoidance, report.cenario.title))
                                    : grafo::banker_boxes_graph(report.cenario);
    if (!g) return;
    report.grafo = g->svg(0);
    if (report.avoidance && !report.avoidance->granted()) report.end_graph = g->svg(g->last_step());
}

// The graph's SVG at step 0 into the report and, when the run stops short,
// at its end; or why Graphviz could not draw them.
void draw_graph(Report& report) {
    if (report.cenario.QtdeRecursos < 1 || report.cenario.QtdeProcessos < 1) return;  // no dimensions chosen yet
    try {
        if (report.cenario.declared) return draw_banker_graph(report);
        const auto g = report.run_result ? std::optional(grafo::RunGraph(*report.run_result, report.cenario.title))
                                         : grafo::scenario_graph(report.cenario);
        if (!g) return;
        report.grafo = g->svg(0);
        if (report.run_result && !report.run_result->blocked.empty()) report.end_graph = g->svg(g->last_step());
    } catch (const std::exception& e) {
        report.graph_failure = e.what();
    }
}

}  // namespace

const calculo::TranscriptText* Report::transcript() const {
    if (run_result) return &run_result->transcript;
    return avoidance ? &avoidance->transcript : nullptr;
}

Report scenario_report(const calculo::Scenario& cenario, QDate data) {
    if (cenario.declared) {
        Report report{cenario, data, std::nullopt, std::nullopt, {}, {}, {}, banker_state_of(cenario), std::nullopt};
        if (report.banker_state) report.available = report.banker_state->VetorD;
        draw_graph(report);
        return report;
    }
    Report report{cenario, data, available_before_the_run(cenario), std::nullopt, {}, {}, {}, std::nullopt, std::nullopt};
    draw_graph(report);
    return report;
}

Report run_report(const calculo::Scenario& cenario, calculo::Result run_result, QDate data) {
    const calculo::Vetor available = run_result.before.VetorD;
    Report report{cenario, data, available, std::move(run_result), {}, {}, {}, std::nullopt, std::nullopt};
    draw_graph(report);
    return report;
}

Report avoidance_report(const calculo::Scenario& cenario, calculo::AvoidanceResult run, QDate data) {
    Report report{cenario, data, run.state.VetorD, std::nullopt, {}, {}, {}, run.state, std::move(run)};
    draw_graph(report);
    return report;
}

}  // namespace relatorio

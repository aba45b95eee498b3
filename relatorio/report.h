#pragma once
// What a report shows: the scenario, D before the run and, once the run has
// been done, its outcome and transcript. A detection scenario's run, or an
// avoidance scenario's (the banker's algorithm): its state with Need, its
// verdict and the request's decision.

#include <optional>
#include <string>

#include <QDate>

#include "calculo/avoidance_run.h"
#include "calculo/estado_calculo.h"
#include "calculo/scenario.h"
#include "calculo/scenario_run.h"

namespace relatorio {

struct Report {
    calculo::Scenario cenario;                // the texts of the boxes in use, and the title
    QDate data;                               // the day the report was made
    std::optional<calculo::Vetor> available;   // D before the run, once E and C pass their steps
    std::optional<calculo::Result> run_result; // the run; empty while it has not been done
    std::string grafo;          // the scenario's graph as SVG, before the run (its step 0); empty when there is no D
    std::string end_graph;      // when the run stops short, its end: the blocked and what they lack; else empty
    std::string graph_failure;  // why Graphviz could not draw it; empty when it could
    // An avoidance scenario's state once its input passes (its D and Need),
    // and its run once done.
    std::optional<calculo::EstadoBanqueiro> banker_state;
    std::optional<calculo::AvoidanceResult> avoidance;

    // The run's transcript, of either kind; none while it has not been done.
    const calculo::TranscriptText* transcript() const;
};

// The report of a scenario whose calculation has not been done.
Report scenario_report(const calculo::Scenario& cenario, QDate data);

// The report of a scenario and its run.
Report run_report(const calculo::Scenario& cenario, calculo::Result run_result, QDate data);

// The report of an avoidance scenario and its banker's run.
Report avoidance_report(const calculo::Scenario& cenario, calculo::AvoidanceResult run, QDate data);

}  // namespace relatorio

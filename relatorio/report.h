#pragma once
// What a report shows: the scenario, D before the run and, once the run has
// been done, its outcome and transcript.

#include <optional>
#include <string>
#include <variant>

#include <QDate>

#include "calculo/estado_calculo.h"
#include "cenario/scenario.h"
#include "cli/workflow.h"

namespace relatorio {

struct Report {
    cenario::Scenario cenario;                // the texts of the boxes in use, and the title
    QDate data;                               // the day the report was made
    std::optional<calculo::Vetor> available;   // D before the run, once E and C pass their steps
    std::optional<cli::Result> run_result;     // the run; empty while it has not been done
    std::string grafo;          // the graph as SVG: at the run's last step, or before any run; empty when there is no D
    std::string graph_failure;  // why Graphviz could not draw it; empty when it could
};

// The report of a scenario whose calculation has not been done.
Report scenario_report(const cenario::Scenario& cenario, QDate data);

// The report of a scenario after the window's input steps and the run, or
// the refusal of the first step that refused it.
std::variant<Report, cli::Refusal> run_report(const cenario::Scenario& cenario, QDate data);

}  // namespace relatorio

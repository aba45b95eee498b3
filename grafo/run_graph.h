#pragma once
// The resource-allocation graph of a scenario at each step of its run:
// step 0 the scenario before the run; for the k-th process that runs, step
// 2k - 1 once it has received its requests and step 2k once it has given
// everything back; the last step the end, with the blocked processes and
// the requests that keep them so. Laid out once by Graphviz, so that every
// step draws each node at the same place.
//
// The banker's graph reads the same way, each need drawn as a claim (dashed,
// from the process to the resource type) and the end saying whether the
// state is safe; with a request it goes on: the request drawn (solid), and
// when it is tested the state with it granted, each step of that state's
// run, its end and, when refused, the state as it was again.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "calculo/avoidance_run.h"
#include "calculo/estado_calculo.h"
#include "calculo/scenario_run.h"

namespace grafo {

struct RunSteps;

class RunGraph {
public:
    // The graph of a run, from its record.
    RunGraph(const calculo::Result& run, std::optional<std::string> title);
    // The graph of the banker's run, from its record.
    RunGraph(const calculo::AvoidanceResult& run, std::optional<std::string> title);

    // The scenario as its input steps left it, before the run: E, the D before
    // the run and C and R as the run reads them; with the refusal's message
    // when the run refuses it (then only step 0 is drawn, the refusal in the
    // caption), or else the run neither made nor told.
    RunGraph(const calculo::Vetor& existing, const calculo::EstadoCalculo& before,
             std::optional<std::string> title, std::optional<std::string> refusal);
    // The banker's state as its boxes hold it, before the run: step 0 alone.
    RunGraph(const calculo::EstadoBanqueiro& state, std::optional<std::string> title);

    RunGraph(RunGraph&&) noexcept;
    RunGraph& operator=(RunGraph&&) noexcept;
    ~RunGraph();

    // 0 when the run refuses or has not run, else 2 * (processes that ran) + 1;
    // the banker's with a request goes on as its steps say.
    int last_step() const;
    std::string caption(int step) const;      // "Passo 3 de 11: 2º processo em execução" or the like
    // Every line the picture's caption holds: the title's, the step's, the
    // end's order and blocked processes, the cycle at the start and the end.
    std::vector<std::string> caption_lines(int step) const;
    std::string description(int step) const;  // the step in words, for screen readers
    std::string dot(int step) const;          // Graphviz text, fixed order
    std::string svg(int step) const;          // SVG drawn by the library, positions fixed across steps, captioned
    std::string picture(int step) const;      // the same without the caption, for a window that shows it beside

    // The transcript's lines against the steps (lines from 0): the step a
    // line belongs to, and the line where a step begins (the line that names
    // its process, or the ending's first line).
    int step_of_line(int line) const;
    int first_line(int step) const;

private:
    struct Data;
    std::unique_ptr<Data> data_;
};

}  // namespace grafo

#include "steps.h"

#include <string_view>

#include "calculo/conversoes.h"

namespace grafo {

namespace {

Step start_step(const calculo::EstadoCalculo& before) {
    Step s;
    s.D = before.VetorD;
    for (int i = 1; i <= before.QtdeProcessos; ++i) {
        s.states[i] = ProcessState::waiting;
        for (int j = 1; j <= before.QtdeRecursos; ++j) {
            s.held[i][j] = calculo::Valor_Texto(before.MatrizC[i][j]);
            s.asks[i][j] = {calculo::Valor_Texto(before.MatrizR[i][j]),
                            std::string_view(before.MatrizR[i][j]) == calculo::MarcaFinalizado};
        }
    }
    return s;
}

}  // namespace

RunSteps start_only(const calculo::EstadoCalculo& before) { return {{start_step(before)}, {}, {0}}; }

RunSteps run_steps(const calculo::Result& run) {
    RunSteps result = start_only(run.before);
    result.order = run.order;
    Step s = result.steps.front();
    for (const calculo::HalfStep& half : run.half_steps) {
        const int p = half.process;
        s.kind = half.finishing ? Step::finished : Step::running;
        s.process = p;
        s.states[p] = half.finishing ? ProcessState::finished : ProcessState::running;
        s.D = half.d_after;
        for (int j = 1; j <= run.before.QtdeRecursos; ++j) {
            s.held[p][j] = half.held[j];
            s.asks[p][j] = {};
        }
        result.steps.push_back(s);
        result.first_lines.push_back(half.first_line);
    }

    s.kind = Step::end;
    s.process = 0;
    for (int i = 1; i <= run.before.QtdeProcessos; ++i)
        if (s.states[i] == ProcessState::waiting) s.states[i] = ProcessState::blocked;
    // A negative start compares nothing: the negative entries are the reason.
    for (const calculo::Shortfall& f : run.shortfalls)
        (f.process == 0 ? s.negative[f.resource] : s.reason[f.process][f.resource]) = true;
    result.steps.push_back(s);
    result.first_lines.push_back(run.ending_line);
    return result;
}

}  // namespace grafo

/*
 * Turns a run into a list of snapshots. The run itself gives the order of the processes; one
 * working Step then goes through that order, changed in place and copied into the list after each
 * change. Processes and resources are indexed from 1.
 */
#include "steps.h"

#include <algorithm>
#include <string_view>

#include "calculo/conversoes.h"
#include "calculo/deteccao.h"

namespace grafo {

namespace {

// The run's transcript is not needed here, only its outcome.
class NoOutput : public calculo::SaidaCalculo {
public:
    void Clear() override {}
    void AddItem(std::string_view) override {}
    void MostraDeadLock() override {}
};

Step start_step(const calculo::EstadoCalculo& before) {
    Step s;
    s.D = before.VetorD;
    for (int i = 1; i <= before.QtdeProcessos; ++i) {
        s.states[i] = ProcessState::waiting;
        for (int j = 1; j <= before.QtdeRecursos; ++j) {
            s.held[i][j] = calculo::Valor_Texto(before.MatrizC[i][j]);
            // The mark is recognised by the entry's text, whatever number the conversion gives for
            // it.
            s.asks[i][j] = {calculo::Valor_Texto(before.MatrizR[i][j]),
                            std::string_view(before.MatrizR[i][j]) == calculo::MarcaFinalizado};
        }
    }
    return s;
}

// D rounded as the run rounds it; the run has already checked the range.
std::int16_t rounded(double value) { return calculo::Inteiro_Arredondado(value).value_or(0); }

}  // namespace

RunSteps run_steps(const calculo::EstadoCalculo& before, bool run) {
    const int m = before.QtdeRecursos;
    const int n = before.QtdeProcessos;
    RunSteps result;
    // Pushed before any return, so the list is never empty: RunGraph takes its last step without
    // checking.
    result.steps.push_back(start_step(before));
    if (!run) return result;

    // The order comes from the run itself; the steps replay its arithmetic.
    calculo::EstadoCalculo state = before;
    NoOutput nothing;
    // The run works on a copy, since the ending below still reads D from before it.
    const calculo::Desfecho outcome = calculo::Calcula_DeadLock(state, nothing);
    if (outcome.ending == calculo::Desfecho::ForaDoLimite) {
        result.refused = true;
        return result;
    }
    result.order = outcome.order;

    Step s = result.steps.front();
    for (const int p : outcome.order) {
        s.kind = Step::running;
        s.process = p;
        s.states[p] = ProcessState::running;
        for (int j = 1; j <= m; ++j) {
            // The request goes from D to what is held before it is cleared: D = 3, held 1 and
            // asking 2 become D = 1 and held 3, and finishing then gives D = 4.
            s.D[j] = rounded(s.D[j] - s.asks[p][j].value);
            s.held[p][j] += s.asks[p][j].value;
            s.asks[p][j] = {};
        }
        result.steps.push_back(s);

        s.kind = Step::finished;
        s.states[p] = ProcessState::finished;
        for (int j = 1; j <= m; ++j) {
            s.D[j] = rounded(s.held[p][j] + s.D[j]);
            s.held[p][j] = 0;
        }
        result.steps.push_back(s);
    }

    s.kind = Step::end;
    s.process = 0;
    // Judged by D before the run, not by the D the replay ended with.
    for (int j = 1; j <= m; ++j) s.negative[j] = before.VetorD[j] < 0;
    const bool negative_start = std::find(s.negative.begin(), s.negative.end(), true) != s.negative.end();
    for (int i = 1; i <= n; ++i) {
        if (s.states[i] != ProcessState::waiting) continue;
        // Still waiting after the whole order means it never ran. With D = 1, a request for 2 is a
        // reason and one for 1 is not; the negated <= makes a NaN request a reason too.
        s.states[i] = ProcessState::blocked;
        // A negative start compares nothing: the negative entries are the reason.
        for (int j = 1; j <= m && !negative_start; ++j)
            s.reason[i][j] = s.asks[i][j].never_fits || !(s.asks[i][j].value <= s.D[j]);
    }
    result.steps.push_back(s);
    return result;
}

}  // namespace grafo

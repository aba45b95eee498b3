/*
 * Unrolls a run's record into the list of steps to draw, each a full copy of the state, so that
 * one can be drawn without replaying those before it. A working Step goes by value from the start
 * through the half-steps to the end, changing on the way, and a copy is pushed at each stage. The
 * vectors steps and first_lines grow together: entry i of one belongs to entry i of the other, so
 * a push to one needs a push to the other.
 */
#include "steps.h"

#include <string_view>
#include <vector>

#include "calculo/conversoes.h"

namespace grafo {

namespace {

Step start_step(const calculo::EstadoCalculo& before) {
    Step s;
    s.D = before.VetorD;
    // Processes and resource types count from 1, which leaves process 0 free to mean none.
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

namespace {

// The steps of a run's half-steps, from the step it starts at; the last one made.
Step append_half_steps(RunSteps& result, Step s, const std::vector<calculo::HalfStep>& half_steps, int m) {
    // Changes pile up in s, so each step keeps what earlier processes did. Two processes with two
    // half-steps each give steps 1 to 4, and the end becomes step 5.
    for (const calculo::HalfStep& half : half_steps) {
        const int p = half.process;
        s.kind = half.finishing ? Step::finished : Step::running;
        s.process = p;
        s.states[p] = half.finishing ? ProcessState::finished : ProcessState::running;
        s.D = half.d_after;
        for (int j = 1; j <= m; ++j) {
            s.held[p][j] = half.held[j];
            s.asks[p][j] = {};
        }
        result.steps.push_back(s);
        result.first_lines.push_back(half.first_line);
    }
    return s;
}

// The end after the last step: those that never ran blocked, and why.
void append_end(RunSteps& result, Step s, const std::vector<calculo::Shortfall>& shortfalls, int n,
                std::size_t line) {
    s.kind = Step::end;
    s.process = 0;
    // Finished processes keep their state; this has to come after the last half-step, or processes
    // yet to run would show as blocked.
    for (int i = 1; i <= n; ++i)
        if (s.states[i] == ProcessState::waiting) s.states[i] = ProcessState::blocked;
    // A negative start compares nothing: the negative entries are the reason.
    for (const calculo::Shortfall& f : shortfalls)
        (f.process == 0 ? s.negative[f.resource] : s.reason[f.process][f.resource]) = true;
    result.steps.push_back(s);
    result.first_lines.push_back(line);
}

void append(RunSteps& result, const Step& s, std::size_t line) {
    result.steps.push_back(s);
    result.first_lines.push_back(line);
}

}  // namespace

RunSteps run_steps(const calculo::Result& run) {
    RunSteps result = start_only(run.before);
    result.order = run.order;
    const Step last = append_half_steps(result, result.steps.front(), run.half_steps, run.before.QtdeRecursos);
    append_end(result, last, run.shortfalls, run.before.QtdeProcessos, run.ending_line);
    return result;
}

RunSteps banker_steps(const calculo::AvoidanceResult& run) {
    const calculo::DesfechoBanqueiro& outcome = run.outcome;
    const int m = run.state.QtdeRecursos, n = run.state.QtdeProcessos;
    RunSteps result = start_only(calculo::needs_as_requests(run.state));
    // Copied before the run is appended, so that the request steps start from the state with every
    // process waiting, not from the run's end.
    const Step state = result.steps.front();
    append_end(result, append_half_steps(result, state, outcome.state_run.half_steps, m),
               outcome.state_safety.shortfalls, n, outcome.verdict_line);
    if (!outcome.decision) return result;

    const calculo::Decisao& decision = *outcome.decision;
    Step asked = state;
    asked.kind = Step::request;
    asked.process = decision.process;
    asked.asked = decision.request;
    append(result, asked, outcome.request_line);
    if (!decision.after) {
        // More than the need, or than D: refused or waiting, the state untouched.
        Step end = asked;
        end.kind = Step::end;
        end.with_request = true;
        end.refused[decision.resource] = true;
        append(result, end, outcome.decision_line);
        return result;
    }

    // Built afresh from the state after the grant, so its run starts with every process waiting
    // again.
    Step granted = start_only(calculo::needs_as_requests(*decision.after)).steps.front();
    granted.kind = Step::granted;
    granted.process = decision.process;
    granted.with_request = true;
    granted.given = decision.request;
    append(result, granted, outcome.after_line);
    // The grant is drawn in one step only: without this reset each later copy would carry it. The
    // with_request mark stays set through to that run's end.
    granted.given = {};
    append_end(result, append_half_steps(result, granted, outcome.run_after->half_steps, m),
               decision.safety_after->shortfalls, n, outcome.decision_line);
    if (decision.result == calculo::Decisao::Recusado) {
        Step back = asked;
        back.kind = Step::rollback;
        // Marks each type the request asks for, where the untested refusal above marks just one: a
        // request of (1, 0, 2) marks types 1 and 3.
        for (int j = 1; j <= m; ++j) back.refused[j] = decision.request[j] != 0;
        append(result, back, outcome.reason_line);
    }
    return result;
}

}  // namespace grafo

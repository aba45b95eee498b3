/*
 * Takes the box texts into the state, step by step. The first two steps work in locals and write
 * the state once nothing can refuse any more, while requests_step writes first and restores on
 * refusal. allocation_step subtracts from the D it finds, so existing_resources_step must come
 * before it, and repeating it alone would subtract twice.
 */
#include "passos.h"

#include <utility>

namespace calculo {

std::optional<Recusa> existing_resources_step(EstadoCalculo& state, const TextosExistentes& txtR) {
    const auto E = existing_vector(state.VetorD, txtR, state.QtdeRecursos);
    if (!E) return Recusa::ForaDoLimite;
    state.VetorD = *E;
    return std::nullopt;
}

std::optional<Recusa> allocation_step(EstadoCalculo& state, const TextosGrade& txtLinha) {
    const int m = state.QtdeRecursos;
    const int n = state.QtdeProcessos;
    if (const auto refusal = total_refusal(sum_matrix(txtLinha, m, n))) return refusal;
    const auto D = available_vector(state.VetorD, txtLinha, m, n);
    if (!D) return Recusa::ForaDoLimite;
    state.VetorD = *D;
    fill_matrix(txtLinha, state.MatrizC);
    return std::nullopt;
}

std::variant<Recusa, Desfecho> requests_step(EstadoCalculo& state, const TextosGrade& txtReq,
                                                 SaidaCalculo& output) {
    if (const auto refusal = total_refusal(sum_matrix(txtReq, state.QtdeRecursos, state.QtdeProcessos)))
        return *refusal;
    // Calcula_DeadLock gets its requests through the state, so the grid must go in before the run,
    // and the old one is kept for a refusal.
    Matriz previous = state.MatrizR;
    fill_matrix(txtReq, state.MatrizR);
    Desfecho outcome = Calcula_DeadLock(state, output);
    if (outcome.ending == Desfecho::ForaDoLimite) {
        // The run has written nothing; putting the grid back undoes the step.
        state.MatrizR = std::move(previous);
        return Recusa::ExecucaoForaDoLimite;
    }
    return outcome;
}

}  // namespace calculo

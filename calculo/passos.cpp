#include "passos.h"

#include <utility>

namespace calculo {

std::optional<Recusa> existing_resources_step(EstadoCalculo& estado, const TextosExistentes& txtR) {
    const auto E = existing_vector(estado.VetorD, txtR, estado.QtdeRecursos);
    if (!E) return Recusa::ForaDoLimite;
    estado.VetorD = *E;
    return std::nullopt;
}

std::optional<Recusa> allocation_step(EstadoCalculo& estado, const TextosGrade& txtLinha) {
    const int m = estado.QtdeRecursos;
    const int n = estado.QtdeProcessos;
    if (const auto recusa = total_refusal(sum_matrix(txtLinha, m, n))) return recusa;
    const auto D = available_vector(estado.VetorD, txtLinha, m, n);
    if (!D) return Recusa::ForaDoLimite;
    estado.VetorD = *D;
    fill_matrix(txtLinha, estado.MatrizC);
    return std::nullopt;
}

std::variant<Recusa, Desfecho> requests_step(EstadoCalculo& estado, const TextosGrade& txtReq,
                                                 SaidaCalculo& saida) {
    if (const auto recusa = total_refusal(sum_matrix(txtReq, estado.QtdeRecursos, estado.QtdeProcessos)))
        return *recusa;
    Matriz anterior = estado.MatrizR;
    fill_matrix(txtReq, estado.MatrizR);
    Desfecho desfecho = Calcula_DeadLock(estado, saida);
    if (desfecho.fim == Desfecho::ForaDoLimite) {
        // The run has written nothing; putting the grid back undoes the step.
        estado.MatrizR = std::move(anterior);
        return Recusa::ExecucaoForaDoLimite;
    }
    return desfecho;
}

}  // namespace calculo

#include "passos.h"

#include <utility>

namespace calculo {

std::optional<Recusa> Passo_Existentes(EstadoCalculo& estado, const TextosExistentes& txtR) {
    const auto E = Vetor_Existente(estado.VetorD, txtR, estado.QtdeRecursos);
    if (!E) return Recusa::ForaDoLimite;
    estado.VetorD = *E;
    return std::nullopt;
}

std::optional<Recusa> Passo_Alocacao(EstadoCalculo& estado, const TextosGrade& txtLinha) {
    const int m = estado.QtdeRecursos;
    const int n = estado.QtdeProcessos;
    if (const auto recusa = Recusa_Total(Soma_Matriz(txtLinha, m, n))) return recusa;
    const auto D = Vetor_Disponivel(estado.VetorD, txtLinha, m, n);
    if (!D) return Recusa::ForaDoLimite;
    estado.VetorD = *D;
    Preenche_Matriz(txtLinha, estado.MatrizC);
    return std::nullopt;
}

std::variant<Recusa, Desfecho> Passo_Requisicoes(EstadoCalculo& estado, const TextosGrade& txtReq,
                                                 SaidaCalculo& saida) {
    if (const auto recusa = Recusa_Total(Soma_Matriz(txtReq, estado.QtdeRecursos, estado.QtdeProcessos)))
        return *recusa;
    Matriz anterior = estado.MatrizR;
    Preenche_Matriz(txtReq, estado.MatrizR);
    Desfecho desfecho = Calcula_DeadLock(estado, saida);
    if (desfecho.fim == Desfecho::ForaDoLimite) {
        // The run has written nothing; putting the grid back undoes the step.
        estado.MatrizR = std::move(anterior);
        return Recusa::ExecucaoForaDoLimite;
    }
    return desfecho;
}

}  // namespace calculo

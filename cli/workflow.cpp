#include "workflow.h"

#include <algorithm>
#include <utility>

#include "calculo/deteccao.h"
#include "calculo/grade.h"
#include "calculo/mensagens.h"

namespace cli {

using calculo::Desfecho;

std::variant<Result, Refusal> run_workflow(const Scenario& cenario) {
    const int m = cenario.QtdeRecursos;
    const int n = cenario.QtdeProcessos;
    calculo::EstadoCalculo estado;
    estado.QtdeRecursos = m;
    estado.QtdeProcessos = n;

    const auto E = calculo::Vetor_Existente(estado.VetorD, cenario.existentes, m);
    if (!E) return Refusal{"existentes", calculo::ValorForaDoLimite};
    estado.VetorD = *E;

    if (const char* recusa = calculo::Recusa_Total(calculo::Soma_Matriz(cenario.alocacao, m, n)))
        return Refusal{"alocacao", recusa};
    const auto D = calculo::Vetor_Disponivel(estado.VetorD, cenario.alocacao, m, n);
    if (!D) return Refusal{"alocacao", calculo::ValorForaDoLimite};
    estado.VetorD = *D;
    calculo::Preenche_Matriz(cenario.alocacao, estado.MatrizC);

    Result resultado;
    resultado.rotulo = calculo::Legenda_VetorD(estado.VetorD, m);

    if (const char* recusa = calculo::Recusa_Total(calculo::Soma_Matriz(cenario.requisicoes, m, n)))
        return Refusal{"requisicoes", recusa};
    calculo::Preenche_Matriz(cenario.requisicoes, estado.MatrizR);

    calculo::Transcricao transcript;
    const Desfecho desfecho = calculo::Calcula_DeadLock(estado, transcript);
    if (desfecho.fim == Desfecho::ForaDoLimite) return Refusal{{}, calculo::ValorForaDoLimite};

    resultado.transcricao = std::move(transcript.linhas);
    resultado.deadlock = transcript.deadlock;
    resultado.ordem = desfecho.ordem;
    for (int i = 1; i <= n; ++i)
        if (std::find(desfecho.ordem.begin(), desfecho.ordem.end(), i) == desfecho.ordem.end())
            resultado.bloqueados.push_back(i);
    for (int j = 1; j <= m; ++j) resultado.disponivel.push_back(estado.VetorD[j]);
    return resultado;
}

}  // namespace cli

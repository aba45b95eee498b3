#include "workflow.h"

#include <algorithm>
#include <utility>

#include "calculo/passos.h"

namespace cli {

using calculo::Desfecho;
using calculo::Recusa;

std::variant<Result, Refusal> run_workflow(const cenario::Scenario& cenario) {
    const int m = cenario.QtdeRecursos;
    const int n = cenario.QtdeProcessos;
    calculo::EstadoCalculo estado;
    estado.QtdeRecursos = m;
    estado.QtdeProcessos = n;

    if (const auto recusa = calculo::Passo_Existentes(estado, cenario.existentes))
        return Refusal{"existentes", *recusa};
    if (const auto recusa = calculo::Passo_Alocacao(estado, cenario.alocacao)) return Refusal{"alocacao", *recusa};

    Result resultado;
    resultado.rotulo = calculo::Legenda_VetorD(estado.VetorD, m);

    calculo::Transcricao transcript;
    const auto passo = calculo::Passo_Requisicoes(estado, cenario.requisicoes, transcript);
    if (const auto* recusa = std::get_if<Recusa>(&passo))
        return Refusal{*recusa == Recusa::ExecucaoForaDoLimite ? "" : "requisicoes", *recusa};
    const auto& desfecho = std::get<Desfecho>(passo);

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

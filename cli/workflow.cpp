#include "workflow.h"

#include <algorithm>
#include <utility>

#include "calculo/conversoes.h"
#include "calculo/execucao.h"
#include "calculo/passos.h"

namespace cli {

using calculo::Desfecho;
using calculo::Recusa;

namespace {

// What kept each blocked process from running, as the run compared it.
std::vector<Shortfall> shortages_of(const calculo::EstadoCalculo& estado, const calculo::Vetor& inicio,
                          const std::vector<int>& bloqueados) {
    const int m = estado.QtdeRecursos;
    std::vector<Shortfall> lista;
    for (int j = 1; j <= m; ++j)
        if (inicio[j] < 0) lista.push_back({0, j, 0, inicio[j]});
    if (!lista.empty()) return lista;  // the run stopped before comparing anything
    for (const int i : bloqueados)
        for (int j = 1; j <= m; ++j) {
            const double pede = calculo::Valor_Texto(estado.MatrizR[i][j]);
            if (!(pede <= estado.VetorD[j])) lista.push_back({i, j, pede, estado.VetorD[j]});
        }
    return lista;
}

}  // namespace

std::variant<Result, Refusal> run_workflow(const cenario::Scenario& cenario) {
    const int m = cenario.QtdeRecursos;
    const int n = cenario.QtdeProcessos;
    calculo::EstadoCalculo estado;
    estado.QtdeRecursos = m;
    estado.QtdeProcessos = n;

    if (const auto recusa = calculo::existing_resources_step(estado, cenario.existentes))
        return Refusal{"existentes", *recusa, {}};
    Result resultado;
    resultado.existentes = estado.VetorD;
    if (const auto recusa = calculo::allocation_step(estado, cenario.alocacao))
        return Refusal{"alocacao", *recusa, {}};
    resultado.rotulo = calculo::vector_caption(estado.VetorD, m);
    const calculo::Vetor inicio = estado.VetorD;
    resultado.inicio = inicio;

    calculo::Transcricao transcript;
    transcript.linhas.reserve(static_cast<std::size_t>(4 + n * (15 + 4 * n)));  // the longest a run writes
    const auto passo = calculo::requests_step(estado, cenario.requisicoes, transcript);
    if (const auto* recusa = std::get_if<Recusa>(&passo))
        return Refusal{*recusa == Recusa::ExecucaoForaDoLimite ? "" : "requisicoes", *recusa, resultado.rotulo};
    const auto& desfecho = std::get<Desfecho>(passo);

    resultado.transcricao = std::move(transcript.linhas);
    resultado.deadlock = transcript.deadlock;
    resultado.ordem = desfecho.ordem;
    for (int i = 1; i <= n; ++i)
        if (std::find(desfecho.ordem.begin(), desfecho.ordem.end(), i) == desfecho.ordem.end())
            resultado.bloqueados.push_back(i);
    for (int j = 1; j <= m; ++j) resultado.disponivel.push_back(estado.VetorD[j]);
    resultado.faltas = shortages_of(estado, inicio, resultado.bloqueados);
    if (!resultado.bloqueados.empty()) {
        const calculo::RunNumbers numbers(m, n, inicio, cenario.alocacao, cenario.requisicoes);
        for (const int i : resultado.bloqueados)
            if (calculo::holds_something(numbers, i)) resultado.em_deadlock.push_back(i);
        resultado.recuperacao = calculo::recovery(numbers, resultado.ordem, estado.VetorD);
    }
    return resultado;
}

calculo::EstadoCalculo start_of_run(const cenario::Scenario& cenario, const Result& resultado) {
    calculo::EstadoCalculo antes;
    antes.QtdeRecursos = cenario.QtdeRecursos;
    antes.QtdeProcessos = cenario.QtdeProcessos;
    antes.VetorD = resultado.inicio;
    calculo::fill_matrix(cenario.alocacao, antes.MatrizC);
    calculo::fill_matrix(cenario.requisicoes, antes.MatrizR);
    return antes;
}

}  // namespace cli

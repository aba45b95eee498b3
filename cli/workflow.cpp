#include "workflow.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "calculo/deteccao.h"
#include "calculo/mensagens.h"

namespace cli {

namespace {

using calculo::Desfecho;

class Transcript : public calculo::SaidaCalculo {
public:
    std::vector<std::string> linhas;
    bool deadlock = false;

    void Clear() override { linhas.clear(); }
    void AddItem(std::string linha) override { linhas.push_back(std::move(linha)); }
    void MostraDeadLock() override { deadlock = true; }
};

}  // namespace

std::variant<Result, Refusal> run_workflow(const Scenario& cenario) {
    const int m = cenario.QtdeRecursos;
    const int n = cenario.QtdeProcessos;
    calculo::EstadoCalculo estado;
    estado.QtdeRecursos = m;
    estado.QtdeProcessos = n;

    const auto E = calculo::Vetor_Existente(estado.VetorD, cenario.existentes, m);
    if (!E) return Refusal{"existentes", calculo::ValorForaDoLimite};
    estado.VetorD = *E;

    // A grid's fill total: 0 or out of range refuses the step.
    const auto refuse_grid = [&](const calculo::TextosGrade& grade, std::string_view key) -> std::optional<Refusal> {
        const auto total = calculo::Soma_Matriz(grade, m, n);
        if (!total) return Refusal{key, calculo::ValorForaDoLimite};
        if (*total == 0) return Refusal{key, calculo::MatrizNaoPreenchida};
        return std::nullopt;
    };

    if (const auto recusa = refuse_grid(cenario.alocacao, "alocacao")) return *recusa;
    const auto D = calculo::Vetor_Disponivel(estado.VetorD, cenario.alocacao, m, n);
    if (!D) return Refusal{"alocacao", calculo::ValorForaDoLimite};
    estado.VetorD = *D;
    calculo::Preenche_Matriz(cenario.alocacao, estado.MatrizC);

    Result resultado;
    resultado.rotulo = calculo::Legenda_VetorD(estado.VetorD, m);

    if (const auto recusa = refuse_grid(cenario.requisicoes, "requisicoes")) return *recusa;
    calculo::Preenche_Matriz(cenario.requisicoes, estado.MatrizR);

    Transcript transcript;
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

#include "deteccao.h"

#include <utility>

#include "conversoes.h"

namespace calculo {

namespace {

constexpr int MATRIZ_C = 1;
constexpr int MATRIZ_R = 2;

// The characters of the cells 1..m of a matrix row.
std::size_t tamanho_celulas(const std::array<std::string, 7>& linha, int m) {
    std::size_t tamanho = 0;
    for (int j = 1; j <= m; ++j) tamanho += linha[j].size();
    return tamanho;
}

// The algorithm itself, on a state and output that may be thrown away.
Desfecho executa(EstadoCalculo& estado, SaidaCalculo& saida) {
    const int m = estado.QtdeRecursos;
    const int n = estado.QtdeProcessos;
    auto& D = estado.VetorD;
    auto& C = estado.MatrizC;
    auto& R = estado.MatrizR;
    Desfecho desfecho{Desfecho::Finalizado, {}};
    bool interrompido = false;

    saida.Clear();
    saida.AddItem("« RECURSO DISPONIVEL »");
    std::string linha = "D = ( ";
    for (int j = 1; j <= m; ++j) {
        linha.append(Texto_Numero(D[j])).append("  ");
        if (D[j] < 0) interrompido = true;
    }
    saida.AddItem(std::move(linha.append(")")));

    for (int k = 0; !interrompido && k < n; ++k) {
        // The lowest-numbered process whose requests all fit into D.
        int p = 0;
        for (int i = 1; i <= n; ++i) {
            int cabem = 0;
            for (int j = 1; j <= m; ++j)
                if (R[i][j] != MarcaFinalizado && Valor_Texto(R[i][j]) <= D[j]) ++cabem;
            if (cabem == m && p == 0) p = i;
        }
        if (p == 0) {
            interrompido = true;
            break;
        }
        desfecho.ordem.push_back(p);

        saida.AddItem("");
        saida.AddItem("« " + Texto_Numero(p) + "º PROCESSO EM EXECUÇÃO »");

        // The process receives what it asked for.
        linha = "D = (";
        for (int j = 1; j <= m; ++j) {
            const auto d = Inteiro_Arredondado(D[j] - Valor_Texto(R[p][j]));
            if (!d) return {Desfecho::ForaDoLimite, {}};
            D[j] = *d;
            linha.append(Texto_Numero(D[j])).append("   ");
        }
        saida.AddItem(std::move(linha.append(")")));

        double alocado[7] = {};
        for (int j = 1; j <= m; ++j) {
            alocado[j] = Valor_Texto(C[p][j]) + Valor_Texto(R[p][j]);
            C[p][j] = Texto_Numero(alocado[j]);
            R[p][j] = MarcaFinalizado;
        }
        Listar_Calculo(estado, saida, MATRIZ_C);
        Listar_Calculo(estado, saida, MATRIZ_R);

        saida.AddItem("");
        saida.AddItem("« " + Texto_Numero(p) + "º SENDO FINALIZADO »");
        saida.AddItem("");

        // The process finishes and gives back everything it holds.
        linha = " D = (";
        for (int j = 1; j <= m; ++j) {
            const auto d = Inteiro_Arredondado(alocado[j] + D[j]);
            if (!d) return {Desfecho::ForaDoLimite, {}};
            D[j] = *d;
            linha.append(" ").append(Texto_Numero(D[j]));
            C[p][j] = MarcaFinalizado;
        }
        saida.AddItem(std::move(linha.append(" )")));

        saida.AddItem("");
        Listar_Calculo(estado, saida, MATRIZ_C);
        Listar_Calculo(estado, saida, MATRIZ_R);
        saida.AddItem("");
        saida.AddItem("****************************************");
        saida.AddItem("");
    }

    saida.AddItem("");
    if (interrompido) {
        saida.AddItem("##############################");
        saida.AddItem("#     PROCESSO INTERROMPIDO      #");
        saida.AddItem("##############################");
        saida.MostraDeadLock();
        desfecho.fim = Desfecho::Interrompido;
    } else {
        saida.AddItem("PROCESSO FINALIZADOS COM SUCESSO #");
    }
    return desfecho;
}

}  // namespace

Desfecho Calcula_DeadLock(EstadoCalculo& estado, SaidaCalculo& saida) {
    EstadoCalculo copia = estado;
    // The run's output waits here until the run is known to stay in range.
    Transcricao rascunho;
    const int n = estado.QtdeProcessos;
    rascunho.linhas.reserve(static_cast<std::size_t>(4 + n * (15 + 4 * n)));
    Desfecho desfecho = executa(copia, rascunho);
    if (desfecho.fim == Desfecho::ForaDoLimite) return desfecho;

    estado = std::move(copia);
    saida.Clear();
    for (auto& linha : rascunho.linhas) saida.AddItem(std::move(linha));
    if (rascunho.deadlock) saida.MostraDeadLock();
    return desfecho;
}

void Listar_Calculo(const EstadoCalculo& estado, SaidaCalculo& saida, int MATRIZ) {
    const auto& matriz = MATRIZ == MATRIZ_C ? estado.MatrizC : estado.MatrizR;
    saida.AddItem("");
    for (int i = 1; i <= estado.QtdeProcessos; ++i) {
        std::string linha;
        linha.reserve(8 + 3 * estado.QtdeRecursos + tamanho_celulas(matriz[i], estado.QtdeRecursos));
        linha = i == 1 ? (MATRIZ == MATRIZ_C ? "C = (" : "R = (") : "      (";
        for (int j = 1; j <= estado.QtdeRecursos; ++j) linha.append(matriz[i][j]).append("   ");
        saida.AddItem(std::move(linha.append(")")));
    }
}

}  // namespace calculo

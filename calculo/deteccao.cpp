#include "deteccao.h"

#include <array>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string_view>

#include "conversoes.h"

namespace calculo {

namespace {

constexpr int MATRIZ_C = 1;

// What the run did, in numbers: everything the transcript and the state
// afterwards are written from.
struct Passo {
    int processo;                   // from 1
    std::array<double, 7> alocado;  // C + R of the process while it runs
    Vetor apos_pedido;              // D once it has received its requests
    Vetor apos_liberacao;           // D once it has given everything back
};

struct Registro {
    std::array<Passo, 5> passos;  // in the order the processes ran
    int quantos = 0;
    bool interrompido = false;  // D started negative, or no process could go on
};

// The algorithm itself. Each cell is read once, and every 16-bit check comes
// before anything is written: empty when an entry of D would leave the range.
std::optional<Registro> calcula(const EstadoCalculo& estado) {
    const int m = estado.QtdeRecursos;
    const int n = estado.QtdeProcessos;
    Vetor D = estado.VetorD;
    Registro registro;
    for (int j = 1; j <= m; ++j)
        if (D[j] < 0) registro.interrompido = true;
    if (registro.interrompido) return registro;

    // A cell holding the finished mark never fits, whatever D holds.
    std::array<std::array<double, 7>, 6> pedido;
    std::array<std::array<bool, 7>, 6> marcado;
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= m; ++j) {
            marcado[i][j] = estado.MatrizR[i][j] == MarcaFinalizado;
            pedido[i][j] = Valor_Texto(estado.MatrizR[i][j]);
        }

    for (int k = 0; k < n; ++k) {
        // The lowest-numbered process whose requests all fit into D.
        int p = 0;
        for (int i = 1; i <= n && p == 0; ++i) {
            bool cabe = true;
            for (int j = 1; j <= m && cabe; ++j) cabe = !marcado[i][j] && pedido[i][j] <= D[j];
            if (cabe) p = i;
        }
        if (p == 0) {
            registro.interrompido = true;
            break;
        }
        Passo& passo = registro.passos[static_cast<std::size_t>(registro.quantos++)];
        passo.processo = p;

        // The process receives what it asked for, then gives back all it holds.
        for (int j = 1; j <= m; ++j) {
            const auto d = Inteiro_Arredondado(D[j] - pedido[p][j]);
            if (!d) return std::nullopt;
            D[j] = *d;
        }
        passo.apos_pedido = D;
        for (int j = 1; j <= m; ++j) {
            passo.alocado[j] = Valor_Texto(estado.MatrizC[p][j]) + pedido[p][j];
            marcado[p][j] = true;
            const auto d = Inteiro_Arredondado(passo.alocado[j] + D[j]);
            if (!d) return std::nullopt;
            D[j] = *d;
        }
        passo.apos_liberacao = D;
    }
    return registro;
}

// The display texts of the whole numbers a scenario typed into the window
// can reach (its boxes take two characters), made by Texto_Numero once so
// that the form of a number stays its rule alone.
class TextosInteiros {
public:
    static constexpr int Menor = -999;
    static constexpr int Maior = 999;

    TextosInteiros() {
        for (int k = Menor; k <= Maior; ++k) {
            const std::string texto = Texto_Numero(k);
            Texto& t = textos_[static_cast<std::size_t>(k - Menor)];
            texto.copy(t.letras.data(), t.letras.size());
            t.tamanho = static_cast<std::uint8_t>(texto.size());
        }
    }

    std::string_view operator[](int k) const {
        const Texto& t = textos_[static_cast<std::size_t>(k - Menor)];
        return {t.letras.data(), t.tamanho};
    }

private:
    struct Texto {
        std::array<char, 7> letras;
        std::uint8_t tamanho;
    };
    std::array<Texto, Maior - Menor + 1> textos_;
};

void acrescenta_numero(std::string& linha, double numero) {
    static const TextosInteiros inteiros;
    const int inteiro = numero >= TextosInteiros::Menor && numero <= TextosInteiros::Maior ? static_cast<int>(numero) : 0;
    if (inteiro == numero)
        linha.append(inteiros[inteiro]);
    else
        linha.append(Texto_Numero(numero));
}

std::string texto_numero(double numero) {
    std::string texto;
    acrescenta_numero(texto, numero);
    return texto;
}

// Row i of a listing of a matrix: its opening, each cell followed by three
// blanks, and ")".
std::string linha_matriz(const Matriz& matriz, bool matriz_c, int i, int m) {
    const std::string_view abertura = i == 1 ? (matriz_c ? "C = (" : "R = (") : "      (";
    std::size_t tamanho = abertura.size() + 3 * static_cast<std::size_t>(m) + 1;
    for (int j = 1; j <= m; ++j) tamanho += matriz[i][j].size();
    std::string linha;
    linha.reserve(tamanho);
    linha.append(abertura);
    for (int j = 1; j <= m; ++j) linha.append(matriz[i][j]).append("   ");
    return linha.append(")");
}

// D as each kind of line writes it: an opening, then each entry between the
// blanks before and after it, then a closing.
std::string linha_vetor(const Vetor& D, int m, std::string_view abertura, std::string_view antes,
                        std::string_view depois, std::string_view fecho) {
    std::string linha;
    linha.reserve(abertura.size() + static_cast<std::size_t>(m) * (antes.size() + 6 + depois.size()) + fecho.size());
    linha.append(abertura);
    for (int j = 1; j <= m; ++j) {
        linha.append(antes);
        acrescenta_numero(linha, D[j]);
        linha.append(depois);
    }
    return linha.append(fecho);
}

std::string linha_processo(int p, std::string_view evento) {
    std::string linha = "« ";
    acrescenta_numero(linha, p);
    return linha.append(evento);
}

// The transcript of what the run did, and the state it leaves: the rows of a
// process that ran, in both matrices, end as finished marks, and D as the
// last step left it.
std::vector<std::string> escreve(const Registro& registro, EstadoCalculo& estado) {
    const int m = estado.QtdeRecursos;
    const int n = estado.QtdeProcessos;
    auto& C = estado.MatrizC;
    auto& R = estado.MatrizR;
    std::vector<std::string> linhas;
    linhas.reserve(static_cast<std::size_t>(2 + registro.quantos * (15 + 4 * n) + (registro.interrompido ? 4 : 2)));

    linhas.emplace_back("« RECURSO DISPONIVEL »");
    linhas.push_back(linha_vetor(estado.VetorD, m, "D = ( ", "", "  ", ")"));

    // The rows as the next listing shows them: only the running process's
    // rows change from one listing to the next.
    std::array<std::string, 6> linhas_c;
    std::array<std::string, 6> linhas_r;
    if (registro.quantos > 0)
        for (int i = 1; i <= n; ++i) {
            linhas_c[i] = linha_matriz(C, true, i, m);
            linhas_r[i] = linha_matriz(R, false, i, m);
        }
    const auto lista = [&](const std::array<std::string, 6>& linhas_matriz) {
        linhas.emplace_back();
        linhas.insert(linhas.end(), linhas_matriz.begin() + 1, linhas_matriz.begin() + 1 + n);
    };

    for (int k = 0; k < registro.quantos; ++k) {
        const Passo& passo = registro.passos[static_cast<std::size_t>(k)];
        const int p = passo.processo;
        linhas.emplace_back();
        linhas.push_back(linha_processo(p, "º PROCESSO EM EXECUÇÃO »"));
        linhas.push_back(linha_vetor(passo.apos_pedido, m, "D = (", "", "   ", ")"));
        for (int j = 1; j <= m; ++j) {
            C[p][j] = texto_numero(passo.alocado[j]);
            R[p][j] = MarcaFinalizado;
        }
        linhas_c[p] = linha_matriz(C, true, p, m);
        linhas_r[p] = linha_matriz(R, false, p, m);
        lista(linhas_c);
        lista(linhas_r);

        linhas.emplace_back();
        linhas.push_back(linha_processo(p, "º SENDO FINALIZADO »"));
        linhas.emplace_back();
        linhas.push_back(linha_vetor(passo.apos_liberacao, m, " D = (", " ", "", " )"));
        for (int j = 1; j <= m; ++j) C[p][j] = MarcaFinalizado;
        linhas_c[p] = linha_matriz(C, true, p, m);
        linhas.emplace_back();
        lista(linhas_c);
        lista(linhas_r);
        linhas.emplace_back();
        linhas.emplace_back("****************************************");
        linhas.emplace_back();
        estado.VetorD = passo.apos_liberacao;
    }

    linhas.emplace_back();
    if (registro.interrompido) {
        linhas.emplace_back("##############################");
        linhas.emplace_back("#     PROCESSO INTERROMPIDO      #");
        linhas.emplace_back("##############################");
    } else {
        linhas.emplace_back("PROCESSO FINALIZADOS COM SUCESSO #");
    }
    return linhas;
}

}  // namespace

void Transcricao::AddItems(std::vector<std::string> novas) {
    if (linhas.empty())
        linhas = std::move(novas);
    else
        linhas.insert(linhas.end(), std::make_move_iterator(novas.begin()), std::make_move_iterator(novas.end()));
}

Desfecho Calcula_DeadLock(EstadoCalculo& estado, SaidaCalculo& saida) {
    const std::optional<Registro> registro = calcula(estado);
    if (!registro) return {Desfecho::ForaDoLimite, {}};

    Desfecho desfecho{registro->interrompido ? Desfecho::Interrompido : Desfecho::Finalizado, {}};
    for (int k = 0; k < registro->quantos; ++k)
        desfecho.ordem.push_back(registro->passos[static_cast<std::size_t>(k)].processo);
    std::vector<std::string> linhas = escreve(*registro, estado);
    saida.Clear();
    saida.AddItems(std::move(linhas));
    if (registro->interrompido) saida.MostraDeadLock();
    return desfecho;
}

void Listar_Calculo(const EstadoCalculo& estado, SaidaCalculo& saida, int MATRIZ) {
    saida.AddItem("");
    for (int i = 1; i <= estado.QtdeProcessos; ++i)
        saida.AddItem(linha_matriz(MATRIZ == MATRIZ_C ? estado.MatrizC : estado.MatrizR, MATRIZ == MATRIZ_C, i,
                                   estado.QtdeRecursos));
}

}  // namespace calculo

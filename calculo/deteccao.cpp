#include "deteccao.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <limits>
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

// Sets d to the value rounded to a whole number; false when that leaves 16
// bits. A whole value inside the range, as most are, needs no rounding.
bool arredonda(double valor, std::int16_t& d) {
    if (valor >= std::numeric_limits<std::int16_t>::min() && valor <= std::numeric_limits<std::int16_t>::max()) {
        const auto inteiro = static_cast<std::int16_t>(valor);
        if (inteiro == valor) {
            d = inteiro;
            return true;
        }
    }
    const auto arredondado = Inteiro_Arredondado(valor);
    if (arredondado) d = *arredondado;
    return arredondado.has_value();
}

// The algorithm itself. Each cell is read once at most, and every 16-bit
// check comes before anything is written: empty when an entry of D would
// leave the range.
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
            marcado[i][j] = std::string_view(estado.MatrizR[i][j]) == MarcaFinalizado;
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
        for (int j = 1; j <= m; ++j)
            if (!arredonda(D[j] - pedido[p][j], D[j])) return std::nullopt;
        passo.apos_pedido = D;
        for (int j = 1; j <= m; ++j) {
            passo.alocado[j] = Valor_Texto(estado.MatrizC[p][j]) + pedido[p][j];
            marcado[p][j] = true;
            if (!arredonda(passo.alocado[j] + D[j], D[j])) return std::nullopt;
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
            const auto indice = static_cast<std::size_t>(k - Menor);
            texto.copy(letras_[indice].data(), letras_[indice].size());
            tamanhos_[indice] = static_cast<std::uint8_t>(texto.size());
        }
    }

    static bool tem(double numero) { return numero >= Menor && numero <= Maior && static_cast<int>(numero) == numero; }

    // The text of k, which must lie within Menor..Maior, in the first bytes
    // of eight.
    const std::array<char, 8>& operator[](int k) const { return letras_[static_cast<std::size_t>(k - Menor)]; }
    std::size_t tamanho(int k) const { return tamanhos_[static_cast<std::size_t>(k - Menor)]; }

private:
    std::array<std::array<char, 8>, Maior - Menor + 1> letras_;
    std::array<std::uint8_t, Maior - Menor + 1> tamanhos_;
};

// Writing a line: each piece at the cursor, which moves past it. The room
// for the whole line is made beforehand, so a piece needs no check; a
// literal's size is known here, so its copy needs no call.
template <std::size_t N>
char* poe(char* cursor, const char (&literal)[N]) {
    std::memcpy(cursor, literal, N - 1);
    return cursor + N - 1;
}

char* poe(char* cursor, std::string_view texto) {
    // Cells are mostly a character or two: copied in place, not by a call.
    if (texto.size() > 8) {
        std::memcpy(cursor, texto.data(), texto.size());
        return cursor + texto.size();
    }
    for (const char c : texto) *cursor++ = c;
    return cursor;
}

// At most eight characters for a number of 16 bits.
constexpr std::size_t MaxInteiro = 8;

char* poe_inteiro(char* cursor, int k, const TextosInteiros& inteiros) {
    if (k < TextosInteiros::Menor || k > TextosInteiros::Maior) return poe(cursor, Texto_Numero(k));
    std::memcpy(cursor, inteiros[k].data(), MaxInteiro);
    return cursor + inteiros.tamanho(k);
}

// A place in the transcript's text.
struct Trecho {
    std::size_t inicio;
    std::size_t tamanho;
};

// The transcript's text, each piece written once: on the stack unless long
// cells need more. Lines are kept as places in it, so that a line shown
// again (a row no step changed) is not written again.
class Texto {
public:
    Texto() = default;
    Texto(const Texto&) = delete;
    Texto& operator=(const Texto&) = delete;

    // The cursor of a new line of at most this many characters.
    char* abre(std::size_t maximo) {
        if (maximo > capacidade_ - usado_) cresce(usado_ + maximo);
        return dados_ + usado_;
    }

    // Ends the line opened last, the cursor standing after it.
    Trecho fecha(const char* cursor) {
        const Trecho linha{usado_, static_cast<std::size_t>(cursor - (dados_ + usado_))};
        usado_ += linha.tamanho;
        return linha;
    }

    Trecho escreve(std::string_view linha) { return fecha(poe(abre(linha.size()), linha)); }

    std::string_view operator[](Trecho t) const { return {dados_ + t.inicio, t.tamanho}; }

    const TextosInteiros& inteiros() const { return inteiros_; }

private:
    static const TextosInteiros& tabela() {
        static const TextosInteiros inteiros;
        return inteiros;
    }

    void cresce(std::size_t minimo) {
        std::string maior(std::max(minimo, 2 * capacidade_), '\0');
        std::copy(dados_, dados_ + usado_, maior.data());
        monte_ = std::move(maior);
        dados_ = monte_.data();
        capacidade_ = monte_.size();
    }

    const TextosInteiros& inteiros_ = tabela();
    std::array<char, 4096> pilha_;
    std::string monte_;
    char* dados_ = pilha_.data();
    std::size_t usado_ = 0;
    std::size_t capacidade_ = pilha_.size();
};

// n = 5 processes all running: the longest transcript.
constexpr std::size_t MaxLinhas = 2 + 5 * (15 + 4 * 5) + 4;

struct Linhas {
    Texto texto;
    std::array<Trecho, MaxLinhas> trechos;
    std::size_t quantas = 0;

    void acrescenta(Trecho t) { trechos[quantas++] = t; }
    void vazia() { acrescenta({0, 0}); }
};

// A row of a listing: its opening, each cell followed by three blanks, and
// ")". The cells, of at most `celulas` characters in all, are put by the
// caller.
constexpr std::size_t MaxAbertura = 7;

template <class Celula>
Trecho linha_matriz(Texto& texto, bool matriz_c, int i, int m, std::size_t celulas, Celula poe_celula) {
    char* cursor = texto.abre(MaxAbertura + celulas + 3 * static_cast<std::size_t>(m) + 1);
    if (i != 1)
        cursor = poe(cursor, "      (");
    else if (matriz_c)
        cursor = poe(cursor, "C = (");
    else
        cursor = poe(cursor, "R = (");
    for (int j = 1; j <= m; ++j) cursor = poe(poe_celula(cursor, j), "   ");
    return texto.fecha(poe(cursor, ")"));
}

// Row i as the matrix holds it.
Trecho linha_celulas(Texto& texto, const Matriz& matriz, bool matriz_c, int i, int m) {
    std::size_t celulas = 0;
    for (int j = 1; j <= m; ++j) celulas += matriz[i][j].size();
    return linha_matriz(texto, matriz_c, i, m, celulas, [&](char* cursor, int j) { return poe(cursor, matriz[i][j]); });
}

// The row of a running process in C: the numbers it holds. Those beyond the
// table are written first, to know their size.
Trecho linha_alocado(Texto& texto, const std::array<double, 7>& alocado, int i, int m) {
    std::array<std::string, 7> longos;
    std::size_t celulas = 0;
    for (int j = 1; j <= m; ++j) {
        if (!TextosInteiros::tem(alocado[j])) longos[j] = Texto_Numero(alocado[j]);
        celulas += longos[j].empty() ? MaxInteiro : longos[j].size();
    }
    const TextosInteiros& inteiros = texto.inteiros();
    return linha_matriz(texto, true, i, m, celulas, [&](char* cursor, int j) {
        return longos[j].empty() ? poe_inteiro(cursor, static_cast<int>(alocado[j]), inteiros) : poe(cursor, longos[j]);
    });
}

// The row of a process that ran: finished marks.
Trecho linha_marcada(Texto& texto, bool matriz_c, int i, int m) {
    return linha_matriz(texto, matriz_c, i, m, MarcaFinalizado.size() * static_cast<std::size_t>(m),
                        [](char* cursor, int) { return poe(cursor, MarcaFinalizado); });
}

// D as each kind of line writes it, between an opening of at most six
// characters and a closing of at most two.
template <class Entrada>
Trecho linha_vetor(Texto& texto, int m, std::size_t por_entrada, Entrada entrada) {
    return texto.fecha(entrada(texto.abre(8 + static_cast<std::size_t>(m) * por_entrada)));
}

// Before the run: "D = ( ", each entry and two blanks, ")".
Trecho linha_inicio(Texto& texto, const Vetor& D, int m) {
    const TextosInteiros& inteiros = texto.inteiros();
    return linha_vetor(texto, m, MaxInteiro + 2, [&](char* cursor) {
        cursor = poe(cursor, "D = ( ");
        for (int j = 1; j <= m; ++j) cursor = poe(poe_inteiro(cursor, D[j], inteiros), "  ");
        return poe(cursor, ")");
    });
}

// Once a process has received its requests: "D = (", each entry and three
// blanks, ")".
Trecho linha_pedido(Texto& texto, const Vetor& D, int m) {
    const TextosInteiros& inteiros = texto.inteiros();
    return linha_vetor(texto, m, MaxInteiro + 3, [&](char* cursor) {
        cursor = poe(cursor, "D = (");
        for (int j = 1; j <= m; ++j) cursor = poe(poe_inteiro(cursor, D[j], inteiros), "   ");
        return poe(cursor, ")");
    });
}

// Once a process has given everything back: " D = (", a blank and each
// entry, " )".
Trecho linha_liberacao(Texto& texto, const Vetor& D, int m) {
    const TextosInteiros& inteiros = texto.inteiros();
    return linha_vetor(texto, m, MaxInteiro + 1, [&](char* cursor) {
        cursor = poe(cursor, " D = (");
        for (int j = 1; j <= m; ++j) cursor = poe_inteiro(poe(cursor, " "), D[j], inteiros);
        return poe(cursor, " )");
    });
}

template <std::size_t N>
Trecho linha_processo(Texto& texto, int p, const char (&evento)[N]) {
    char* cursor = poe(texto.abre(sizeof("« ") + MaxInteiro + N), "« ");
    return texto.fecha(poe(poe_inteiro(cursor, p, texto.inteiros()), evento));
}

// The transcript of what the run did, from the state it started on.
void escreve(const Registro& registro, const EstadoCalculo& estado, Linhas& linhas) {
    const int m = estado.QtdeRecursos;
    const int n = estado.QtdeProcessos;
    Texto& texto = linhas.texto;

    linhas.acrescenta(texto.escreve("« RECURSO DISPONIVEL »"));
    linhas.acrescenta(linha_inicio(texto, estado.VetorD, m));

    if (registro.quantos > 0) {
        // The rows as the next listing shows them: only the running
        // process's rows change from one listing to the next.
        std::array<Trecho, 6> linhas_c;
        std::array<Trecho, 6> linhas_r;
        for (int i = 1; i <= n; ++i) {
            linhas_c[i] = linha_celulas(texto, estado.MatrizC, true, i, m);
            linhas_r[i] = linha_celulas(texto, estado.MatrizR, false, i, m);
        }
        const auto lista = [&](const std::array<Trecho, 6>& matriz) {
            linhas.vazia();
            for (int i = 1; i <= n; ++i) linhas.acrescenta(matriz[i]);
        };
        const Trecho estrelas = texto.escreve(StepSeparator);
        // A row of finished marks reads the same in both matrices but for
        // the first row's opening.
        const Trecho marcada_c = linha_marcada(texto, true, 1, m);
        const Trecho marcada_r = linha_marcada(texto, false, 1, m);
        const Trecho marcada = n > 1 ? linha_marcada(texto, true, 2, m) : marcada_c;

        for (int k = 0; k < registro.quantos; ++k) {
            const Passo& passo = registro.passos[static_cast<std::size_t>(k)];
            const int p = passo.processo;
            linhas.vazia();
            linhas.acrescenta(linha_processo(texto, p, "º PROCESSO EM EXECUÇÃO »"));
            linhas.acrescenta(linha_pedido(texto, passo.apos_pedido, m));
            linhas_c[p] = linha_alocado(texto, passo.alocado, p, m);
            linhas_r[p] = p == 1 ? marcada_r : marcada;
            lista(linhas_c);
            lista(linhas_r);

            linhas.vazia();
            linhas.acrescenta(linha_processo(texto, p, "º SENDO FINALIZADO »"));
            linhas.vazia();
            linhas.acrescenta(linha_liberacao(texto, passo.apos_liberacao, m));
            linhas_c[p] = p == 1 ? marcada_c : marcada;
            linhas.vazia();
            lista(linhas_c);
            lista(linhas_r);
            linhas.vazia();
            linhas.acrescenta(estrelas);
            linhas.vazia();
        }
    }

    linhas.vazia();
    if (registro.interrompido) {
        const Trecho borda = texto.escreve("##############################");
        linhas.acrescenta(borda);
        linhas.acrescenta(texto.escreve("#     PROCESSO INTERROMPIDO      #"));
        linhas.acrescenta(borda);
    } else {
        linhas.acrescenta(texto.escreve("PROCESSO FINALIZADOS COM SUCESSO #"));
    }
}

// The state the run leaves: the rows of every process that ran end as
// finished marks in both matrices, and D as the last step left it.
void atualiza(const Registro& registro, EstadoCalculo& estado) {
    for (int k = 0; k < registro.quantos; ++k) {
        const Passo& passo = registro.passos[static_cast<std::size_t>(k)];
        for (int j = 1; j <= estado.QtdeRecursos; ++j) {
            estado.MatrizC[passo.processo][j] = MarcaFinalizado;
            estado.MatrizR[passo.processo][j] = MarcaFinalizado;
        }
        estado.VetorD = passo.apos_liberacao;
    }
}

}  // namespace

void Transcricao::AddItems(std::span<const std::string_view> novas) {
    for (const std::string_view linha : novas) linhas.emplace_back(linha);
}

Desfecho Calcula_DeadLock(EstadoCalculo& estado, SaidaCalculo& saida) {
    const std::optional<Registro> registro = calcula(estado);
    if (!registro) return {Desfecho::ForaDoLimite, {}};

    Linhas linhas;
    escreve(*registro, estado, linhas);
    atualiza(*registro, estado);
    std::array<std::string_view, MaxLinhas> vistas;
    for (std::size_t l = 0; l < linhas.quantas; ++l) vistas[l] = linhas.texto[linhas.trechos[l]];
    saida.Clear();
    saida.AddItems(std::span(vistas.data(), linhas.quantas));
    if (registro->interrompido) saida.MostraDeadLock();

    Desfecho desfecho{registro->interrompido ? Desfecho::Interrompido : Desfecho::Finalizado, {}};
    desfecho.ordem.reserve(static_cast<std::size_t>(registro->quantos));
    for (int k = 0; k < registro->quantos; ++k)
        desfecho.ordem.push_back(registro->passos[static_cast<std::size_t>(k)].processo);
    return desfecho;
}

void Listar_Calculo(const EstadoCalculo& estado, SaidaCalculo& saida, int MATRIZ) {
    const bool matriz_c = MATRIZ == MATRIZ_C;
    const Matriz& matriz = matriz_c ? estado.MatrizC : estado.MatrizR;
    Texto texto;
    saida.AddItem("");
    for (int i = 1; i <= estado.QtdeProcessos; ++i)
        saida.AddItem(std::string(texto[linha_celulas(texto, matriz, matriz_c, i, estado.QtdeRecursos)]));
}

}  // namespace calculo

// The input steps of the window and the run, over arbitrary dimensions and
// texts. The input is split at line feeds:
// the first two bytes of line 0 choose m and n (the digits '1'..'6' and
// '1'..'5' stand for themselves, any other byte maps into the range too),
// lines 1..6 are the existing-resource boxes, lines 7..36 the allocation
// grid and lines 37..66 the request grid; missing lines are empty boxes.
//
// Nothing may crash, a refused step (an overflowing run included) must leave
// the state and the transcript exactly as they were, and whenever a run
// happens its transcript must have the shape the detection run promises.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "calculo/conversoes.h"
#include "calculo/deteccao.h"
#include "calculo/estado_calculo.h"
#include "calculo/grade.h"
#include "calculo/passos.h"

using namespace calculo;

namespace {

void check(bool holds) {
    if (!holds) __builtin_trap();
}

// Counts the warnings, which must come at most once per run.
struct Transcript final : Transcricao {
    int deadlock_calls = 0;

    void MostraDeadLock() override {
        Transcricao::MostraDeadLock();
        ++deadlock_calls;
    }

    bool operator==(const Transcript& outra) const {
        return linhas == outra.linhas && deadlock_calls == outra.deadlock_calls;
    }
};

struct Input {
    int m = 0;
    int n = 0;
    TextosExistentes txtR;
    TextosGrade txtLinha;
    TextosGrade txtReq;
};

Input parse(std::string_view bytes) {
    std::vector<std::string_view> lines;
    for (std::size_t start = 0;;) {
        const std::size_t end = bytes.find('\n', start);
        lines.push_back(bytes.substr(start, end - start));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    const auto line = [&](std::size_t k) { return k < lines.size() ? std::string(lines[k]) : std::string(); };
    const auto header = [&](std::size_t k) { return k < lines[0].size() ? static_cast<unsigned char>(lines[0][k]) : 0; };

    Input in;
    in.m = 1 + (header(0) - '1' + 600) % 6;
    in.n = 1 + (header(1) - '1' + 500) % 5;
    for (std::size_t r = 0; r < 6; ++r) in.txtR[r] = line(1 + r);
    for (std::size_t k = 0; k < 30; ++k) {
        in.txtLinha[k] = line(7 + k);
        in.txtReq[k] = line(37 + k);
    }
    return in;
}

// The caption of LabelVD reads back as the m entries of D.
void check_caption(const std::string& legenda, const Vetor& D, int m) {
    constexpr std::string_view abre = "D = ( ", fecha = " )";
    check(legenda.starts_with(abre) && legenda.ends_with(fecha));
    std::istringstream valores(legenda.substr(abre.size(), legenda.size() - abre.size() - fecha.size()));
    for (int j = 1; j <= m; ++j) {
        int v = 0;
        check(static_cast<bool>(valores >> v) && v == D[j]);
    }
    std::string resto;
    check(!(valores >> resto));
}

bool is_whole(const std::string& cell) {
    const double v = Valor_Texto(cell);
    return std::isfinite(v) && std::trunc(v) == v;
}

// Everything a run may not touch: cells and entries outside the n x m block.
void check_outside_block_kept(const EstadoCalculo& antes, const EstadoCalculo& depois) {
    const int m = antes.QtdeRecursos;
    const int n = antes.QtdeProcessos;
    check(depois.QtdeRecursos == m && depois.QtdeProcessos == n);
    for (int j = 0; j <= 6; ++j)
        if (j == 0 || j > m) check(depois.VetorD[j] == antes.VetorD[j]);
    for (int i = 0; i <= 5; ++i)
        for (int j = 0; j <= 6; ++j)
            if (i == 0 || i > n || j == 0 || j > m) {
                check(depois.MatrizC[i][j] == antes.MatrizC[i][j]);
                check(depois.MatrizR[i][j] == antes.MatrizR[i][j]);
            }
}

void check_run(const EstadoCalculo& antes, const EstadoCalculo& depois, const Transcript& saida,
               const Desfecho& desfecho) {
    const int m = antes.QtdeRecursos;
    const int n = antes.QtdeProcessos;

    const auto& ordem = desfecho.ordem;
    const auto s = static_cast<int>(ordem.size());
    std::vector<int> ran(ordem);
    std::sort(ran.begin(), ran.end());
    check(std::adjacent_find(ran.begin(), ran.end()) == ran.end());
    check(ran.empty() || (ran.front() >= 1 && ran.back() <= n));

    const auto& linhas = saida.linhas;
    check(!linhas.empty() && linhas.front() == "« RECURSO DISPONIVEL »");
    if (desfecho.fim == Desfecho::Finalizado) {
        check(s == n);
        check(std::ssize(linhas) == 4 + n * (15 + 4 * n));
        check(linhas.back() == "PROCESSO FINALIZADOS COM SUCESSO #");
        check(saida.deadlock_calls == 0);
    } else {
        check(desfecho.fim == Desfecho::Interrompido);
        check(s < n);
        check(std::ssize(linhas) == 6 + s * (15 + 4 * n));
        const std::vector<std::string> banner(linhas.end() - 4, linhas.end());
        check(banner == (std::vector<std::string>{"", "##############################",
                                                  "#     PROCESSO INTERROMPIDO      #",
                                                  "##############################"}));
        check(saida.deadlock_calls == 1);
    }

    // Processes that ran are marked finished in both matrices, the others
    // keep their cells.
    bool whole_numbers = true;
    for (int i = 1; i <= n; ++i) {
        const bool marked = std::find(ordem.begin(), ordem.end(), i) != ordem.end();
        for (int j = 1; j <= m; ++j) {
            if (marked) {
                check(depois.MatrizC[i][j] == MarcaFinalizado && depois.MatrizR[i][j] == MarcaFinalizado);
                whole_numbers = whole_numbers && is_whole(antes.MatrizC[i][j]) && is_whole(antes.MatrizR[i][j]);
            } else {
                check(depois.MatrizC[i][j] == antes.MatrizC[i][j] && depois.MatrizR[i][j] == antes.MatrizR[i][j]);
            }
        }
    }
    check_outside_block_kept(antes, depois);

    // With whole numbers nothing is rounded: granting and releasing a
    // request cancel out, so D gains exactly what each process held.
    if (whole_numbers)
        for (int j = 1; j <= m; ++j) {
            double esperado = antes.VetorD[j];
            for (int p : ordem) esperado += Valor_Texto(antes.MatrizC[p][j]);
            check(depois.VetorD[j] == esperado);
        }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Input in = parse(std::string_view(reinterpret_cast<const char*>(data), size));

    EstadoCalculo estado;
    Transcript saida;
    saida.linhas = {"an earlier transcript"};

    // "&Ok".
    estado.QtdeRecursos = in.m;
    estado.QtdeProcessos = in.n;

    // A refused step must leave the state as it was.
    EstadoCalculo antes = estado;
    if (existing_resources_step(estado, in.txtR)) return check(estado == antes), 0;
    antes = estado;
    if (allocation_step(estado, in.txtLinha)) return check(estado == antes), 0;
    check_caption(vector_caption(estado.VetorD, in.m), estado.VetorD, in.m);

    // The request "Finalizar" and the run: the run starts from the state
    // with the request grid in MatrizR.
    antes = estado;
    fill_matrix(in.txtReq, antes.MatrizR);
    const EstadoCalculo antes_do_passo = estado;
    const Transcript saida_antes = saida;
    const auto passo = requests_step(estado, in.txtReq, saida);
    if (std::holds_alternative<Recusa>(passo)) return check(estado == antes_do_passo && saida == saida_antes), 0;
    check_run(antes, estado, saida, std::get<Desfecho>(passo));
    return 0;
}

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

    bool operator==(const Transcript& other_one) const {
        return lines == other_one.lines && deadlock_calls == other_one.deadlock_calls;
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
void check_caption(const std::string& caption, const Vetor& D, int m) {
    constexpr std::string_view opens = "D = ( ", closes = " )";
    check(caption.starts_with(opens) && caption.ends_with(closes));
    std::istringstream values_list(caption.substr(opens.size(), caption.size() - opens.size() - closes.size()));
    for (int j = 1; j <= m; ++j) {
        int v = 0;
        check(static_cast<bool>(values_list >> v) && v == D[j]);
    }
    std::string rest;
    check(!(values_list >> rest));
}

bool is_whole(const std::string& cell) {
    const double v = Valor_Texto(cell);
    return std::isfinite(v) && std::trunc(v) == v;
}

// Everything a run may not touch: cells and entries outside the n x m block.
void check_outside_block_kept(const EstadoCalculo& before, const EstadoCalculo& after_value) {
    const int m = before.QtdeRecursos;
    const int n = before.QtdeProcessos;
    check(after_value.QtdeRecursos == m && after_value.QtdeProcessos == n);
    for (int j = 0; j <= 6; ++j)
        if (j == 0 || j > m) check(after_value.VetorD[j] == before.VetorD[j]);
    for (int i = 0; i <= 5; ++i)
        for (int j = 0; j <= 6; ++j)
            if (i == 0 || i > n || j == 0 || j > m) {
                check(after_value.MatrizC[i][j] == before.MatrizC[i][j]);
                check(after_value.MatrizR[i][j] == before.MatrizR[i][j]);
            }
}

void check_run(const EstadoCalculo& before, const EstadoCalculo& after_value, const Transcript& output,
               const Desfecho& outcome) {
    const int m = before.QtdeRecursos;
    const int n = before.QtdeProcessos;

    const auto& order = outcome.order;
    const auto s = static_cast<int>(order.size());
    std::vector<int> ran(order);
    std::sort(ran.begin(), ran.end());
    check(std::adjacent_find(ran.begin(), ran.end()) == ran.end());
    check(ran.empty() || (ran.front() >= 1 && ran.back() <= n));

    const auto& line_list = output.lines;
    check(!line_list.empty() && line_list.front() == "« RECURSO DISPONIVEL »");
    if (outcome.ending == Desfecho::Finalizado) {
        check(s == n);
        check(std::ssize(line_list) == 4 + n * (15 + 4 * n));
        check(line_list.back() == "PROCESSO FINALIZADOS COM SUCESSO #");
        check(output.deadlock_calls == 0);
    } else {
        check(outcome.ending == Desfecho::Interrompido);
        check(s < n);
        check(std::ssize(line_list) == 6 + s * (15 + 4 * n));
        const std::vector<std::string> banner(line_list.end() - 4, line_list.end());
        check(banner == (std::vector<std::string>{"", "##############################",
                                                  "#     PROCESSO INTERROMPIDO      #",
                                                  "##############################"}));
        check(output.deadlock_calls == 1);
    }

    // Processes that ran are marked finished in both matrices, the others
    // keep their cells.
    bool whole_numbers = true;
    for (int i = 1; i <= n; ++i) {
        const bool marked = std::find(order.begin(), order.end(), i) != order.end();
        for (int j = 1; j <= m; ++j) {
            if (marked) {
                check(after_value.MatrizC[i][j] == MarcaFinalizado && after_value.MatrizR[i][j] == MarcaFinalizado);
                whole_numbers = whole_numbers && is_whole(before.MatrizC[i][j]) && is_whole(before.MatrizR[i][j]);
            } else {
                check(after_value.MatrizC[i][j] == before.MatrizC[i][j] && after_value.MatrizR[i][j] == before.MatrizR[i][j]);
            }
        }
    }
    check_outside_block_kept(before, after_value);

    // With whole numbers nothing is rounded: granting and releasing a
    // request cancel out, so D gains exactly what each process held.
    if (whole_numbers)
        for (int j = 1; j <= m; ++j) {
            double expected = before.VetorD[j];
            for (int p : order) expected += Valor_Texto(before.MatrizC[p][j]);
            check(after_value.VetorD[j] == expected);
        }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Input in = parse(std::string_view(reinterpret_cast<const char*>(data), size));

    EstadoCalculo state;
    Transcript output;
    output.lines = {"an earlier transcript"};

    // "&Ok".
    state.QtdeRecursos = in.m;
    state.QtdeProcessos = in.n;

    // A refused step must leave the state as it was.
    EstadoCalculo before = state;
    if (existing_resources_step(state, in.txtR)) return check(state == before), 0;
    before = state;
    if (allocation_step(state, in.txtLinha)) return check(state == before), 0;
    check_caption(vector_caption(state.VetorD, in.m), state.VetorD, in.m);

    // The request "Finalizar" and the run: the run starts from the state
    // with the request grid in MatrizR.
    before = state;
    fill_matrix(in.txtReq, before.MatrizR);
    const EstadoCalculo before_step = state;
    const Transcript output_before = output;
    const auto step = requests_step(state, in.txtReq, output);
    if (std::holds_alternative<Recusa>(step)) return check(state == before_step && output == output_before), 0;
    check_run(before, state, output, std::get<Desfecho>(step));
    return 0;
}

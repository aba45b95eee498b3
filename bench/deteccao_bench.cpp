// The full detection run for n = 5, m = 6, every process finishing (179
// lines), against its floor: the same lines, computed beforehand, appended
// to the same kind of output.

#include <benchmark/benchmark.h>

#include <string>
#include <utility>
#include <vector>

#include "calculo/deteccao.h"
#include "calculo/estado_calculo.h"
#include "calculo/grade.h"
#include "calculo/passos.h"

using namespace calculo;

namespace {

// E, C and R typed as a student would, taken in by the input steps: process 2
// runs first, then 1, 3, 4 and 5.
EstadoCalculo scenario() {
    const TextosExistentes E{"9", "8", "7", "9", "8", "7"};
    const TextosGrade C{"1", "0", "2", "1", "0", "1",  //
                        "2", "1", "0", "0", "1", "1",  //
                        "0", "2", "1", "1", "0", "0",  //
                        "1", "1", "1", "0", "2", "1",  //
                        "0", "1", "0", "2", "1", "1"};
    const TextosGrade R{"6", "3", "3", "3", "3", "3",  //
                        "1", "1", "1", "1", "1", "1",  //
                        "2", "1", "1", "1", "2", "2",  //
                        "4", "4", "4", "4", "4", "4",  //
                        "5", "5", "5", "5", "5", "5"};
    EstadoCalculo estado;
    estado.QtdeRecursos = 6;
    estado.QtdeProcessos = 5;
    if (existing_resources_step(estado, E) || allocation_step(estado, C)) return {};
    // The state the request step hands to the run.
    fill_matrix(R, estado.MatrizR);
    return estado;
}

constexpr std::size_t kLines = 179;

// The run rewrites the state, so each iteration starts from a fresh copy
// (short texts, no allocation).
void run(benchmark::State& st) {
    const EstadoCalculo inicial = scenario();
    EstadoCalculo estado = inicial;
    Transcricao saida;
    if (Calcula_DeadLock(estado, saida).fim != Desfecho::Finalizado || saida.linhas.size() != kLines)
        st.SkipWithError("the scenario does not finish every process in 179 lines");
    for (auto _ : st) {
        estado = inicial;
        const Desfecho desfecho = Calcula_DeadLock(estado, saida);
        benchmark::DoNotOptimize(desfecho);
        benchmark::ClobberMemory();
    }
}

void append_precomputed(benchmark::State& st) {
    EstadoCalculo estado = scenario();
    Transcricao pronta;
    (void)Calcula_DeadLock(estado, pronta);
    if (pronta.linhas.size() != kLines) st.SkipWithError("the precomputed transcript is not 179 lines");
    Transcricao destino;
    SaidaCalculo* saida = &destino;
    for (auto _ : st) {
        benchmark::DoNotOptimize(saida);  // calls go through the interface, as in the run
        saida->Clear();
        for (const auto& linha : pronta.linhas) saida->AddItem(linha);
        benchmark::ClobberMemory();
    }
}

BENCHMARK(run)->Name("deteccao/measured")->Unit(benchmark::kMicrosecond);
BENCHMARK(append_precomputed)->Name("deteccao/floor")->Unit(benchmark::kMicrosecond);

}  // namespace

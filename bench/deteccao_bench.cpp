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
    EstadoCalculo state;
    state.QtdeRecursos = 6;
    state.QtdeProcessos = 5;
    if (existing_resources_step(state, E) || allocation_step(state, C)) return {};
    // The state the request step hands to the run.
    fill_matrix(R, state.MatrizR);
    return state;
}

constexpr std::size_t kLines = 179;

// The run rewrites the state, so each iteration starts from a fresh copy
// (short texts, no allocation).
void run(benchmark::State& st) {
    const EstadoCalculo initial = scenario();
    EstadoCalculo state = initial;
    Transcricao output;
    if (Calcula_DeadLock(state, output).ending != Desfecho::Finalizado || output.lines.size() != kLines)
        st.SkipWithError("the scenario does not finish every process in 179 lines");
    for (auto _ : st) {
        state = initial;
        const Desfecho outcome = Calcula_DeadLock(state, output);
        benchmark::DoNotOptimize(outcome);
        benchmark::ClobberMemory();
    }
}

void append_precomputed(benchmark::State& st) {
    EstadoCalculo state = scenario();
    Transcricao ready_one;
    (void)Calcula_DeadLock(state, ready_one);
    if (ready_one.lines.size() != kLines) st.SkipWithError("the precomputed transcript is not 179 lines");
    Transcricao destination;
    SaidaCalculo* output = &destination;
    for (auto _ : st) {
        benchmark::DoNotOptimize(output);  // calls go through the interface, as in the run
        output->Clear();
        for (const auto& line : ready_one.lines) output->AddItem(line);
        benchmark::ClobberMemory();
    }
}

BENCHMARK(run)->Name("deteccao/measured")->Unit(benchmark::kMicrosecond);
BENCHMARK(append_precomputed)->Name("deteccao/floor")->Unit(benchmark::kMicrosecond);

}  // namespace

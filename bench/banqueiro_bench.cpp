// Every safe sequence of a five-process state in which every order is safe
// (5! = 120 of them, the most there can be), six resource types: the count
// an avoidance answer gives must take under a millisecond.

#include <benchmark/benchmark.h>

#include <chrono>
#include <variant>

#include "calculo/banqueiro.h"

using namespace calculo;

namespace {

// Each process holds one of each type and may still ask for one more; one
// of each is free, so whoever goes first fits and gives back two.
EstadoBanqueiro every_order_safe() {
    TextosGrade C;
    TextosGrade Max;
    C.fill("1");
    Max.fill("2");
    const auto state = avoidance_state(6, 5, {"6", "6", "6", "6", "6", "6"}, C, Declaracao::Maximo, Max);
    return std::holds_alternative<EstadoBanqueiro>(state) ? std::get<EstadoBanqueiro>(state) : EstadoBanqueiro{};
}

void safe_sequence_count(benchmark::State& st) {
    const EstadoBanqueiro state = every_order_safe();
    if (safe_sequence_count(state) != 120) st.SkipWithError("the state does not have 120 safe sequences");
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : st) benchmark::DoNotOptimize(safe_sequence_count(state));
    const std::chrono::duration<double, std::milli> each = (std::chrono::steady_clock::now() - start) / st.iterations();
    st.counters["ms"] = each.count();
    if (each.count() >= 1.0) st.SkipWithError("counting every safe sequence took a millisecond or more");
}

BENCHMARK(safe_sequence_count)->Name("banqueiro/sequencias_seguras")->Unit(benchmark::kMicrosecond);

}  // namespace

#include "recuperacao.h"

#include <algorithm>
#include <array>
#include <bit>
#include <optional>

#include "execucao.h"

namespace calculo {

namespace {

// Where the run stopped: D, and which processes are done.
struct Stop {
    Vetor D;
    std::array<bool, 6> done{};
};

// Ends the processes of the set, then lets the run go on: the processes that
// ran, or empty when one of them is still blocked afterwards.
std::optional<std::vector<int>> try_ending(const RunNumbers& numbers, Stop stop, const std::vector<int>& ended) {
    std::optional<Vetor> D = stop.D;
    for (const int i : ended) {
        if (D) D = after_ending(numbers, *D, i);
        stop.done[static_cast<std::size_t>(i)] = true;
    }
    std::vector<int> ran;
    if (D) ran = run_rest(numbers, *D, stop.done);
    for (int i = 1; i <= numbers.n; ++i)
        if (!stop.done[static_cast<std::size_t>(i)]) return std::nullopt;
    return ran;
}

}  // namespace

Recovery recovery(const EstadoCalculo& antes) {
    const RunNumbers numbers(antes);
    const RunOutcome outcome = run_outcome(antes);
    Recovery result;
    if (outcome.blocked.empty()) return result;

    Stop stop{outcome.final_d};
    for (const int i : outcome.order) stop.done[static_cast<std::size_t>(i)] = true;

    // Every subset of the blocked processes, by size; ending them all always works.
    const auto count = static_cast<unsigned>(outcome.blocked.size());
    for (unsigned size = 1; size <= count && result.smallest.empty(); ++size)
        for (unsigned subset = 1; subset < (1u << count); ++subset) {
            if (static_cast<unsigned>(std::popcount(subset)) != size) continue;
            std::vector<int> ended;
            for (unsigned k = 0; k < count; ++k)
                if (subset & (1u << k)) ended.push_back(outcome.blocked[k]);
            if (auto ran = try_ending(numbers, stop, ended)) result.smallest.push_back({ended, std::move(*ran)});
        }
    std::sort(result.smallest.begin(), result.smallest.end(),
              [](const Ending& a, const Ending& b) { return a.ended < b.ended; });

    std::optional<Vetor> D = stop.D;
    for (;;) {
        int highest = 0;
        for (int i = 1; i <= numbers.n; ++i)
            if (!stop.done[static_cast<std::size_t>(i)]) highest = i;
        if (highest == 0) break;
        result.highest_first.push_back(highest);
        stop.done[static_cast<std::size_t>(highest)] = true;
        if (D) D = after_ending(numbers, *D, highest);
        if (D) run_rest(numbers, *D, stop.done);
    }
    return result;
}

}  // namespace calculo

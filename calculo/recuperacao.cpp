/*
 * Finds which blocked processes to end so that all the others can finish, and words the answer in
 * Portuguese. recovery marks the processes that ran as done and answers twice from that stopping
 * point: it tries sets of blocked processes by growing size, then separately ends the
 * highest-numbered one again and again. Both ways give back what an ended process holds through
 * after_ending and let the rest go on through run_rest.
 */
#include "recuperacao.h"

#include <algorithm>
#include <array>
#include <bit>
#include <optional>

#include "conferencia.h"
#include "execucao.h"

namespace calculo {

namespace {

// Where the run stopped: D, and which processes are done.
struct Stop {
    Vetor D;
    std::array<bool, 6> done{};
};

// A set of processes as bits: bit i is process i.
using Set = unsigned;

std::vector<int> members(Set set) {
    std::vector<int> processes;
    processes.reserve(static_cast<std::size_t>(std::popcount(set)));
    for (int i = 1; i <= 5; ++i)
        if (set & (1u << i)) processes.push_back(i);
    return processes;
}

// Ends the processes of the set, then lets the run go on: the processes that
// ran, or empty when one of them is still blocked afterwards.
std::optional<std::vector<int>> try_ending(const RunNumbers& numbers, Stop stop, Set ended) {
    std::optional<Vetor> D = stop.D;
    for (int i = 1; i <= numbers.n; ++i) {
        if (!(ended & (1u << i))) continue;
        // Once D leaves 16 bits it stays empty and nothing more runs, but the ended processes are
        // still marked done. Ending the whole blocked set therefore succeeds even then, which is
        // what guarantees that the search in recovery stops.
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

Recovery recovery(const EstadoCalculo& before) {
    const RunNumbers numbers(before);
    const RunOutcome outcome = run_outcome(numbers);
    return recovery(numbers, outcome.order, outcome.final_d);
}

// ran and final_d must belong to the same run on these numbers, since the done table comes from
// one and D from the other.
Recovery recovery(const RunNumbers& numbers, const std::vector<int>& ran, const Vetor& final_d) {
    Recovery result;
    Stop stop{final_d};
    for (const int i : ran) stop.done[static_cast<std::size_t>(i)] = true;
    // The bits serve the subset walk below: with P1 and P3 blocked the set is 10, and (ended - 1)
    // & blocked visits 10, 8 and 2, then reaches 0 and ends.
    Set blocked = 0;
    for (int i = 1; i <= numbers.n; ++i)
        if (!stop.done[static_cast<std::size_t>(i)]) blocked |= 1u << i;
    if (blocked == 0) return result;
    result.smallest.reserve(static_cast<std::size_t>(std::popcount(blocked)));

    // Every set of blocked processes, by size; ending them all always works.
    for (int size = 1; result.smallest.empty(); ++size)
        for (Set ended = blocked; ended != 0; ended = (ended - 1) & blocked)  // each subset of blocked
            if (std::popcount(ended) == size)
                if (auto then_run = try_ending(numbers, stop, ended))
                    result.smallest.push_back({members(ended), std::move(*then_run)});
    // The walk goes from high bits to low and so finds P3 before P1; sorting puts the sets in
    // ascending process order.
    std::sort(result.smallest.begin(), result.smallest.end(),
              [](const Ending& a, const Ending& b) { return a.ended < b.ended; });

    // try_ending worked on copies of stop, so this second answer starts from the same D and done
    // table.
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

std::vector<std::string> recovery_lines(const EstadoCalculo& before) {
    const Recovery result = recovery(before);
    if (result.smallest.empty() && result.highest_first.empty()) return {};
    std::string choices;
    for (const Ending& ending : result.smallest) {
        choices += choices.empty() ? "encerrar " : "; ou ";
        choices += process_list(ending.ended);
        if (ending.then_run.empty())
            choices += " (não resta outro bloqueado)";
        else
            choices += " (depois " + process_clause(ending.then_run, "executa", "executam") + ")";
    }
    std::vector<std::string> lines = {"Para encerrar o deadlock: " + choices + ".",
                                      "Encerrando sempre o bloqueado de maior número: " +
                                          process_list(result.highest_first) +
                                          (result.highest_first.size() > 1 ? ", nessa ordem." : ".")};
    const RunOutcome outcome = run_outcome(before);
    // deadlocked is blocked without the processes that hold nothing, in the same order, so the
    // lists differ exactly when such a process exists.
    if (outcome.deadlocked != outcome.blocked)
        lines.push_back("Se quem não detém nada for dado por finalizado, " +
                        process_clause(outcome.deadlocked, "fica em deadlock", "ficam em deadlock") + ".");
    return lines;
}

}  // namespace calculo

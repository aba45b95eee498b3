/*
 * Plays the detection run on numbers alone. A state's cells are first turned into RunNumbers,
 * which the later steps read but do not change; what moves is a D vector and a table of done
 * processes, both owned by the caller. take_turn tries one process against D, run_rest repeats it
 * until nobody fits, and run_outcome sorts those left over into blocked and deadlocked. shortfalls
 * explains the blocked ones from the D the run stopped with.
 */
#include "execucao.h"

#include "conversoes.h"

namespace calculo {

namespace {

// The value rounded as the run rounds it; false when it leaves 16 bits. A
// whole value inside the range, as most are, needs no rounding.
bool round_into(double value, std::int16_t& entry) {
    // The range test must come before the cast, since converting an out-of-range double to a
    // 16-bit integer is undefined. When rounding fails, entry keeps its old value.
    if (value >= -32768 && value <= 32767 && static_cast<std::int16_t>(value) == value) {
        entry = static_cast<std::int16_t>(value);
        return true;
    }
    const auto rounded = Inteiro_Arredondado(value);
    if (rounded) entry = *rounded;
    return rounded.has_value();
}

}  // namespace

RunNumbers::RunNumbers(const EstadoCalculo& before)
    : RunNumbers(before.QtdeRecursos, before.QtdeProcessos, before.VetorD, before.MatrizC, before.MatrizR) {}

RunNumbers::RunNumbers(int m_, int n_, const Vetor& start_, const Matriz& held_cells, const Matriz& requests)
    : m(m_), n(n_), start(start_) {
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= m; ++j) {
            request[i][j] = Valor_Texto(requests[i][j]);
            // The mark is recognised only by its exact text and kept apart from the number,
            // because fits refuses a marked cell whatever value was read from it.
            marked[i][j] = requests[i][j] == MarcaFinalizado;
            held[i][j] = Valor_Texto(held_cells[i][j]);
        }
}

int negative_start(const RunNumbers& numbers) {
    for (int j = 1; j <= numbers.m; ++j)
        if (numbers.start[j] < 0) return j;
    return 0;
}

namespace {

bool fits(const RunNumbers& numbers, const Vetor& D, int process, int j) {
    return !numbers.marked[process][j] && numbers.request[process][j] <= D[j];
}

}  // namespace

Turn take_turn(const RunNumbers& numbers, const Vetor& D, int process) {
    Turn turn;
    for (int j = 1; j <= numbers.m && turn.short_of == 0; ++j)
        if (!fits(numbers, D, process, j)) turn.short_of = j;
    if (turn.short_of != 0) return turn;

    // It receives what it asked for, then gives back all it holds.
    turn.d_received = D;
    // A failed rounding returns with short_of still 0 but d_after empty, so runs() is false and
    // run_rest leaves the process blocked.
    for (int j = 1; j <= numbers.m; ++j)
        if (!round_into(D[j] - numbers.request[process][j], turn.d_received[j])) return turn;
    Vetor after = turn.d_received;
    for (int j = 1; j <= numbers.m; ++j) {
        turn.holding[j] = numbers.held[process][j] + numbers.request[process][j];
        // With D 3, a request of 2 and 1 held, D drops to 1, the process holds 3 and D ends at 4:
        // the old D plus what was held.
        if (!round_into(turn.holding[j] + after[j], after[j])) return turn;
    }
    turn.d_after = after;
    return turn;
}

std::vector<Shortfall> shortfalls(const RunNumbers& numbers, const Vetor& final_d, const std::vector<int>& blocked) {
    std::vector<Shortfall> list;
    for (int j = 1; j <= numbers.m; ++j)
        if (numbers.start[j] < 0) list.push_back({0, j, 0, false, numbers.start[j]});
    if (!list.empty()) return list;  // the run stopped before comparing anything
    for (const int i : blocked)
        for (int j = 1; j <= numbers.m; ++j)
            if (!fits(numbers, final_d, i, j))
                list.push_back({i, j, numbers.request[i][j], numbers.marked[i][j], final_d[j]});
    return list;
}

bool holds_something(const RunNumbers& numbers, int process) {
    for (int j = 1; j <= numbers.m; ++j)
        if (numbers.held[process][j] > 0) return true;
    return false;
}

std::optional<Vetor> after_ending(const RunNumbers& numbers, const Vetor& D, int process) {
    Vetor after = D;
    for (int j = 1; j <= numbers.m; ++j)
        if (!round_into(after[j] + numbers.held[process][j], after[j])) return std::nullopt;
    return after;
}

std::vector<int> run_rest(const RunNumbers& numbers, Vetor& D, std::array<bool, 6>& done) {
    std::vector<int> order;
    for (bool ran = true; ran;) {
        ran = false;
        // The scan stops at the first process that runs and restarts from 1, so a lower-numbered
        // one blocked earlier is retried before higher ones. Each repeat needs one more process
        // done, so the loop ends.
        for (int i = 1; i <= numbers.n && !ran; ++i) {
            if (done[i]) continue;
            const Turn turn = take_turn(numbers, D, i);
            if (!turn.runs()) continue;
            D = *turn.d_after;
            done[i] = true;
            order.push_back(i);
            ran = true;
        }
    }
    return order;
}

RunOutcome run_outcome(const EstadoCalculo& before) { return run_outcome(RunNumbers(before)); }

RunOutcome run_outcome(const RunNumbers& numbers) {
    RunOutcome outcome;
    outcome.final_d = numbers.start;
    std::array<bool, 6> done{};
    // After a negative start nobody runs: order stays empty, final_d stays the starting D and
    // every process lands in blocked.
    if (negative_start(numbers) == 0) outcome.order = run_rest(numbers, outcome.final_d, done);
    for (int i = 1; i <= numbers.n; ++i) {
        if (done[i]) continue;
        outcome.blocked.push_back(i);
        if (holds_something(numbers, i)) outcome.deadlocked.push_back(i);
    }
    return outcome;
}

}  // namespace calculo

#pragma once
// The detection run's rule taken one process at a time, so that other
// orders than the run's own can be tried: what fits at a turn, what a turn
// leaves in D, and the run's own outcome in numbers (no transcript).

#include <array>
#include <optional>
#include <vector>

#include "estado_calculo.h"

namespace calculo {

// The numbers the run reads from a state's cells, each cell once.
struct RunNumbers {
    explicit RunNumbers(const EstadoCalculo& before);
    // The same from matrices of cells that stand for C and R.
    RunNumbers(int m, int n, const Vetor& start, const Matriz& held, const Matriz& requests);

    int m;
    int n;
    Vetor start;                                     // D when the run begins
    std::array<std::array<double, 7>, 6> request{};  // R as Valor_Texto reads it
    std::array<std::array<bool, 7>, 6> marked{};     // a finished mark: never fits
    std::array<std::array<double, 7>, 6> held{};     // C as Valor_Texto reads it
};

// The first resource type whose entry of D starts negative (the run then
// runs nothing), or 0.
int negative_start(const RunNumbers& numbers);

// A process taking its turn with D: the first resource type its request does
// not fit into (0 when all fit) and, when it fits, D once it has received its
// requests, what it then holds (C + R) and D once it has given everything
// back, rounded as the run rounds. A turn that would take D out of 16 bits
// leaves d_after empty.
struct Turn {
    int short_of = 0;
    Vetor d_received{};
    std::array<double, 7> holding{};
    std::optional<Vetor> d_after;

    bool runs() const { return short_of == 0 && d_after.has_value(); }
};
Turn take_turn(const RunNumbers& numbers, const Vetor& D, int process);

// Why a process never ran: each request cell that does not fit the D the
// run stopped with (a finished mark never fits); when D started negative,
// each negative entry instead, with process 0 and nothing requested.
struct Shortfall {
    int process;       // from 1; 0 for a negative start
    int resource;      // from 1
    double requested;  // the request as the run read it from its cell
    bool marked;       // the cell holds the finished mark
    int available;     // D of that resource type when the run stopped
};
std::vector<Shortfall> shortfalls(const RunNumbers& numbers, const Vetor& final_d, const std::vector<int>& blocked);

// Whether the process holds at least one instance of some resource type.
bool holds_something(const RunNumbers& numbers, int process);

// D once the process is ended and gives back what it holds; empty when an
// entry would leave 16 bits.
std::optional<Vetor> after_ending(const RunNumbers& numbers, const Vetor& D, int process);

// Lets the processes not yet done run by the run's rule, the lowest-numbered
// that fits first, until none fits; marks them done and returns them in the
// order they ran. D becomes the D they leave.
std::vector<int> run_rest(const RunNumbers& numbers, Vetor& D, std::array<bool, 6>& done);

// How the run on this state ends, in numbers: the same order, blocked set
// and final D as Calcula_DeadLock, for a state whose run stays in 16 bits.
struct RunOutcome {
    std::vector<int> order;        // the processes in the order they ran
    std::vector<int> blocked;      // those that never ran, ascending
    Vetor final_d;                 // D when the run stopped
    std::vector<int> deadlocked;   // the blocked processes that hold at least one instance
};
RunOutcome run_outcome(const EstadoCalculo& before);
RunOutcome run_outcome(const RunNumbers& numbers);

}  // namespace calculo

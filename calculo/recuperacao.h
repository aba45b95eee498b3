#pragma once
// What would end a deadlock: ending (aborting) blocked processes, each giving
// back what it holds, until the others can finish. It starts where the run
// stopped: the processes that ran stay finished, and D is the final D.

#include <vector>

#include "estado_calculo.h"
#include "execucao.h"

namespace calculo {

// A set of blocked processes to end, and the order in which the other
// blocked processes then run by the run's rule (lowest-numbered first).
struct Ending {
    std::vector<int> ended;     // ascending
    std::vector<int> then_run;  // only the processes that run after the ending

    bool operator==(const Ending&) const = default;
};

struct Recovery {
    // Every smallest set of blocked processes whose ending lets every other
    // blocked process finish, in ascending order of sets.
    std::vector<Ending> smallest;
    // The rule "end the highest-numbered blocked process, let the run go on,
    // repeat until none is blocked": the processes ended, in order.
    std::vector<int> highest_first;
};

// The recovery of the run that starts on this state (after the allocation
// step, R filled); both lists are empty when no process ends blocked. Once
// D would leave 16 bits nothing more runs.
Recovery recovery(const EstadoCalculo& before);
// The same for a run already done on these numbers: the processes that ran
// and the D it left.
Recovery recovery(const RunNumbers& numbers, const std::vector<int>& ran, const Vetor& final_d);

// The recovery as a student reads it, a sentence a line: the smallest sets,
// the highest-number rule and, when a blocked process holds nothing, the
// blocked set of the convention that counts it finished. None when nothing
// is blocked.
std::vector<std::string> recovery_lines(const EstadoCalculo& before);

}  // namespace calculo

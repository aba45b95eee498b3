#pragma once
// Checking a student's answer to a scenario against every order the
// detection rule allows, not only the run's own (lowest-numbered first).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "estado_calculo.h"
#include "execucao.h"
#include "grade.h"
#include "recusa.h"

namespace calculo {

// Every complete valid order of the state the run starts on (after the
// allocation step, R filled): each process fits at its turn, by the run's
// reading of the cells and D as the turns before left it, and once the
// order ends no other process fits. Ascending, so the run's own order comes
// first. When D starts negative or nothing fits, the one valid order is the
// empty one. At most 5! = 120 orders.
std::vector<std::vector<int>> valid_orders(const EstadoCalculo& before);

// A student's answer: the processes in the order they ran, and optionally
// the processes they say end blocked (in any order).
struct Answer {
    std::vector<int> order;
    std::optional<std::vector<int>> blocked;
};

// What every answer check says first: right or wrong, and the first mistake.
struct StepVerdict {
    bool right = false;
    int step = 0;        // the first wrong step, from 1; 0 when right or when no one step is wrong
    int process = 0;     // the process the mistake names; 0 when none
    std::string reason;  // in Portuguese, as "passo 2: P1 pede 2 de R1, só há 1 disponível"; empty when right
    std::optional<Shortfall> shortage;  // when the step's request did not fit: D at that turn
};

// The step is 0 when only the blocked set is wrong; the process is the one
// that step names, or that could still run, or the first one the blocked
// sets disagree on.
struct Verdict : StepVerdict {
    std::vector<int> expected_order;    // a valid order that agrees with the answer for as long as it can
    std::vector<int> expected_blocked;  // the processes that order leaves blocked
    std::size_t valid_orders = 0;       // how many complete valid orders the state has
    // Whether the blocked set given is right: the one the answer's order
    // leaves when that order is right, else the one of some valid order.
    // None when no blocked set was given.
    std::optional<bool> blocked_right;
};

// The verdict on the answer. The blocked set follows the run's convention: a
// process that holds nothing and cannot get what it asks is blocked.
Verdict check_answer(const EstadoCalculo& before, const Answer& answer);

// The verdict as a hint, a sentence a line: right or wrong and why, with
// nothing of a right answer beyond the first wrong step. A right answer is
// told how many valid orders there are; a wrong order, whether the blocked
// set given is right.
std::vector<std::string> hint_lines(const Verdict& verdict);

// What the hint of a wrong answer keeps back, a sentence a line: a right
// answer and how many valid orders there are. Nothing for a right answer.
std::vector<std::string> answer_lines(const Verdict& verdict);

// "P1", "P1 e P2", "P1, P2 e P3"; "nenhum" for none.
std::string process_list(const std::vector<int>& processes);

// Processes as the subject of a verb that agrees with their count, the verb
// given for one and for many: "nenhum processo fica bloqueado", "P2 fica
// bloqueado", "P1 e P2 ficam bloqueados".
std::string process_clause(const std::vector<int>& processes, std::string_view one, std::string_view many);

}  // namespace calculo

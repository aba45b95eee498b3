#pragma once
// Scenarios made exercises for a class: what each question shows and its
// answers.

#include <optional>
#include <string>
#include <vector>

#include "answer.h"
#include "calculo/avoidance_run.h"
#include "calculo/scenario_run.h"
#include "spool.h"

namespace cli {

struct Exercise {
    std::optional<std::string> title;             // the scenario's as printed (shown_title), unless empty or blanks alone
    int m = 0;                                    // resource types
    int n = 0;                                    // processes
    std::vector<int> existing;                    // E(1..m) as the first step read it
    std::vector<std::vector<double>> allocation;  // C, rows 1..n, each cell as the run reads it
    std::vector<std::vector<double>> request;     // R, likewise
    std::vector<int> available_before;            // D(1..m) before the run
    calculo::Result result;                       // the run: order, bloqueados, disponivel, faltas
    std::vector<std::vector<int>> valid_orders;   // every complete valid order, the run's first; {{}} when none runs
};

// The exercise of a scenario that the run took.
Exercise make_exercise(const calculo::Scenario& scenario, calculo::Result result);

// An avoidance scenario made an exercise: is the state safe, a safe
// sequence, and whether its request (if any) may be granted.
struct AvoidanceExercise {
    std::optional<std::string> title;             // as Exercise's
    int m = 0;                                    // resource types
    int n = 0;                                    // processes
    std::vector<int> existing;                    // E(1..m) as the first step reads it
    std::vector<std::vector<double>> allocation;  // C, rows 1..n, each cell as the run reads it
    calculo::Declaracao declared = calculo::Declaracao::Maximo;
    std::vector<std::vector<double>> claims;      // Max or N as the scenario declares them
    std::vector<std::vector<double>> needs;       // N, rows 1..n
    std::vector<int> available;                   // D(1..m)
    int requester = 0;                            // the process that makes the request; 0 when there is none
    std::vector<double> requested;                // what it asks of R1..Rm
    calculo::DesfechoBanqueiro outcome;           // the state's safety and the request's decision
    std::vector<std::vector<int>> safe_sequences;  // every one, the run's first; none when unsafe
};

// The exercise of an avoidance scenario that the banker's run took.
AvoidanceExercise make_exercise(const calculo::Scenario& scenario, calculo::AvoidanceResult result);

// Copies every input ("-" for standard input) into `copy`, one after
// another, each ended by a line feed: finished, or after its line on
// standard error malformed when one cannot be read or is standard output's
// file, or when together they pass the size limit of a scenario, and lost
// when the copy cannot be kept.
ExitStatus spool_inputs(const std::vector<std::string>& file_names, Spool& copy);

}  // namespace cli

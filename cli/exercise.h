#pragma once
// Scenarios made exercises for a class: what each question shows and its
// answers.

#include <optional>
#include <string>
#include <vector>

#include "answer.h"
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

// Copies every input ("-" for standard input) into `copy`, one after
// another, each ended by a line feed: finished, or after its line on
// standard error malformed when one cannot be read or is standard output's
// file, or when together they pass the size limit of a scenario, and lost
// when the copy cannot be kept.
ExitStatus spool_inputs(const std::vector<std::string>& file_names, Spool& copy);

}  // namespace cli

#pragma once
// Scenarios made exercises for a class: what each question shows and its
// answers, read from JSON Lines (or one scenario file).

#include <optional>
#include <string>
#include <vector>

#include "answer.h"
#include "calculo/scenario_run.h"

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

struct ExerciseSet {
    std::vector<Exercise> exercises;
    ExitStatus status = finished;  // refused or malformed when a scenario was left out
};

// The scenarios of the input ("-" for standard input): one scenario file, or
// JSON Lines with one scenario per line. A line that is not a scenario, or
// that the steps refuse, is left out with a line on standard error naming it,
// and the status says so (malformed over refused). Empty, after its line on
// standard error, when the input cannot be read or is standard output's file.
std::optional<ExerciseSet> read_exercises(const std::string& file_name);

}  // namespace cli

#pragma once
// The run of a scenario as a sequence of steps: the scenario, then for each
// process that runs the moment it has received its requests and the moment
// it has given everything back, then the end. The banker's run reads the
// same way, its needs standing for the requests, and goes on with a request:
// the request asked, the state with it granted and that state's run, and,
// when refused, the state as it was.

#include <array>
#include <optional>
#include <vector>

#include "calculo/avoidance_run.h"
#include "calculo/estado_calculo.h"
#include "calculo/scenario_run.h"

namespace grafo {

enum class ProcessState {
    waiting,   // has not run yet
    running,   // has received its requests
    finished,  // has given everything back
    blocked,   // never ran (the end only)
};

// A request cell as the run reads it.
struct Request {
    double value = 0;
    bool never_fits = false;  // the cell holds the finished mark: the run never grants it
};

template <class T>
using PerCell = std::array<std::array<T, 7>, 6>;  // [i][j], process i, resource type j, from 1

struct Step {
    // request: the state with a process's request drawn; granted: the state
    // with it granted, before its run; rollback: the state as it was, the
    // request refused.
    enum Kind { start, running, finished, end, request, granted, rollback };
    Kind kind = start;
    int process = 0;  // the process that runs, finishes or asks in this step; 0 otherwise
    bool with_request = false;  // a step of the state with the request granted
    calculo::Vetor D{};
    std::array<ProcessState, 6> states{};  // [i], from 1
    PerCell<double> held{};                // what each process holds
    PerCell<Request> asks{};               // what it still asks (nothing once it has run)
    PerCell<bool> reason{};                // the end: a request that keeps its process blocked
    std::array<bool, 7> negative{};        // the end: a resource type whose D started negative
    std::array<double, 7> asked{};         // the request of `process` drawn in this step
    std::array<bool, 7> refused{};         // the part of it that is not granted
    std::array<double, 7> given{};         // the granted step: what `process` has just received
};

struct RunSteps {
    std::vector<Step> steps;               // the start alone when there is no run
    std::vector<int> order;                // the processes in the order they ran
    std::vector<std::size_t> first_lines;  // the transcript's line where each step begins
};

// The start alone: the state as the input steps left it before the run.
RunSteps start_only(const calculo::EstadoCalculo& before);
// Every step of a run, read from its record.
RunSteps run_steps(const calculo::Result& run);
// Every step of the banker's run, read from its record.
RunSteps banker_steps(const calculo::AvoidanceResult& run);

}  // namespace grafo

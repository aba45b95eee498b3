#pragma once
// A scenario taken through the window's input steps and the detection run:
// what every front end shows of it comes from this one result.

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "conferencia.h"
#include "deteccao.h"
#include "estado_calculo.h"
#include "execucao.h"
#include "recuperacao.h"
#include "recusa.h"
#include "scenario.h"

namespace calculo {

struct Result {
    std::string label;              // the caption that shows D before the run
    TranscriptText transcript;      // the lines of the transcript
    bool deadlock = false;          // the run showed the deadlock warning
    std::vector<int> order;         // processes in the order they ran, from 1
    std::vector<int> blocked;       // processes that never ran, ascending
    std::vector<int> available;     // D(1..m) at the end of the run
    std::vector<Shortfall> shortfalls;  // why the blocked never ran, ascending
    Vetor existing{};               // E(1..m) as the first step read it
    EstadoCalculo before;           // the state the run started on: D as it began, C and R as their cells hold them
    std::vector<HalfStep> half_steps;  // the run's record, two for each process that ran
    std::size_t ending_line = 0;       // the transcript's line where the ending begins
    // When a process ends blocked: those of the blocked that hold at least
    // one instance, and what would end the deadlock.
    std::vector<int> in_deadlock;
    std::optional<Recovery> recovery_result;
    std::optional<Verdict> conferencia;  // the verdict on a student's answer, once one is checked
};

// A step that refused its input.
struct Refusal {
    std::string_view key;  // the input the step reads; empty for the run itself
    Recusa refusal;
    std::optional<std::string> label;  // the D caption, once the allocation step passed
    Vetor existing{};                  // E, once the first step passed
    // The state the run would have started on, once the allocation step passed.
    std::optional<EstadoCalculo> before;

    // "requisicoes": Matriz não foi preenchida; the message alone for the run.
    std::string text() const;
};

using ScenarioRun = std::variant<Result, Refusal>;

// The window's input steps and the run, stopping at the first refusal.
ScenarioRun run_scenario(const Scenario& scenario);

// The request step and the run, on the state that the first two steps left
// (E as the first read it), as the window takes its last step; the state is
// rewritten as by the request step.
ScenarioRun run_requests(EstadoCalculo& state, const Vetor& existing, const TextosGrade& requests);

}  // namespace calculo

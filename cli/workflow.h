#pragma once
// The window's input steps and the detection run, on a scenario read from a file.

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "calculo/conferencia.h"
#include "calculo/deteccao.h"
#include "calculo/estado_calculo.h"
#include "calculo/recuperacao.h"
#include "calculo/recusa.h"
#include "cenario/scenario.h"

namespace cli {

// Why a process never ran: a request above the final D. When D started
// negative, each negative entry instead, with processo 0 and pede 0.
struct Shortfall {
    int process;       // from 1; 0 for a negative start
    int resource;      // from 1
    double requested;  // the request as the run read it from its cell
    int available;     // D of that resource type when the run stopped
};

struct Result {
    std::string label;                     // the caption that shows D before the run
    calculo::TranscriptText transcript;    // the lines of the transcript
    bool deadlock = false;                 // the run showed the deadlock warning
    std::vector<int> order;                // processes in the order they ran, from 1
    std::vector<int> blocked;              // processes that never ran, ascending
    std::vector<int> available;            // D(1..m) at the end of the run
    std::vector<Shortfall> shortfalls;     // for each blocked process, ascending
    calculo::Vetor existing{};             // E(1..m) as the first step read it

    calculo::Vetor start{};               // D when the run began
    // When a process ends blocked: those of the blocked that hold at least
    // one instance, and what would end the deadlock.
    std::vector<int> in_deadlock;
    std::optional<calculo::Recovery> recovery_result;
    std::optional<calculo::Verdict> conferencia;   // the verdict on --conferir's answer, when one was given
};

// A step that refused its input.
struct Refusal {
    std::string_view key;  // the input the step reads; empty for the run itself
    calculo::Recusa refusal;
    std::optional<std::string> label;  // the D caption, once the allocation step passed
};

// The window's input steps and the run, stopping at the first refusal.
std::variant<Result, Refusal> run_workflow(const cenario::Scenario& cenario);

// The state the run of that result started on: D as it began, the
// scenario's allocation and requests. Made only when an answer is checked or
// a deadlock recovered, so that a plain run does not pay for it.
calculo::EstadoCalculo start_of_run(const cenario::Scenario& cenario, const Result& result);

}  // namespace cli

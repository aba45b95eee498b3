#pragma once
// The window's input steps and the detection run, on a scenario read from a file.

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "calculo/conferencia.h"
#include "calculo/estado_calculo.h"
#include "calculo/recuperacao.h"
#include "calculo/recusa.h"
#include "cenario/scenario.h"

namespace cli {

// Why a process never ran: a request above the final D. When D started
// negative, each negative entry instead, with processo 0 and pede 0.
struct Shortfall {
    int processo;    // from 1; 0 for a negative start
    int recurso;     // from 1
    double pede;     // the request as the run read it from its cell
    int disponivel;  // D of that resource type when the run stopped
};

struct Result {
    std::string rotulo;                    // the caption that shows D before the run
    std::vector<std::string> transcricao;  // the lines of the transcript
    bool deadlock = false;                 // the run showed the deadlock warning
    std::vector<int> ordem;                // processes in the order they ran, from 1
    std::vector<int> bloqueados;           // processes that never ran, ascending
    std::vector<int> disponivel;           // D(1..m) at the end of the run
    std::vector<Shortfall> faltas;             // for each blocked process, ascending
    calculo::Vetor existentes{};           // E(1..m) as the first step read it

    calculo::Vetor inicio{};               // D when the run began
    // When a process ends blocked: those of the blocked that hold at least
    // one instance, and what would end the deadlock.
    std::vector<int> em_deadlock;
    std::optional<calculo::Recovery> recuperacao;
    std::optional<calculo::Verdict> conferencia;   // the verdict on --conferir's answer, when one was given
};

// A step that refused its input.
struct Refusal {
    std::string_view key;  // the input the step reads; empty for the run itself
    calculo::Recusa recusa;
    std::optional<std::string> rotulo;  // the D caption, once the allocation step passed
};

// The window's input steps and the run, stopping at the first refusal.
std::variant<Result, Refusal> run_workflow(const cenario::Scenario& cenario);

// The state the run of that result started on: D as it began, the
// scenario's allocation and requests. Made only when an answer is checked or
// a deadlock recovered, so that a plain run does not pay for it.
calculo::EstadoCalculo start_of_run(const cenario::Scenario& cenario, const Result& resultado);

}  // namespace cli

#pragma once
// The window's input steps and the detection run, on a scenario read from a file.

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "calculo/recusa.h"
#include "cenario/scenario.h"

namespace cli {

struct Result {
    std::string rotulo;                    // the caption that shows D before the run
    std::vector<std::string> transcricao;  // the lines of the transcript
    bool deadlock = false;                 // the run showed the deadlock warning
    std::vector<int> ordem;                // processes in the order they ran, from 1
    std::vector<int> bloqueados;           // processes that never ran, ascending
    std::vector<int> disponivel;           // D(1..m) at the end of the run
};

// A step that refused its input.
struct Refusal {
    std::string_view key;  // the input the step reads; empty for the run itself
    calculo::Recusa recusa;
};

// The window's input steps and the run, stopping at the first refusal.
std::variant<Result, Refusal> run_workflow(const cenario::Scenario& cenario);

}  // namespace cli

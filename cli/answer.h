#pragma once
// What one scenario came to, as an exit status, a line on standard error and
// the JSON object of --json and --lote.

#include <optional>
#include <string>
#include <variant>

#include "calculo/avoidance_run.h"
#include "calculo/scenario_run.h"
#include "cenario/scenario.h"

namespace cli {

enum ExitStatus {
    finished = 0,     // every process finished (or the command did its work)
    interrupted = 1,  // the run stopped short: deadlock; or an unsafe state, a request not granted
    refused = 2,      // a step refused its input, as the window would
    malformed = 3,    // malformed or unreadable input, or a wrong command line
    lost = 4,         // the answer could not be written, or memory ran out
    wrong_answer = 5, // the answer given to --conferir is wrong
};

// A refusal, a fault of the input or of the command line, said one way.
struct Failure {
    ExitStatus status;
    std::string error;   // the message, as standard error shows it after "deadlock-cli: "
    std::string reason;  // nao_preenchida, fora_do_limite, necessidade_negativa, disponivel_negativo,
                         // pedido_negativo, malformado, leitura, uso
    std::string key_name = {};  // empty when unknown
    int line = 0;               // 0 when unknown
    int column = 0;             // 0 when unknown
    std::optional<std::string> label = {};  // the D caption, once the allocation step passed
};

Failure failure(const calculo::Refusal& refusal);
Failure failure(const calculo::RecusaBanqueiro& refusal);
Failure failure(const cenario::Fault& fault);
Failure usage_failure(std::string error);

// What one scenario came to: the run's result, which stays in its run (a
// result holds its transcript and grids, too much to move once per line of
// a batch), or a failure.
using Outcome = std::variant<calculo::Result*, calculo::AvoidanceResult*, Failure>;

// The run's result, or the failure its refusal is. The run outlives the outcome.
Outcome outcome_of(calculo::ScenarioRun& run);
Outcome outcome_of(calculo::AvoidanceRun& run);

ExitStatus status_of(const Outcome& outcome);

// Where a batch answer comes from: the input line and its status lead the object.
struct BatchLine {
    long long line;
    std::optional<std::string> scenario = {};  // the scenario on one line, when it is echoed
};

// The JSON object of the outcome on one line, with its line feed. In a batch
// it is led by "linha" (the input line), "status" and, when echoed,
// "cenario", and a faulty cell's row is "linha_celula".
void append_answer(std::string& out, const Outcome& outcome, const std::optional<BatchLine>& batch = {});

}  // namespace cli

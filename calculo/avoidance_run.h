#pragma once
// An avoidance scenario taken through its input and the banker's run: what
// every front end shows of it comes from this one result.

#include <optional>
#include <variant>
#include <vector>

#include "banqueiro.h"
#include "conferencia_banqueiro.h"
#include "deteccao.h"
#include "scenario.h"

namespace calculo {

struct AvoidanceResult {
    EstadoBanqueiro state;       // the state as given, before any request
    TranscriptText transcript;   // the lines of the transcript
    DesfechoBanqueiro outcome;   // its safety, its count of safe sequences and the request's decision
    std::optional<SequenceVerdict> conferencia;  // the verdict on a student's sequence, once one is checked

    // Whether all went well: the state is safe, and the request, if any, granted.
    bool granted() const;
};

using AvoidanceRun = std::variant<AvoidanceResult, RecusaBanqueiro>;

// The state from the scenario's boxes, the banker's run and its transcript;
// or the first refusal. The scenario is an avoidance one (declared is set).
AvoidanceRun run_avoidance(const Scenario& scenario);

}  // namespace calculo

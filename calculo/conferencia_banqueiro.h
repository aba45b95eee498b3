#pragma once
// Checking a student's answers for an avoidance state, told the way the
// detection's answer check tells them: a safe sequence against every safe
// sequence, and whether a request may be granted against the decision.

#include <cstddef>
#include <string>
#include <vector>

#include "banqueiro.h"
#include "conferencia.h"

namespace calculo {

// The reason reads as "passo 2: P1 pode pedir 7 de R1, só há 5 disponíveis";
// the shortage is of the step's need.
struct SequenceVerdict : StepVerdict {
    std::vector<int> expected;        // a safe sequence that keeps the answer's right steps; none when unsafe
    std::size_t safe_sequences = 0;   // how many the state has
};

// The verdict on a sequence: on a safe state, every process in an order in
// which each need fits what is free at its turn; on an unsafe one, no
// process at all (the student's "nenhuma").
SequenceVerdict check_sequence(const EstadoBanqueiro& state, const std::vector<int>& sequence);

// The verdict as a hint, a sentence a line: right or wrong and why, nothing
// of a right answer beyond the first wrong step; a right one is told how many
// safe sequences there are.
std::vector<std::string> hint_lines(const SequenceVerdict& verdict);

// What the hint of a wrong answer keeps back: a right answer and the count.
std::vector<std::string> answer_lines(const SequenceVerdict& verdict);

// What a student says of a request, each answer a decision: "sim, o pedido é
// atendido", or no with its reason ("não, o processo espera", ...).
std::string request_answer_text(Decisao::Resultado answer);

struct RequestVerdict {
    bool right = false;
    int process = 0;  // the process that asks
    // The first of the decision's tests the answer gets wrong, from 1: the
    // request within the need, within D, the safety with it granted; 0 when right.
    int test = 0;
    std::string reason;           // how that test goes, as "Pedido <= D vale: (1, 0, 2) cabe em (3, 3, 2)"; empty when right
    Decisao::Resultado expected;  // the decision
    std::string expected_reason;  // the decision's own reason
};

// The verdict on the answer to the request, by the state's own decision.
RequestVerdict check_request(const EstadoBanqueiro& state, const Pedido& request, const Decisao& decision,
                             Decisao::Resultado answer);

// Right, or the first wrong test and how it goes; nothing of what the state
// with the request granted would be, beyond safe or not.
std::vector<std::string> hint_lines(const RequestVerdict& verdict);

// What that hint keeps back: the decision and its reason.
std::vector<std::string> answer_lines(const RequestVerdict& verdict);

}  // namespace calculo

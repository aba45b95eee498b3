#pragma once
// Checking a student's safe sequence for an avoidance state against every
// safe sequence, told the way the detection's answer check tells it.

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

}  // namespace calculo

#pragma once
// What bounds a scenario file, and the fault that reading one can meet.

#include <cstddef>
#include <string>

#include "calculo/grade.h"
#include "calculo/scenario.h"

namespace cenario {

// A scenario is a few hundred bytes; any input past this is refused.
inline constexpr std::size_t MaxBytes = 16 * 1024 * 1024;

// What a scenario file holds, and the longest text a cell may hold: what its box holds.
using calculo::Scenario;
using calculo::MaxTextLength;

struct Fault {
    enum Kind {
        Unreadable,  // the input could not be read
        Malformed,   // the text is not a scenario
    };
    Kind kind;
    std::string message;   // one line that says what is wrong and where
    std::string key = {};  // the key at fault; empty when none
    int row = 0;           // from 1 when a row of a grid is at fault, else 0
    int column = 0;        // from 1 when a cell is at fault, else 0
};

}  // namespace cenario

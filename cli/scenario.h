#pragma once
// One scenario as read from its JSON text: the inputs of every step.

#include <stdexcept>
#include <string_view>

#include "calculo/grade.h"

namespace cli {

struct Scenario {
    int QtdeRecursos = 0;   // m, 1..6
    int QtdeProcessos = 0;  // n, 1..5
    calculo::TextosExistentes existentes{};  // entries 1..m filled, the rest empty
    calculo::TextosGrade alocacao{};         // boxes of rows 1..n, columns 1..m filled
    calculo::TextosGrade requisicoes{};
};

// Carries one line that says what is wrong and where: the key, and the row
// and column from 1 when a cell is at fault.
class MalformedInput : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads a scenario; throws MalformedInput for anything but the exact shape
// (invalid JSON or UTF-8, missing, repeated or unknown keys, wrong counts,
// cells that are neither strings nor numbers).
Scenario read_scenario(std::string_view json);

}  // namespace cli

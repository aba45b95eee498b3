#pragma once
// One scenario file: the dimensions and the box texts of one exercise, and
// the fault that reading one can meet.

#include <cstddef>
#include <optional>
#include <string>

#include "calculo/banqueiro.h"
#include "calculo/grade.h"

namespace cenario {

struct Scenario {
    std::optional<std::string> title;        // the author's title; the run ignores it
    int QtdeRecursos = 1;                    // m, 1..6
    int QtdeProcessos = 1;                   // n, 1..5
    calculo::TextosExistentes existing{};    // txtR1..txtRm; the rest empty
    calculo::TextosGrade allocation{};       // boxes of rows 1..n, columns 1..m; the rest empty
    calculo::TextosGrade requests{};
    // An avoidance scenario has "maximo" or "necessidades" in place of
    // "requisicoes", and may have a request to decide.
    std::optional<calculo::Declaracao> declared;  // none for detection
    calculo::TextosGrade claims{};                // the maximum claims or the needs
    std::optional<calculo::Pedido> pedido;

    bool operator==(const Scenario&) const = default;
};

// A scenario is a few hundred bytes; any input past this is refused.
inline constexpr std::size_t MaxBytes = 16 * 1024 * 1024;

// The longest text a cell may hold: what its box holds.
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

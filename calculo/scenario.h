#pragma once
// One scenario: the dimensions and the box texts of one exercise, as the
// window's boxes or a scenario file hold them.

#include <optional>
#include <string>

#include "banqueiro.h"
#include "grade.h"

namespace calculo {

struct Scenario {
    std::optional<std::string> title;  // the author's title; the run ignores it
    int QtdeRecursos = 1;              // m, 1..6
    int QtdeProcessos = 1;             // n, 1..5
    TextosExistentes existing{};       // txtR1..txtRm; the rest empty
    TextosGrade allocation{};          // boxes of rows 1..n, columns 1..m; the rest empty
    TextosGrade requests{};
    // An avoidance scenario has "maximo" or "necessidades" in place of
    // "requisicoes", and may have a request to decide.
    std::optional<Declaracao> declared;  // none for detection
    TextosGrade claims{};                // the maximum claims or the needs
    std::optional<Pedido> pedido;

    bool operator==(const Scenario&) const = default;
};

}  // namespace calculo

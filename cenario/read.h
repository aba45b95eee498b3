#pragma once
// Reading a scenario from its JSON text.

#include <string_view>
#include <variant>

#include "scenario.h"

namespace cenario {

// Reads one JSON object with exactly the keys "recursos" and "processos"
// (whole numbers 1..6 and 1..5), "existentes" (m cells), "alocacao" and
// "requisicoes" (n rows of m cells), and optionally "titulo" (a string), in
// any order. An avoidance scenario has "maximo" or "necessidades" (n rows of
// m cells) in place of "requisicoes", and optionally "pedido", an object with
// "processo" (1..n) and "quantidades" (m cells). A cell is a string or a number; a number stands for its text as
// written. No text may hold a control character other than a tab, nor be
// longer than MaxTextLength. Anything else is a Malformed fault that names the
// key, row and column where it is known.
std::variant<Scenario, Fault> read_scenario(std::string_view text);

}  // namespace cenario

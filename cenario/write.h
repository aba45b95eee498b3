#pragma once
// Writing a scenario as JSON text.

#include <string>

#include "scenario.h"

namespace cenario {

// The layout of a scenario file, stable so that files read and diff well:
// "titulo" (when there is one), "recursos", "processos", "existentes",
// "alocacao", "requisicoes" (or "maximo" or "necessidades", then "pedido"
// on one line when there is one); two-space indents, one grid row a line, every
// cell a string exactly as it stands, a final line feed. Texts are UTF-8.
std::string write_scenario(const Scenario& cenario);

// The same keys and cells on one line without blanks (one line of JSON Lines),
// followed by a line feed.
std::string write_scenario_line(const Scenario& cenario);

}  // namespace cenario

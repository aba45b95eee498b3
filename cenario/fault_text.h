#pragma once
// The wording of faults, in Portuguese like every message a user reads:
// where in a scenario a fault lies, and the JSON library's parse errors.

#include <string>
#include <string_view>

#include "scenario.h"

namespace cenario {

// Where a fault lies, as every message says it: "alocacao" linha 2 coluna 1;
// the row and the column (from 1) only when known, else 0.
std::string place_text(std::string_view key, int row = 0, int column = 0);

// A refusal of the banker's input as every front end says it: its place,
// when it has one, ": " and the refusal's message.
std::string refusal_text(const calculo::RecusaBanqueiro& refusal);

// The fault at that place of a scenario: its wording, ": " and what is wrong,
// with the key, row and column kept for answers that give them apart.
Fault fault_at(Fault::Kind kind, std::string_view key, int row, int column, const std::string& what);

// What an input holds, as its limit is told: one scenario, or a batch of them.
inline constexpr std::string_view OneScenario = "um cenário";
inline constexpr std::string_view ManyScenarios = "um lote de cenários";

// An input (named as messages name it) past MaxBytes: "... passa de 16 MiB,
// o máximo que um cenário pode ter".
std::string too_large(std::string_view input, std::string_view holding = OneScenario);

// A parse error of the JSON library ("parse error at line 1, column 2:
// syntax error while parsing value - ...") in Portuguese, as one line that
// starts "JSON inválido"; a phrase it does not know is given as the library
// wrote it.
std::string json_error(std::string_view message);

}  // namespace cenario

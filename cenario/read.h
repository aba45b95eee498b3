#pragma once
// Reading a scenario from its JSON text.

#include <optional>
#include <string_view>
#include <variant>

#include "calculo/conferencia.h"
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

// A batch line: a scenario that may also carry a student's answer to it.
struct AnswerLine {
    Scenario scenario;
    std::optional<calculo::Answer> answer;
};

// Reads a scenario as read_scenario does, with two more keys: "resposta"
// (the order) and "bloqueados", which goes with it, both texts in the
// student's notation (calculo/notacao.h); a text it refuses is a Malformed
// fault of its key.
std::variant<AnswerLine, Fault> read_answer_line(std::string_view text);

}  // namespace cenario

#pragma once
// How a student writes a set or an order of processes: the one reading of
// the answer check's boxes, of --conferir and --bloqueados, and of a batch
// line's answer.

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace calculo {

// The accepted forms, as the refusals and the instructions show them. The
// examples are no shipped sample's answer.
inline constexpr std::string_view NotationForms =
    "escreva os processos pelo número ou pelo nome, separados por espaços, vírgulas ou ambos "
    "(\"2 1 3\", \"2, 1, 3\", \"P2 P1 P3\" ou \"p2,p1,p3\"), ou \"nenhum\" para nenhum";

// A text that names no process list, and why, in Portuguese.
struct NotationError {
    std::string message;
};

// The processes in the order written: numbers or P-names in any case,
// separated by blanks, commas or both; "nenhum" (or "nenhuma", for a
// sequence) in any case, or nothing at all, for none. A piece that is
// neither, "nenhum" beside a process, or a process written twice is refused.
std::variant<std::vector<int>, NotationError> read_processes(std::string_view text);

}  // namespace calculo

#pragma once
// The one record that carries a scenario from the input steps to the run.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace calculo {

// Indices 1..6 are the resource types; index 0 exists and is never used.
using Vetor = std::array<std::int16_t, 7>;

// Cell (i, j) is process i (rows 1..5), resource type j (columns 1..6);
// row 0 and column 0 exist and are never used. Cells hold texts as typed,
// numbers written back by the run, or the finished mark.
using Matriz = std::array<std::array<std::string, 7>, 6>;

// Written by the run into whole rows of processes that have run or finished.
inline constexpr std::string_view MarcaFinalizado = " *";

struct EstadoCalculo {
    int QtdeRecursos = 0;   // m, 1..6 once chosen
    int QtdeProcessos = 0;  // n, 1..5 once chosen
    Vetor VetorD{};         // available vector D (E before the allocation step)
    Matriz MatrizC;         // current allocation
    Matriz MatrizR;         // outstanding requests

    bool operator==(const EstadoCalculo&) const = default;
};

}  // namespace calculo

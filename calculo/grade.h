#pragma once
// The arithmetic of the input steps, over the texts of the boxes.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "estado_calculo.h"
#include "recusa.h"

namespace calculo {

// The longest text a box holds, counted as the window counts (UTF-16
// units): the window's boxes without a limit of their own, and so the cells
// of a scenario file. Qt's own default, with which every keystroke, step and
// repaint stays within a frame.
inline constexpr std::size_t MaxTextLength = 32767;

// The texts of the existing-resource boxes: index r - 1 is txtR r.
using TextosExistentes = std::array<std::string, 6>;

// The boxes of a grid are numbered 1..30 along each row, then the next:
// box k holds process i (1..5), resource type j (1..6).
constexpr int box_number(int i, int j) { return 6 * (i - 1) + j; }

struct Cell {
    int i;  // process
    int j;  // resource type
};
constexpr Cell box_cell(int k) { return {(k - 1) / 6 + 1, (k - 1) % 6 + 1}; }

// The 30 texts of a grid: index k - 1 is box k.
using TextosGrade = std::array<std::string, 30>;

inline const std::string& Celula(const TextosGrade& grid, int i, int j) { return grid[box_number(i, j) - 1]; }
inline std::string& Celula(TextosGrade& grid, int i, int j) { return grid[box_number(i, j) - 1]; }

// VetorD with entries 1..m set to E read from the boxes; the others kept.
// Empty when an entry does not fit 16 bits.
std::optional<Vetor> existing_vector(const Vetor& VetorD, const TextosExistentes& txtR, int m);

// Soma_Matriz_c and Soma_Matriz_r, one function for either grid.
// The fill total of a grid over the cells of rows 1..n and columns 1..m:
// column by column, rounded after each column. 0 means "not filled".
// Empty when the running total does not fit 16 bits.
std::optional<std::int16_t> sum_matrix(const TextosGrade& grid, int m, int n);

// What a grid with this fill total is refused with: a total of 0 is not
// filled, an empty one left 16 bits. Empty when the grid may go on.
std::optional<Recusa> total_refusal(std::optional<std::int16_t> total);

// VetorD with each entry 1..m lowered by its column sum over rows 1..n,
// the subtraction rounded once; entries above m kept. Empty when an entry
// does not fit 16 bits.
std::optional<Vetor> available_vector(const Vetor& VetorD, const TextosGrade& grid, int m, int n);

// Preenche_Matriz_c and Preenche_Matriz_r, one function for either grid.
// All 30 texts into rows 1..5, columns 1..6 of a matrix, unchanged.
void fill_matrix(const TextosGrade& grid, Matriz& matrix);

// The caption that shows D: "D = ( " + each value and two blanks + " )".
std::string vector_caption(const Vetor& VetorD, int m);

}  // namespace calculo

/*
 * Turns the box texts of the input steps into numbers, vectors and a matrix. The functions whose
 * results may leave 16 bits work on a local copy or total and return empty on failure, so the
 * caller's values survive a refused step. sum_matrix yields the fill total that total_refusal
 * judges.
 */
#include "grade.h"

#include "conversoes.h"

namespace calculo {

namespace {

// The sum of column j over rows 1..n, added in row order.
double column_sum(const TextosGrade& grid, int j, int n) {
    double sum = 0.0;
    for (int i = 1; i <= n; ++i) sum += Valor_Texto(Celula(grid, i, j));
    return sum;
}

}  // namespace

std::optional<Vetor> existing_vector(const Vetor& VetorD, const TextosExistentes& txtR, int m) {
    Vetor fresh = VetorD;
    for (int r = 1; r <= m; ++r) {
        const auto e = Inteiro_Arredondado(Valor_Texto(txtR[r - 1]));
        if (!e) return std::nullopt;
        fresh[r] = *e;
    }
    return fresh;
}

std::optional<std::int16_t> sum_matrix(const TextosGrade& grid, int m, int n) {
    // Rounded after each column, as a 16-bit running total would be.
    std::int16_t total = 0;
    for (int j = 1; j <= m; ++j) {
        double sum = total;
        for (int i = 1; i <= n; ++i) sum += Valor_Texto(Celula(grid, i, j));
        const auto rounded_value = Inteiro_Arredondado(sum);
        // Two columns summing to 20000 each fail at the second, since 40000 exceeds 32767, even if
        // a later column would bring the total back down.
        if (!rounded_value) return std::nullopt;
        total = *rounded_value;
    }
    return total;
}

std::optional<Recusa> total_refusal(std::optional<std::int16_t> total) {
    // Empty means opposite things on the two sides: an empty total is an overflow, an empty result
    // lets the grid through.
    if (!total) return Recusa::ForaDoLimite;
    if (*total == 0) return Recusa::NaoPreenchida;
    return std::nullopt;
}

std::optional<Vetor> available_vector(const Vetor& VetorD, const TextosGrade& grid, int m, int n) {
    Vetor fresh = VetorD;
    for (int j = 1; j <= m; ++j) {
        auto& d = fresh[j];
        const auto rounded_value = Inteiro_Arredondado(d - column_sum(grid, j, n));
        if (!rounded_value) return std::nullopt;
        d = *rounded_value;
    }
    return fresh;
}

void fill_matrix(const TextosGrade& grid, Matriz& matrix) {
    for (int i = 1; i <= 5; ++i)
        for (int j = 1; j <= 6; ++j) matrix[i][j] = Celula(grid, i, j);
}

std::string vector_caption(const Vetor& VetorD, int m) {
    std::string caption = "D = ( ";
    for (int j = 1; j <= m; ++j) caption.append(Texto_Numero(VetorD[j])).append("  ");
    // Each value already brings two blanks, so three stand before the closing parenthesis.
    caption += " )";
    return caption;
}

}  // namespace calculo

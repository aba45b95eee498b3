#include "columns.h"

#include <algorithm>

#include "calculo/deteccao.h"

namespace relatorio {

std::vector<int> step_sizes(const std::vector<std::string>& linhas) {
    std::vector<int> tamanhos;
    int inicio = 0;
    const int total = static_cast<int>(linhas.size());
    for (int k = 0; k + 1 < total; ++k)
        if (linhas[static_cast<std::size_t>(k)] == calculo::StepSeparator) {
            tamanhos.push_back(k + 2 - inicio);  // with the empty line after it
            inicio = k + 2;
        }
    if (inicio < total) tamanhos.push_back(total - inicio);
    return tamanhos;
}

std::vector<LineRange> fill_columns(const std::vector<int>& blocks, int per_column) {
    std::vector<LineRange> colunas;
    LineRange atual{0, 0};
    const auto next_column = [&] {
        colunas.push_back(atual);
        atual = {atual.first + atual.count, 0};
    };
    for (const int tamanho : blocks) {
        if (atual.count > 0 && atual.count + tamanho > per_column && tamanho <= per_column) next_column();
        for (int resta = tamanho; resta > 0;) {
            if (atual.count == per_column) next_column();
            const int cabe = std::min(resta, per_column - atual.count);
            atual.count += cabe;
            resta -= cabe;
        }
    }
    if (atual.count > 0) colunas.push_back(atual);
    return colunas;
}

}  // namespace relatorio

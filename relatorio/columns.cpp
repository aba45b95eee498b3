#include "columns.h"

#include <algorithm>

#include "calculo/deteccao.h"

namespace relatorio {

std::vector<int> step_sizes(const std::vector<std::string>& lines) {
    std::vector<int> sizes;
    int start = 0;
    const int total = static_cast<int>(lines.size());
    for (int k = 0; k + 1 < total; ++k)
        if (lines[static_cast<std::size_t>(k)] == calculo::StepSeparator) {
            sizes.push_back(k + 2 - start);  // with the empty line after it
            start = k + 2;
        }
    if (start < total) sizes.push_back(total - start);
    return sizes;
}

std::vector<LineRange> fill_columns(const std::vector<int>& blocks, int per_column) {
    std::vector<LineRange> columns;
    LineRange atual{0, 0};
    const auto next_column = [&] {
        columns.push_back(atual);
        atual = {atual.first + atual.count, 0};
    };
    for (const int size : blocks) {
        if (atual.count > 0 && atual.count + size > per_column && size <= per_column) next_column();
        for (int resta = size; resta > 0;) {
            if (atual.count == per_column) next_column();
            const int cabe = std::min(resta, per_column - atual.count);
            atual.count += cabe;
            resta -= cabe;
        }
    }
    if (atual.count > 0) columns.push_back(atual);
    return columns;
}

}  // namespace relatorio

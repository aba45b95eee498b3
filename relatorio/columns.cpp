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
    LineRange current_value{0, 0};
    const auto next_column = [&] {
        columns.push_back(current_value);
        current_value = {current_value.first + current_value.count, 0};
    };
    for (const int size : blocks) {
        if (current_value.count > 0 && current_value.count + size > per_column && size <= per_column) next_column();
        for (int remaining = size; remaining > 0;) {
            if (current_value.count == per_column) next_column();
            const int fits_in = std::min(remaining, per_column - current_value.count);
            current_value.count += fits_in;
            remaining -= fits_in;
        }
    }
    if (current_value.count > 0) columns.push_back(current_value);
    return columns;
}

}  // namespace relatorio

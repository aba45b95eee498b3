/*
 * Cuts a transcript into blocks and lays the blocks into columns. step_sizes measures the blocks,
 * and fill_columns turns those sizes into contiguous line ranges that index the same transcript.
 * It handles sizes alone, so the text is never copied.
 */
#include "columns.h"

#include <algorithm>

#include "calculo/deteccao.h"

namespace relatorio {

std::vector<int> step_sizes(const std::vector<std::string_view>& lines) {
    std::vector<int> sizes;
    int start = 0;
    const int total = static_cast<int>(lines.size());
    // Stops one short, so a separator on the very last line closes no step.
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
    LineRange current{0, 0};
    // The new range starts where the closed one ends, so no line is skipped.
    const auto next_column = [&] {
        columns.push_back(current);
        current = {current.first + current.count, 0};
    };
    for (const int size : blocks) {
        // With 5 lines per column, blocks 3 and 4 give {0,3} and {3,4}.
        if (current.count > 0 && current.count + size > per_column && size <= per_column) next_column();
        for (int remaining = size; remaining > 0;) {
            // A full column closes when more lines come; per_column 0 would loop forever.
            if (current.count == per_column) next_column();
            const int fits_in = std::min(remaining, per_column - current.count);
            current.count += fits_in;
            remaining -= fits_in;
        }
    }
    if (current.count > 0) columns.push_back(current);
    return columns;
}

}  // namespace relatorio

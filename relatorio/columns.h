#pragma once
// The transcript laid into the report's columns without cutting a step in
// two where it fits.

#include <string_view>
#include <vector>

namespace relatorio {

// The sizes of the transcript's steps, in lines, in order. A step ends with
// the empty line after its row of asterisks; the lines before the first step
// go with it, and the ending stands alone.
std::vector<int> step_sizes(const std::vector<std::string_view>& lines);

struct LineRange {
    int first;  // the index of the first line
    int count;

    bool operator==(const LineRange&) const = default;
};

// The lines of each column, for blocks of these sizes laid in order into
// columns of `per_column` lines (at least 1): a block that does not fit what
// is left of a column starts the next one, unless it is longer than a whole
// column, which it then fills on from where it stands.
std::vector<LineRange> fill_columns(const std::vector<int>& blocks, int per_column);

}  // namespace relatorio

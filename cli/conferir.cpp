/*
 * Splits a text into whole numbers in one pass. Separators are skipped one by one, so "3,, 2"
 * gives 3 and 2, and the first bad piece discards the whole list.
 */
#include "conferir.h"

#include <charconv>

namespace cli {

std::optional<std::vector<int>> parse_processes(std::string_view text) {
    std::vector<int> processes;
    std::size_t k = 0;
    const auto separator = [&](std::size_t at) { return text[at] == ' ' || text[at] == '\t' || text[at] == ','; };
    while (k < text.size()) {
        if (separator(k)) {
            ++k;
            continue;
        }
        std::size_t end = k;
        while (end < text.size() && !separator(end)) ++end;
        int number = 0;
        // from_chars alone would accept "-3" and read "3x" as 3, hence the tests on the first
        // character and on where it stopped.
        const auto [stop, error] = std::from_chars(text.data() + k, text.data() + end, number);
        // Digits only: no sign, and nothing a 32-bit number cannot hold.
        if (text[k] < '0' || text[k] > '9' || error != std::errc{} || stop != text.data() + end) return std::nullopt;
        processes.push_back(number);
        k = end;
    }
    return processes;
}

}  // namespace cli

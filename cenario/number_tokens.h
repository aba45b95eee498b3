#pragma once
// The number tokens of a JSON text as written. The parser gives a number's
// value only, and stops at one beyond the double range; these keep the text.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace cenario {

// Walks a JSON text and yields its number tokens in the order the parser
// meets them. Exact for every text the parser accepts; on one it refuses,
// the parse fails anyway.
class NumberTokens {
public:
    explicit NumberTokens(std::string_view text) : text_(text) {}

    // The next number token; empty when there is none.
    std::string_view next();

private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

// A copy of the text with each number beyond the double range replaced by a
// zero of the same length ("1e400" by "0e000"), so that the parser reads on
// and every position stays; empty when no number needs it.
std::optional<std::string> without_overflow(std::string_view text);

}  // namespace cenario

#include "number_tokens.h"

#include <cmath>
#include <cstdlib>

#include <locale.h>

namespace cenario {

namespace {

bool digit(char c) { return c >= '0' && c <= '9'; }

// The length of the JSON number that starts at `pos`, read as the parser's
// lexer reads it (it does not go back); 0 where the lexer would fail.
std::size_t number_length(std::string_view text, std::size_t pos) {
    std::size_t i = pos;
    const auto at = [&](std::size_t k) { return k < text.size() ? text[k] : '\0'; };
    const auto digits = [&] {
        while (digit(at(i))) ++i;
    };
    if (at(i) == '-') ++i;
    if (at(i) == '0') {
        ++i;
    } else if (digit(at(i))) {
        digits();
    } else {
        return 0;
    }
    if (at(i) == '.') {
        if (!digit(at(++i))) return 0;
        digits();
    }
    if (at(i) == 'e' || at(i) == 'E') {
        ++i;
        if (at(i) == '+' || at(i) == '-') ++i;
        if (!digit(at(i))) return 0;
        digits();
    }
    return i - pos;
}

// Whether the parser would find the number beyond the double range. It reads
// with strtod; the C locale keeps the period the decimal separator.
bool overflows(std::string_view token) {
    // Below 300 characters without an exponent, a number stays under 1e300.
    if (token.size() < 300 && token.find_first_of("eE") == std::string_view::npos) return false;
    static const locale_t c_locale = newlocale(LC_ALL_MASK, "C", locale_t{});
    const std::string copy(token);
    return std::isinf(strtod_l(copy.c_str(), nullptr, c_locale));
}

}  // namespace

std::string_view NumberTokens::next() {
    while (pos_ < text_.size()) {
        const char c = text_[pos_];
        if (c == '"') {
            // A string, up to its closing quote; an escape covers the next character.
            for (++pos_; pos_ < text_.size() && text_[pos_] != '"'; ++pos_)
                if (text_[pos_] == '\\') ++pos_;
            ++pos_;
        } else if (c == '-' || digit(c)) {
            const std::size_t length = number_length(text_, pos_);
            if (length == 0) break;  // the parser stops here
            const std::string_view token = text_.substr(pos_, length);
            pos_ += length;
            return token;
        } else {
            ++pos_;
        }
    }
    pos_ = text_.size();
    return {};
}

std::optional<std::string> without_overflow(std::string_view text) {
    std::optional<std::string> copy;
    NumberTokens tokens(text);
    for (auto token = tokens.next(); !token.empty(); token = tokens.next()) {
        if (!overflows(token)) continue;
        if (!copy) copy.emplace(text);
        // Sign, "0", "e", zeros: a number as long, ending where no digit may follow.
        const std::size_t start = static_cast<std::size_t>(token.data() - text.data());
        std::size_t k = start + (token.front() == '-' ? 1 : 0);
        (*copy)[k++] = '0';
        (*copy)[k++] = 'e';
        for (; k < start + token.size(); ++k) (*copy)[k] = '0';
    }
    return copy;
}

}  // namespace cenario

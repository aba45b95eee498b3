#include "json_text.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace cli {

namespace {

// Whether any of the eight bytes of a word needs an escape: a control
// character, a quote or a backslash. Eight bytes at a time keep the long
// lines of a transcript cheap.
bool needs_escape(std::uint64_t word) {
    constexpr std::uint64_t ones = 0x0101010101010101, highs = 0x8080808080808080;
    const auto has_zero = [&](std::uint64_t x) { return (x - ones) & ~x & highs; };
    const std::uint64_t below_space = (word - ones * 0x20) & ~word & highs;
    return (below_space | has_zero(word ^ (ones * '"')) | has_zero(word ^ (ones * '\\'))) != 0;
}

}  // namespace

void append_string(std::string& out, std::string_view text) {
    out.reserve(out.size() + text.size() + 2);
    out += '"';
    std::size_t run = 0;  // the start of the characters that need no escape
    std::size_t k = 0;
    while (k < text.size()) {
        if (k + 8 <= text.size()) {
            std::uint64_t word;
            std::memcpy(&word, text.data() + k, 8);
            if (!needs_escape(word)) {
                k += 8;
                continue;
            }
        }
        const auto c = static_cast<unsigned char>(text[k]);
        ++k;
        if (c >= 0x20 && c != '"' && c != '\\') continue;
        out.append(text, run, k - 1 - run);
        run = k;
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default: {
            constexpr char hex[] = "0123456789abcdef";
            out.append("\\u00").append(1, hex[c >> 4]).append(1, hex[c & 0xf]);
        }
        }
    }
    out.append(text, run, text.size() - run);
    out += '"';
}

void append_number(std::string& out, double number) {
    if (!std::isfinite(number)) {  // JSON has no such number
        out += "null";
        return;
    }
    char digits[32];
    char* end;
    if (number == std::trunc(number) && std::fabs(number) < 9007199254740992.0)  // 2^53
        end = std::to_chars(digits, digits + sizeof digits, static_cast<std::int64_t>(number)).ptr;
    else
        end = std::to_chars(digits, digits + sizeof digits, number).ptr;
    out.append(digits, end);
}

}  // namespace cli

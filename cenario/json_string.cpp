#include "json_string.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace cenario {

namespace {

// The length of the UTF-8 character at the start of the text (not empty);
// for an ill-formed one, minus the length of its longest well-formed start,
// at least one byte, which stands for one U+FFFD.
int character_length(std::string_view text) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(0);
    int length = 0;
    unsigned char low = 0x80, high = 0xBF;  // the second byte's range
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;   // no overlong form
        if (lead == 0xED) high = 0x9F;  // no surrogate
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;   // no overlong form
        if (lead == 0xF4) high = 0x8F;  // nothing past U+10FFFF
    } else {
        return -1;
    }
    for (int k = 1; k < length; ++k) {
        if (static_cast<std::size_t>(k) >= text.size()) return -k;
        const unsigned char c = byte(static_cast<std::size_t>(k));
        if (c < (k == 1 ? low : 0x80) || c > (k == 1 ? high : 0xBF)) return -k;
    }
    return length;
}

// Appends the escape of a quote, a backslash or a control character.
void append_escape(std::string& out, unsigned char c) {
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
        out.append("\\u00").append({hex[c >> 4], hex[c & 0xf]});
    }
    }
}

// The bytes that stand for themselves: printable ASCII but the quote and the
// backslash. Runs of them are most of any text, and are copied at once.
constexpr std::array<bool, 256> PlainBytes = [] {
    std::array<bool, 256> plain{};
    for (int c = 0x20; c < 0x80; ++c) plain[static_cast<std::size_t>(c)] = c != '"' && c != '\\';
    return plain;
}();

// Where the run of plain bytes that starts at k ends. A transcript is
// mostly such runs: they are looked through eight bytes at a time while no
// byte of the eight is a control character, a quote, a backslash or part of
// a character beyond ASCII.
std::size_t plain_run_end(std::string_view text, std::size_t k) {
    constexpr std::uint64_t ones = 0x0101010101010101;
    constexpr std::uint64_t highs = 0x8080808080808080;
    // Nonzero exactly when some byte of the word is below n (n at most 128).
    const auto any_below = [](std::uint64_t word, std::uint64_t n) { return (word - ones * n) & ~word & highs; };
    for (std::uint64_t word; k + 8 <= text.size(); k += 8) {
        std::memcpy(&word, text.data() + k, 8);
        if ((word & highs) | any_below(word, 0x20) | any_below(word ^ (ones * '"'), 1) |
            any_below(word ^ (ones * '\\'), 1))
            break;
    }
    while (k < text.size() && PlainBytes[static_cast<unsigned char>(text[k])]) ++k;
    return k;
}

}  // namespace

void append_json_string(std::string& out, std::string_view text) {
    out += '"';
    std::size_t k = 0;
    while (k < text.size()) {
        const std::size_t run = k;
        k = plain_run_end(text, k);
        out.append(text, run, k - run);
        if (k == text.size()) break;
        const auto c = static_cast<unsigned char>(text[k]);
        if (c < 0x80) {
            append_escape(out, c);
            ++k;
        } else if (const int length = character_length(text.substr(k)); length > 0) {
            out.append(text, k, static_cast<std::size_t>(length));
            k += static_cast<std::size_t>(length);
        } else {
            out += "\xEF\xBF\xBD";
            k += static_cast<std::size_t>(-length);
        }
    }
    out += '"';
}

std::string in_quotes(std::string_view text) {
    std::string out;
    append_json_string(out, text);
    return out;
}

}  // namespace cenario

#include "json_string.h"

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

// The escape of a quote, a backslash or a control character.
std::string escape(unsigned char c) {
    switch (c) {
    case '"': return "\\\"";
    case '\\': return "\\\\";
    case '\b': return "\\b";
    case '\f': return "\\f";
    case '\n': return "\\n";
    case '\r': return "\\r";
    case '\t': return "\\t";
    default: {
        constexpr char hex[] = "0123456789abcdef";
        return {'\\', 'u', '0', '0', hex[c >> 4], hex[c & 0xf]};
    }
    }
}

}  // namespace

void append_json_string(std::string& out, std::string_view text) {
    out += '"';
    std::size_t as_is = 0;  // the start of the bytes that stand as they are
    std::size_t k = 0;
    const auto replace = [&](const std::string& with, std::size_t bytes) {
        out.append(text, as_is, k - as_is).append(with);
        as_is = k += bytes;
    };
    while (k < text.size()) {
        const auto c = static_cast<unsigned char>(text[k]);
        if (c >= 0x80) {
            const int length = character_length(text.substr(k));
            if (length > 0)
                k += static_cast<std::size_t>(length);
            else
                replace("\xEF\xBF\xBD", static_cast<std::size_t>(-length));
        } else if (c < 0x20 || c == '"' || c == '\\') {
            replace(escape(c), 1);
        } else {
            ++k;
        }
    }
    out.append(text, as_is, k - as_is);
    out += '"';
}

std::string in_quotes(std::string_view text) {
    std::string out;
    append_json_string(out, text);
    return out;
}

}  // namespace cenario

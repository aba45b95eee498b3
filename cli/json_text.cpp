#include "json_text.h"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace cli {

void append_string(std::string& out, std::string_view text) {
    out += '"';
    std::size_t run = 0;  // the start of the characters that need no escape
    for (std::size_t k = 0; k < text.size(); ++k) {
        const auto c = static_cast<unsigned char>(text[k]);
        if (c >= 0x20 && c != '"' && c != '\\') continue;
        out.append(text, run, k - run);
        run = k + 1;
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

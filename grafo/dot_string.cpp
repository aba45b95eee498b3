/*
 * Works byte by byte, so multi-byte UTF-8 passes through unchanged, except for two three-byte
 * sequences that are matched whole.
 */
#include "dot_string.h"

namespace grafo {

std::string dot_quoted(std::string_view text) {
    constexpr std::string_view Mark = "\xEF\xBF\xBD";  // U+FFFD
    std::string out = "\"";
    for (std::size_t k = 0; k < text.size(); ++k) {
        const char c = text[k];
        if (c == '"' || c == '\\') out.append("\\").append(1, c);
        else if (c == '&') out += "&amp;";
        else if (c == '\n') out += "\\n";
        else if (c == '\t' || c == '\r') out += ' ';
        else if (static_cast<unsigned char>(c) < ' ') out += Mark;
        else if (text.substr(k, 3) == "\xEF\xBF\xBE" || text.substr(k, 3) == "\xEF\xBF\xBF") {  // U+FFFE, U+FFFF
            out += Mark;
            // The loop's own step takes the third byte, so the sequence yields one mark.
            k += 2;
        } else out += c;
    }
    return out + '"';
}

}  // namespace grafo

#include "documents.h"

#include <array>

namespace cenario {

namespace {

// The bytes that change what follows: quotes, backslashes and brackets.
constexpr std::array<bool, 256> Structural = [] {
    std::array<bool, 256> is{};
    for (const unsigned char c : std::string_view("\"\\{}[]")) is[c] = true;
    return is;
}();

}  // namespace

void Documents::scan(std::string_view line) {
    for (const char c : line) {
        if (!Structural[static_cast<unsigned char>(c)] && !escaped_) continue;
        if (in_string_) {
            if (escaped_)
                escaped_ = false;
            else if (c == '\\')
                escaped_ = true;
            else if (c == '"')
                in_string_ = false;
        } else if (c == '"') {
            in_string_ = true;
        } else if (c == '{' || c == '[') {
            ++depth_;
        } else if (c == '}' || c == ']') {
            --depth_;
        }
    }
    // A string does not go on past its line in JSON; one left open is the
    // reader's to refuse.
    in_string_ = escaped_ = false;
}

}  // namespace cenario

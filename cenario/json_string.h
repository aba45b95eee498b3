#pragma once
// Texts as JSON strings: in scenario files, in deadlock-cli's answers and in
// the messages that quote a name.

#include <string>
#include <string_view>

namespace cenario {

// Appends the text as a JSON string, byte for byte as the JSON library
// writes it (without escaping what is not ASCII): in double quotes, with
// quotes, backslashes and control characters escaped, and each ill-formed
// piece of UTF-8 replaced by one U+FFFD. A loop of its own: the library,
// which builds a value to write it, would make --lote several times slower.
void append_json_string(std::string& out, std::string_view text);

// The text as such a string on its own, as messages quote names: no name
// can break a message's line.
std::string in_quotes(std::string_view text);

}  // namespace cenario

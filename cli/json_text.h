#pragma once
// Appending JSON values to a text, with the escapes of the JSON library, so
// that answers are written without building a document first.

#include <string>
#include <string_view>

namespace cli {

// A JSON string of UTF-8 text.
void append_string(std::string& out, std::string_view text);

// A JSON number: whole values as integers, others in the shortest form that
// reads back to the same double; null for a value that is not finite.
void append_number(std::string& out, double number);

}  // namespace cli

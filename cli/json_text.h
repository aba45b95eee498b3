#pragma once
// Appending JSON numbers to a text, so that answers are written without
// building a document first; strings go through cenario::append_json_string.

#include <string>

namespace cli {

// A JSON number: whole values as integers, others in the shortest form that
// reads back to the same double; null for a value that is not finite.
void append_number(std::string& out, double number);

}  // namespace cli

#pragma once
// Long texts kept short where they are shown.

#include <string>
#include <string_view>

namespace calculo {

// The UTF-8 text whole when it has at most `characters` characters, else cut
// to that many at a character's start, the last one "…".
std::string shortened(std::string_view text, std::size_t characters);

// How many characters of what a user typed a message quotes.
inline constexpr std::size_t QuotedLength = 40;

}  // namespace calculo

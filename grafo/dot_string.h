#pragma once
// Text into Graphviz's language, drawn as it was typed.

#include <string>
#include <string_view>

namespace grafo {

// A UTF-8 text as a double-quoted Graphviz string whose drawing, in SVG or
// on screen, shows the text itself: quotes and backslashes escaped (a
// backslash starts one of Graphviz's own escapes), every "&" written
// "&amp;" (Graphviz decodes character references, "&#1;" into a character
// that XML cannot hold), a line feed a line break, a tab or a carriage
// return a blank, and the other characters that XML cannot hold "\uFFFD",
// the replacement mark.
std::string dot_quoted(std::string_view text);

}  // namespace grafo

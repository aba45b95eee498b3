#pragma once
// The escapes of the exercise formats. Each takes UTF-8 text as a scenario
// can hold it (no control character but the tab) and gives it back so that
// its format shows it as it is.

#include <string>
#include <string_view>

namespace cli {

// Whether the text is UTF-8 with no control character: what a name given on
// the command line must be to go into every format.
bool is_plain_text(std::string_view text);

// Text inside an XML element or an HTML page: &, <, > and " as entities.
std::string xml_escaped(std::string_view text);
void append_xml_escaped(std::string& out, std::string_view text);

// Text as one XML CDATA section (a "]]>" in it split over two), which an XML
// reader hands over whole: one that drops the whitespace between two entities
// keeps every blank.
void append_cdata(std::string& out, std::string_view text);

// An answer of a Moodle embedded-answers (Cloze) blank, or its feedback:
// }, #, ~, /, " and \ after a backslash.
std::string cloze_escaped(std::string_view text);

// HTML that Moodle reads as a Cloze question text: xml_escaped, with the
// braces as character references, so that no text can open a blank.
std::string cloze_html(std::string_view text);

// Text of a GIFT question or answer: ~, =, #, {, }, : and \ after a backslash.
std::string gift_escaped(std::string_view text);

// Text in a LaTeX document (T1 fonts, babel's Portuguese): the special
// characters as the commands that print them, the ligatures broken, the tab
// a blank. A character that the document's fonts do not have becomes "?".
std::string latex_escaped(std::string_view text);

}  // namespace cli

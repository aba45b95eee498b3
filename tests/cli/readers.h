#pragma once
// Readers of the exercise formats as the learning platforms read them, for
// the tests: Cloze blanks, GIFT questions, and the text an HTML page shows.

#include <string>
#include <string_view>
#include <vector>

// One answer of a Cloze blank or of a GIFT question: its grade in percent
// ("=" is 100, none is 0), its text with the escapes undone, its feedback.
struct GradedAnswer {
    double percent;
    std::string text;
    std::string feedback;
};

// A Cloze blank, {weight:TYPE:answers}.
struct Blank {
    int weight;
    std::string type;
    std::vector<GradedAnswer> answers;
};

// The blanks of a question text, in order. Fails the test on a brace that
// opens no blank, or a blank that does not close.
std::vector<Blank> cloze_blanks(std::string_view html);

struct GiftQuestion {
    std::string name;
    std::string text;  // the question text after [html], escapes undone
    std::vector<GradedAnswer> answers;
    std::string feedback;  // the general feedback, after ####
};

// The questions of a GIFT file; a $CATEGORY line gives its category. Fails the
// test on anything GIFT's grammar does not take: a question text with an
// unescaped special character, an answer block that is not the end.
std::vector<GiftQuestion> gift_questions(std::string_view gift, std::string& category);

// The content of each <text> element of an XML file as Moodle's reader gets
// it: the pieces the parser hands over one by one (a CDATA section, an entity,
// a run of characters, a line feed), those of blanks alone dropped, the whole
// trimmed.
std::vector<std::string> moodle_xml_texts(std::string_view xml);

// The text a browser shows for HTML: the tags dropped, the entities decoded.
std::string html_text(std::string_view html);

// Blanks, tabs and line feeds in a row as one blank.
std::string one_line(std::string_view text);

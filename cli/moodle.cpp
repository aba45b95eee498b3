#include "moodle.h"

#include <utility>

#include "avoidance_questions.h"
#include "escape.h"
#include "html.h"
#include "questions.h"

namespace cli {

namespace {

// An XML element holding one text, on a line of its own. Moodle reads the
// text as it is, blanks and all, from a CDATA section.
void append_text(std::string& out, const char* element, const char* format, std::string_view text) {
    out.append("    <").append(element);
    if (format) out.append(" format=\"").append(format).append("\"");
    out.append(">\n      <text>");
    append_cdata(out, text);
    out.append("</text>\n    </").append(element).append(">\n");
}

// Moodle makes a blank as wide as its longest answer, so that the width of
// the answer alone would tell something of it: each blank also takes, for no
// marks, a text as wide as any answer of its kind can be, that no answer is
// (underscores for an order, nines past any D for a number).
std::string filler(std::size_t width, char c) { return "~%0%" + std::string(width, c); }

// A blank that takes one whole number.
std::string numerical(int weight, int value) {
    return std::string("{")
        .append(std::to_string(weight))
        .append(":NUMERICAL:=")
        .append(cloze_escaped(std::to_string(value)))
        .append(":0")
        .append(filler(value_width(), '9'))
        .append(":0}");
}

std::string vector_blanks(const std::vector<int>& D) {
    std::vector<std::string> cells;
    for (const int value : D) cells.push_back(numerical(1, value));
    return vector_table_html("", "D", cells, cloze_html);
}

std::string question_html(const Exercise& exercise) {
    // Each of the four questions weighs m, as D's m blanks do together.
    const std::string weight = std::to_string(exercise.m);
    std::string html = scenario_html(exercise, cloze_html);
    html.append("<p>")
        .append(cloze_html(QuestionBefore))
        .append("</p>")
        .append(vector_blanks(exercise.available_before));

    html.append("<p>").append(cloze_html(QuestionBlocked)).append("</p><p>{").append(weight).append(":MULTIRESPONSE:");
    const auto choices = blocked_choices(exercise);
    for (std::size_t k = 0; k < choices.size(); ++k)
        html.append(k ? "~" : "")
            .append("%")
            .append(choices[k].percent)
            .append("%")
            .append(cloze_escaped(choices[k].text));
    html += "}</p>";

    html.append("<p>").append(cloze_html(QuestionOrder)).append("</p><p>{").append(weight).append(":SHORTANSWER:");
    bool first = true;
    for (const auto& order : exercise.valid_orders)
        for (const auto& form : order_forms(order)) {
            html.append(first ? "=" : "~=").append(cloze_escaped(form));
            first = false;
        }
    html.append(filler(order_width(exercise.n), '_')).append("}</p>");

    html.append("<p>")
        .append(cloze_html(QuestionAfter))
        .append("</p>")
        .append(vector_blanks(exercise.result.available));
    return html;
}

// A blank of one choice among texts that are the same for every exercise,
// the right one marked.
std::string choice_blank(const char* type, const std::vector<SingleChoice>& choices) {
    std::string blank = std::string("{1:").append(type).append(":");
    for (std::size_t k = 0; k < choices.size(); ++k)
        blank.append(k ? "~" : "").append(choices[k].right ? "=" : "").append(cloze_escaped(choices[k].text));
    return blank + "}";
}

std::string question_html(const AvoidanceExercise& exercise) {
    std::string html = scenario_html(exercise, cloze_html);
    // Moodle writes a choice's buttons as a fieldset, which no paragraph may hold.
    html.append("<p>").append(cloze_html(QuestionSafe)).append("</p>");
    html.append(choice_blank("MULTICHOICE_H", safe_choices(exercise)));

    html.append("<p>").append(cloze_html(QuestionSequence)).append("</p><p>{1:SHORTANSWER:");
    bool first = true;
    for (const auto& form : sequence_forms(exercise)) {
        html.append(first ? "=" : "~=").append(cloze_escaped(form));
        first = false;
    }
    html.append(filler(sequence_width(exercise.n), '_')).append("}</p>");

    if (exercise.outcome.decision) {
        html.append("<p>").append(cloze_html(request_question(exercise))).append("</p>");
        html.append(choice_blank("MULTICHOICE_V", request_choices(exercise)));
    }
    return html;
}

// The question around its name and text, and the worked answer as its feedback.
void append_question(std::string& out, std::string name, const std::optional<std::string>& title,
                     const std::string& html, const std::vector<std::string>& worked) {
    if (title) name.append(": ").append(*title);
    out.append("  <question type=\"cloze\">\n");
    append_text(out, "name", nullptr, name);
    append_text(out, "questiontext", "html", html);
    append_text(out, "generalfeedback", "html", paragraphs_html(worked, xml_escaped));
    out.append("    <penalty>0.3333333</penalty>\n    <hidden>0</hidden>\n  </question>\n");
}

}  // namespace

void begin_moodle(std::string& out, const std::string& category) {
    out.append("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<quiz>\n");
    out.append("  <question type=\"category\">\n");
    append_text(out, "category", nullptr, "$course$/top/" + category);
    out.append("  </question>\n");
}

void append_moodle_question(std::string& out, std::string name, const Exercise& exercise) {
    append_question(out, std::move(name), exercise.title, question_html(exercise), worked_answer(exercise));
}

void append_moodle_question(std::string& out, std::string name, const AvoidanceExercise& exercise) {
    append_question(out, std::move(name), exercise.title, question_html(exercise), avoidance_worked_answer(exercise));
}

void end_moodle(std::string& out) { out.append("</quiz>\n"); }

}  // namespace cli

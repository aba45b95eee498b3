/*
 * Writes each exercise as four GIFT questions that repeat the same scenario and feedback, since
 * each question stands alone. Text passes through two escapes in a fixed order: first HTML, while
 * the markup is built, then GIFT over the finished markup. Answers are escaped piece by piece
 * instead, because their = and ~ marks must stay syntax.
 */
#include "gift.h"

#include "escape.h"
#include "html.h"
#include "questions.h"

namespace cli {

namespace {

// "2 1 0 0".
std::string values_text(const std::vector<int>& D) {
    std::string text;
    for (const int value : D) text.append(text.empty() ? "" : " ").append(std::to_string(value));
    return text;
}

// For m = 3 this asks for "3 valores, de R1 a R3".
std::string vector_question(const char* question, int m) {
    return std::string(question) + " Escreva os " + std::to_string(m) + " valores, de R1 a R" + std::to_string(m) +
           ", separados por espaços.";
}

// One question: its name, the scenario, the question and the answers, on one line.
void append_question(std::string& out, const std::string& name, const std::string& scenario,
                     const std::string& question, const std::string& answers, const std::string& feedback) {
    // The scenario is escaped with its tags, as attributes such as border="1" hold an = that GIFT
    // would read as syntax.
    out.append("::").append(gift_escaped(name)).append("::[html]").append(gift_escaped(scenario));
    out.append(gift_escaped("<p>" + xml_escaped(question) + "</p>"));
    // The answers must arrive escaped. The blank line ends the question, so the next one starts
    // apart.
    out.append("{").append(answers).append(" ####").append(gift_escaped(feedback)).append("}\n\n");
}

}  // namespace

void append_gift(std::string& out, const std::string& category, const std::vector<Exercise>& exercises) {
    // Moodle takes the rest of this line as it is, without GIFT's escapes.
    out.append("$CATEGORY: $course$/top/").append(category).append("\n\n");
    const std::size_t width = name_width(exercises.size());
    for (std::size_t k = 0; k < exercises.size(); ++k) {
        const Exercise& exercise = exercises[k];
        const std::string name = exercise_name(k + 1, width);
        const std::string scenario = scenario_html(exercise, xml_escaped);
        const std::string feedback = paragraphs_html(worked_answer(exercise), xml_escaped);

        append_question(out, name + " a)", scenario, vector_question(QuestionBefore, exercise.m),
                        std::string("=").append(gift_escaped(values_text(exercise.available_before))), feedback);

        std::string choices;
        for (const Choice& choice : blocked_choices(exercise))
            choices.append(choices.empty() ? "~%" : " ~%")
                .append(choice.percent)
                .append("%")
                .append(gift_escaped(choice.text));
        append_question(out, name + " b)", scenario, QuestionBlocked, choices, feedback);

        // Each valid order is an = answer of its own, so a student may give whichever one they
        // found.
        std::string orders;
        for (const auto& order : exercise.valid_orders)
            orders.append(orders.empty() ? "=" : " =").append(gift_escaped(order_text(order)));
        // Reached only when the list itself is empty; a list holding one empty order has already
        // written its answer through order_text.
        if (orders.empty()) orders.append("=").append(gift_escaped(None));
        append_question(out, name + " c)", scenario, QuestionOrder, orders, feedback);

        append_question(out, name + " d)", scenario, vector_question(QuestionAfter, exercise.m),
                        std::string("=").append(gift_escaped(values_text(exercise.result.available))), feedback);
    }
}

}  // namespace cli

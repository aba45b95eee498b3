/*
 * Turns an exercise into quiz questions appended to one growing text. An overload of
 * append_gift_questions builds the scenario tables and the worked answer once, then passes both
 * with each question to append_question, which alone lays out the question's line. Text bound for
 * HTML is escaped twice, first by xml_escaped and then by gift_escaped; answers are plain text and
 * get only the second. begin_gift has to come first, since its category line governs the questions
 * after it.
 */
#include "gift.h"

#include "avoidance_questions.h"
#include "escape.h"
#include "html.h"
#include "questions.h"

namespace cli {

namespace {

// Spells out the shape of the answer: with m = 3 the question goes on with "Escreva os 3 valores,
// de R1 a R3", while m = 1 has a singular wording with no separators.
std::string vector_question(const char* question, int m) {
    if (m == 1) return std::string(question) + " Escreva o valor de R1.";
    return std::string(question) + " Escreva os " + std::to_string(m) + " valores, de R1 a R" + std::to_string(m) +
           ", separados por espaços ou por vírgulas.";
}

// "=a =b": each text a right answer.
std::string right_answers(const std::vector<std::string>& texts) {
    std::string answers;
    for (const auto& text : texts) answers.append(answers.empty() ? "=" : " =").append(gift_escaped(text));
    return answers;
}

// One question: its name, the scenario, the question and the answers, on one line.
void append_question(std::string& out, const std::string& name, const std::string& scenario,
                     const std::string& question, const std::string& answers, const std::string& feedback) {
    out.append("::").append(gift_escaped(name)).append("::[html]").append(gift_escaped(scenario));
    out.append(gift_escaped("<p>" + xml_escaped(question) + "</p>"));
    // The answers must come with their marks in place and their texts escaped: escaping them here
    // would turn the = and ~ that GIFT reads into plain characters. The blank line at the end
    // separates this question from the next.
    out.append("{").append(answers).append(" ####").append(gift_escaped(feedback)).append("}\n\n");
}

// "=right ~wrong": one answer among the choices.
std::string single_choice(const std::vector<SingleChoice>& choices) {
    std::string answers;
    for (const SingleChoice& choice : choices)
        answers.append(answers.empty() ? "" : " ").append(choice.right ? "=" : "~").append(gift_escaped(choice.text));
    return answers;
}

}  // namespace

void begin_gift(std::string& out, const std::string& category) {
    // Moodle takes the rest of this line as it is, but for a backslash before
    // a backslash, a GIFT special or "n": each backslash doubled is kept.
    out.append("$CATEGORY: $course$/top/");
    for (const char c : category) out.append(c == '\\' ? 2 : 1, c);
    out.append("\n\n");
}

void append_gift_questions(std::string& out, const std::string& name, const Exercise& exercise) {
    const std::string scenario = scenario_html(exercise, xml_escaped);
    const std::string feedback = paragraphs_html(worked_answer(exercise), xml_escaped);

    append_question(out, name + " a)", scenario, vector_question(QuestionBefore, exercise.m),
                    right_answers(values_forms(exercise.available_before)), feedback);

    // A choice with percent 50 and text P1 is written ~%50%P1; the marks around the percentage
    // stay outside the escaping.
    std::string choices;
    for (const Choice& choice : blocked_choices(exercise))
        choices.append(choices.empty() ? "~%" : " ~%").append(choice.percent).append("%").append(gift_escaped(choice.text));
    append_question(out, name + " b)", scenario, QuestionBlocked, choices, feedback);

    std::vector<std::string> orders;
    // One order can be written in several forms, and all go into one flat list: two orders of
    // three forms each give six right answers.
    for (const auto& order : exercise.valid_orders)
        for (auto& form : order_forms(order)) orders.push_back(std::move(form));
    append_question(out, name + " c)", scenario, QuestionOrder, right_answers(orders), feedback);

    append_question(out, name + " d)", scenario, vector_question(QuestionAfter, exercise.m),
                    right_answers(values_forms(exercise.result.available)), feedback);
}

void append_gift_questions(std::string& out, const std::string& name, const AvoidanceExercise& exercise) {
    const std::string scenario = scenario_html(exercise, xml_escaped);
    const std::string feedback = paragraphs_html(avoidance_worked_answer(exercise), xml_escaped);
    append_question(out, name + " a)", scenario, QuestionSafe, single_choice(safe_choices(exercise)), feedback);
    append_question(out, name + " b)", scenario, QuestionSequence, right_answers(sequence_forms(exercise)), feedback);
    if (exercise.outcome.decision)
        append_question(out, name + " c)", scenario, request_question(exercise), single_choice(request_choices(exercise)),
                        feedback);
}

}  // namespace cli

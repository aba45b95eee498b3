/*
 * Writes the sheet and its answer key as LaTeX source, appended piece by piece to strings that the
 * caller holds. begin_latex must come first, because its preamble defines the caixa and lacuna
 * commands and the bloco environment that the rest uses; begin_latex_key and the gathered key
 * follow the exercises, and end_latex closes the document. Within an exercise, append_scenario
 * opens a bloco and the calling append_latex_exercise closes it after the questions. Text is
 * passed through latex_escaped where it enters, whereas commands and the names from resource_name
 * and process_name are appended raw.
 */
#include "latex.h"

#include "avoidance_questions.h"
#include "calculo/conversoes.h"
#include "escape.h"
#include "questions.h"

namespace cli {

namespace {

constexpr std::string_view Preamble = R"(\documentclass[a4paper,11pt]{article}
\usepackage[T1]{fontenc}
\usepackage[utf8]{inputenc}
\usepackage[brazil]{babel}
\usepackage{lmodern}
\usepackage[margin=2cm]{geometry}
\setlength{\parindent}{0pt}
\setlength{\parskip}{0.6\baselineskip}
\newcommand{\lacuna}{\rule{1cm}{0.4pt}}
\newcommand{\caixa}{\framebox[1em]{\rule{0pt}{0.7em}}}
% A block that stays on one page.
\newenvironment{bloco}{\noindent\begin{minipage}{\linewidth}\setlength{\parskip}{0.6\baselineskip}}%
  {\end{minipage}\par\bigskip}
)";

// A title that TeX may break anywhere: a word longer than the line would
// run off it, so every tenth character of a word may end a line.
std::string breakable(std::string_view title) {
    // word_part holds what follows the last break, blanks included, while characters starts again
    // at each blank. The pieces are escaped one by one so that the break command between them
    // stays a command. A word of 25 letters may break after the 10th and the 20th.
    std::string out, word_part;
    std::size_t characters = 0;  // in word_part since the last blank
    for (std::size_t k = 0; k < title.size(); ++k) {
        // In UTF-8 the bytes after a character's first have the form 10xxxxxx. They neither count
        // nor allow a break, so a letter of two bytes counts as one and is not cut in half.
        const bool starts = (static_cast<unsigned char>(title[k]) & 0xC0) != 0x80;
        if (starts && characters == 10) {
            out.append(latex_escaped(word_part)).append("\\allowbreak{}");
            word_part.clear();
            characters = 0;
        }
        word_part += title[k];
        characters = title[k] == ' ' ? 0 : characters + starts;
    }
    return out.append(latex_escaped(word_part));
}

// "c|cccc": the header column, then one per resource type.
std::string columns(int m) { return "c|" + std::string(static_cast<std::size_t>(m), 'c'); }

// A table under the resource types, its caption (if any) over it: one row per header.
void append_table(std::string& out, const char* caption, int m, const std::vector<std::string>& headers,
                  const std::vector<std::vector<std::string>>& rows) {
    // Headers and cells must already be fit for LaTeX, as only the caption is escaped here. There
    // must be at least as many headers as rows, since headers[i] is read unchecked.
    out.append("\\begin{tabular}[t]{").append(columns(m)).append("}\n");
    // An empty caption leaves this row out; otherwise it spans m + 1 columns, the resource types
    // and the header column.
    if (*caption)
        out.append("\\multicolumn{")
            .append(std::to_string(m + 1))
            .append("}{c}{")
            .append(latex_escaped(caption))
            .append("}\\\\\n");
    for (int j = 1; j <= m; ++j) out.append(" & ").append(resource_name(j));
    out.append("\\\\\n\\hline\n");
    for (std::size_t i = 0; i < rows.size(); ++i) {
        out.append(headers[i]);
        for (const auto& cell : rows[i]) out.append(" & ").append(cell);
        out.append("\\\\\n");
    }
    out.append("\\end{tabular}");
}

std::vector<std::vector<std::string>> cells(const std::vector<std::vector<double>>& rows) {
    std::vector<std::vector<std::string>> texts;
    for (const auto& row : rows) {
        texts.emplace_back();
        for (const double value : row) texts.back().push_back(latex_escaped(calculo::number_text(value)));
    }
    return texts;
}

std::vector<std::string> process_headers(int n) {
    std::vector<std::string> headers;
    for (int i = 1; i <= n; ++i) headers.push_back(process_name(i));
    return headers;
}

// The exercise's heading, title, statement, and E over C and the
// scenario's other matrix.
template <typename Shown>
void append_scenario(std::string& out, std::size_t number, const Shown& exercise, const std::string& statement,
                     const char* second_caption, const std::vector<std::vector<double>>& second) {
    const int m = exercise.m;
    // The bloco opened here is still open on return: the caller adds the questions and ends it,
    // which keeps tables and questions on one page.
    out.append("\\begin{bloco}\n");
    // The starred heading gets no number from LaTeX; the one shown comes from exercise_name.
    out.append("\\subsection*{").append(latex_escaped(exercise_name(number))).append("}\n");
    if (exercise.title) out.append("\\textit{").append(breakable(*exercise.title)).append("}\n\n");
    out.append(latex_escaped(statement)).append("\n\n");

    std::vector<std::string> E;
    for (const int value : exercise.existing) E.push_back(std::to_string(value));
    append_table(out, CaptionExisting, m, {"E"}, {E});
    out.append("\n\n");
    append_table(out, CaptionAllocation, m, process_headers(exercise.n), cells(exercise.allocation));
    // With no blank line between them, the two tables share a line when the width allows; a blank
    // line would start a new paragraph and put the second one below.
    out.append("\\qquad\n");
    append_table(out, second_caption, m, process_headers(exercise.n), cells(second));
    out.append("\n\n");
}

// The choices of a question, a box before each: side by side, or one a line.
void append_boxes(std::string& out, const std::vector<SingleChoice>& choices, bool stacked) {
    for (std::size_t k = 0; k < choices.size(); ++k) {
        if (k) out.append(stacked ? "\\\\\n" : "\\quad ");
        out.append("\\caixa~").append(latex_escaped(choices[k].text));
    }
    out.append("\n");
}

void append_key(std::string& key, std::size_t number, const std::vector<std::string>& worked) {
    // The smaller paragraph gap holds only inside this bloco, where it overrides the one that the
    // environment sets at its start.
    key.append("\\begin{bloco}\\setlength{\\parskip}{2pt}\n\\textbf{");
    key.append(latex_escaped(exercise_name(number))).append("}\n\n");
    for (const auto& line : worked) key.append(latex_escaped(line)).append("\n\n");
    key.append("\\end{bloco}\n\n");
}

}  // namespace

void append_latex_exercise(std::string& out, std::size_t number, const Exercise& exercise) {
    const int m = exercise.m;
    append_scenario(out, number, exercise, statement(exercise), CaptionRequest, exercise.request);

    // D as a row of blanks, on the question's line.
    std::string blanks = "\\quad D = (";
    // Built as LaTeX already, so it is appended unescaped to both the first and the last question.
    // With m = 3 it holds three lacuna rules, commas between them, inside the parentheses.
    for (int j = 1; j <= m; ++j) blanks.append(j > 1 ? ", " : "").append("\\lacuna");
    blanks += ")";
    out.append(latex_escaped(QuestionBefore)).append(blanks).append("\n\n");
    out.append(latex_escaped(QuestionBlocked)).append("\\quad");
    for (const Choice& choice : blocked_choices(exercise))
        out.append(" \\caixa~").append(latex_escaped(choice.text)).append("\\quad");
    out.append("\n\n").append(latex_escaped(QuestionOrder)).append("\n\n\\rule{8cm}{0.4pt}\n\n");
    out.append(latex_escaped(QuestionAfter)).append(blanks);
    out.append("\n\\end{bloco}\n\n");
}

void begin_latex(std::string& out, const std::string& title) {
    out.append(Preamble);
    out.append("\\begin{document}\n\\begin{center}\n{\\Large\\bfseries ").append(breakable(shown_title(title)));
    out.append("}\n\\end{center}\n\n");
    out.append("Nome: \\rule{10cm}{0.4pt}\\quad Turma: \\rule{3cm}{0.4pt}\n\n");
}

void append_latex_exercise(std::string& out, std::size_t number, const AvoidanceExercise& exercise) {
    append_scenario(out, number, exercise, avoidance_statement(exercise), claims_caption(exercise), exercise.claims);
    out.append(latex_escaped(QuestionSafe)).append("\\quad ");
    append_boxes(out, safe_choices(exercise), false);
    out.append("\n").append(latex_escaped(QuestionSequence)).append("\n\n\\rule{8cm}{0.4pt}\n");
    if (exercise.outcome.decision) {
        out.append("\n").append(latex_escaped(request_question(exercise))).append("\n\n");
        append_boxes(out, request_choices(exercise), true);
    }
    out.append("\\end{bloco}\n\n");
}

void append_latex_key(std::string& key, std::size_t number, const Exercise& exercise) {
    append_key(key, number, worked_answer(exercise));
}

void append_latex_key(std::string& key, std::size_t number, const AvoidanceExercise& exercise) {
    append_key(key, number, avoidance_worked_answer(exercise));
}

// The page break starts the key on a fresh page, and the starred heading stays unnumbered.
void begin_latex_key(std::string& out) { out.append("\\clearpage\n\\section*{Gabarito}\n\n"); }

void end_latex(std::string& out) { out.append("\\end{document}\n"); }

}  // namespace cli

/*
 * Builds HTML fragments by appending strings, with no document around them. The two scenario_html
 * overloads choose the statement, the label and the second matrix, and tables_html puts them in
 * the same order for both kinds of exercise. The caller's text function is applied to titles,
 * statements, labels and numbers, while tags and the names from resource_name and process_name go
 * in as they are. It is called without a check, so it must not be null.
 */
#include "html.h"

#include "avoidance_questions.h"
#include "calculo/conversoes.h"
#include "questions.h"

namespace cli {

namespace {

constexpr std::string_view TableStart = "<table border=\"1\" cellpadding=\"4\">";

// The first cell stays empty because it stands over the column of row headers, so a table for m
// types has m + 1 columns.
std::string header_row(int m) {
    std::string row = "<tr><th></th>";
    for (int j = 1; j <= m; ++j) row.append("<th>").append(resource_name(j)).append("</th>");
    return row + "</tr>";
}

// The label as a paragraph over the table: a platform's theme may make a
// caption a heading wider than the table.
std::string table_start(std::string_view label, TextEscape text) {
    std::string table;
    if (!label.empty()) table.append("<p>").append(text(label)).append("</p>");
    return table.append(TableStart);
}

std::string matrix_table(const char* label, const std::vector<std::vector<double>>& rows, int m, TextEscape text) {
    std::string table = table_start(label, text) + header_row(m);
    // Rows count from 0 and processes from 1, so rows[0] is headed by process_name(1).
    for (std::size_t i = 0; i < rows.size(); ++i) {
        table.append("<tr><th>").append(process_name(static_cast<int>(i) + 1)).append("</th>");
        for (const double value : rows[i]) table.append("<td>").append(text(calculo::number_text(value))).append("</td>");
        table += "</tr>";
    }
    return table + "</table>";
}

}  // namespace

// The cells set the width: three cells give the columns of resources 1 to 3. They are appended
// unescaped, so a caller escapes them first, or a < in one would be read as markup.
std::string vector_table_html(std::string_view label, std::string_view header, const std::vector<std::string>& cells,
                              TextEscape text) {
    std::string table = table_start(label, text) + header_row(static_cast<int>(cells.size()));
    table.append("<tr><th>").append(text(header)).append("</th>");
    for (const auto& cell : cells) table.append("<td>").append(cell).append("</td>");
    return table + "</tr></table>";
}

namespace {

// The title, the statement, E, C and the scenario's other matrix.
template <typename Shown>
std::string tables_html(const Shown& exercise, const std::string& statement, const char* second_label,
                        const std::vector<std::vector<double>>& second, TextEscape text) {
    std::string html;
    if (exercise.title) html.append("<p><strong>").append(text(*exercise.title)).append("</strong></p>");
    html.append("<p>").append(text(statement)).append("</p>");
    std::vector<std::string> E;
    for (const int value : exercise.existing) E.push_back(text(std::to_string(value)));
    html.append(vector_table_html(CaptionExisting, "E", E, text));
    html.append(matrix_table(CaptionAllocation, exercise.allocation, exercise.m, text));
    html.append(matrix_table(second_label, second, exercise.m, text));
    return html;
}

}  // namespace

std::string scenario_html(const Exercise& exercise, TextEscape text) {
    return tables_html(exercise, statement(exercise), CaptionRequest, exercise.request, text);
}

std::string scenario_html(const AvoidanceExercise& exercise, TextEscape text) {
    return tables_html(exercise, avoidance_statement(exercise), claims_caption(exercise), exercise.claims, text);
}

std::string paragraphs_html(const std::vector<std::string>& lines, TextEscape text) {
    std::string html;
    for (const auto& line : lines) html.append("<p>").append(text(line)).append("</p>");
    return html;
}

}  // namespace cli

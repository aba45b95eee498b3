/*
 * Puts a solved exercise into Portuguese, reading the counts, the result and the valid orders it
 * is given and running no detection itself. Small formatters (process_name, resource_name, joined)
 * feed the larger ones, so that the choices, the accepted answers and the worked answer name
 * things alike. The functions keep no state and can be called in any order. Nothing is escaped
 * here.
 */
#include "questions.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <limits>

#include "calculo/conversoes.h"
#include "calculo/short_text.h"

namespace cli {

namespace {

// What may stand between two processes or two values of an answer.
constexpr std::array<const char*, 3> Separators = {" ", ",", ", "};

std::string joined(const std::vector<int>& values, const char* prefix, const char* separator) {
    std::string text;
    // Each value adds at least one digit, so an empty text marks the first value, which takes no
    // separator. {3, 1} with "P" and ", " gives "P3, P1"; no values give an empty text.
    for (const int value : values) text.append(text.empty() ? "" : separator).append(prefix).append(std::to_string(value));
    return text;
}

// The texts in order, each once.
void add_once(std::vector<std::string>& texts, std::string text) {
    // A new text goes to the end, so the preferred form stays first. Repeats come from single
    // values: for {2} the three separators all give "2".
    if (std::find(texts.begin(), texts.end(), text) == texts.end()) texts.push_back(std::move(text));
}

// "3 processos (P1 a P3)", "1 tipo de recurso (R1)".
std::string counted(int count, const char* one, const char* many, const char* prefix) {
    // Needs a count of at least 1: the first name is written whatever the count.
    std::string text = std::to_string(count) + " " + (count == 1 ? one : many) + " (" + prefix + "1";
    if (count > 1) text.append(" a ").append(prefix).append(std::to_string(count));
    return text + ")";
}

// "pede 2 de R1 e há 1 disponível", or the finished mark, which never fits.
std::string lack_text(const calculo::Shortfall& lack) {
    // Tested first, so that a marked cell is never told as a number.
    if (lack.marked) return "tem a marca \" *\" em " + resource_name(lack.resource) + ", que nunca cabe";
    std::string text = "pede " + calculo::number_text(lack.requested) + " de " + resource_name(lack.resource);
    if (lack.available == 0) return text + " e não há nenhum disponível";
    return text + " e há " + std::to_string(lack.available) +
           (lack.available == 1 ? " disponível" : " disponíveis");
}

// Three cases in order: nobody blocked, D negative from the start, and processes that each lack
// something. The shortfalls matter only once somebody is blocked.
std::string blocked_line(const calculo::Result& result) {
    if (result.blocked.empty()) return "Bloqueados: nenhum; todos os processos terminam.";
    std::string text = "Bloqueados: " + process_list(result.blocked);
    // Processes count from 1, so a first shortfall of process 0 says that the entries are about D
    // itself. The empty test must come before front().
    if (!result.shortfalls.empty() && result.shortfalls.front().process == 0) {
        // D started negative: the run compared nothing.
        text += " (D começa negativo em ";
        for (std::size_t k = 0; k < result.shortfalls.size(); ++k) {
            const calculo::Shortfall& lack = result.shortfalls[k];
            text.append(k ? ", " : "").append(resource_name(lack.resource)).append(": ");
            text.append(std::to_string(lack.available));
        }
        return text + "; nenhum processo pode executar).";
    }
    text += ". ";
    // No process has number 0, so the first shortfall opens with a name. Later ones are grouped by
    // change of process, which needs the shortfalls of one process side by side: P1, P1, P3 gives
    // "P1 ..., ...; P3 ...".
    int current = 0;
    for (const calculo::Shortfall& lack : result.shortfalls) {
        if (lack.process != current) {
            text.append(current ? "; " : "").append(process_name(lack.process)).append(" ");
            current = lack.process;
        } else {
            text += ", ";
        }
        text += lack_text(lack);
    }
    return text + ".";
}

// 100 / parts, as the learning platforms list their grades: "33.33333".
std::string share(std::size_t parts, bool negative) {
    // The longest text, "-100.00000", takes 10 characters and its terminator. `parts` must be at
    // least 1.
    char text[16];
    std::snprintf(text, sizeof text, "%s%.5f", negative ? "-" : "", 100.0 / static_cast<double>(parts));
    std::string percent(text);
    // The five decimals guarantee a point that stops the stripping: "12.50000" becomes "12.5", and
    // "100.00000" becomes "100.", which then loses its point, not its zeros.
    percent.erase(percent.find_last_not_of('0') + 1);
    if (percent.back() == '.') percent.pop_back();
    return percent;
}

}  // namespace

std::vector<Choice> blocked_choices(const Exercise& exercise) {
    const auto& blocked = exercise.result.blocked;
    const std::size_t right = blocked.empty() ? 1 : blocked.size();
    // There are n + 1 choices. With n = 3 and P2 and P3 blocked, 2 are right at 50 and 2 wrong at
    // -50; with none blocked, "nenhum" alone gets 100 and each process -33.33333. At most n are
    // right, so this never reaches 0 and share() can divide by it.
    const std::size_t wrong = static_cast<std::size_t>(exercise.n) + 1 - right;
    std::vector<Choice> choices;
    for (int i = 1; i <= exercise.n; ++i) {
        const bool is_blocked = std::find(blocked.begin(), blocked.end(), i) != blocked.end();
        choices.push_back({process_name(i), is_blocked ? share(right, false) : share(wrong, true)});
    }
    choices.push_back({None, blocked.empty() ? share(right, false) : share(wrong, true)});
    return choices;
}

std::string shown_title(std::string_view title) { return calculo::shortened(title, TitleLength); }

std::string exercise_name(std::size_t number, std::size_t width) {
    std::string digits = std::to_string(number);
    // The test keeps the unsigned subtraction from wrapping; a number already wider than `width`
    // stays whole.
    if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
    return "Exercício " + digits;
}

// The digits of the last number when counting from 1: for 100 exercises the width is 3, and "007"
// sorts before "010" and "100".
std::size_t name_width(std::size_t count) { return std::to_string(count).size(); }

std::string system_text(int n, int m) {
    return "Um sistema tem " + counted(n, "processo", "processos", "P") + " e " +
           counted(m, "tipo de recurso", "tipos de recurso", "R");
}

std::string vector_text(const std::vector<int>& D) {
    std::string text = "(";
    for (std::size_t k = 0; k < D.size(); ++k) text.append(k ? ", " : "").append(std::to_string(D[k]));
    return text + ")";
}

// The rule says "um processo" without saying which, so more than one order can be right;
// worked_answer lists those in valid_orders.
std::string statement(const Exercise& exercise) {
    return system_text(exercise.n, exercise.m) +
           ". Aplique o algoritmo de detecção de deadlock: a cada passo, um processo cujas requisições "
           "cabem nos recursos disponíveis D executa até o fim e devolve o que tem alocado.";
}

std::string process_list(const std::vector<int>& processes) {
    std::string text;
    for (const int i : processes) text.append(text.empty() ? "" : ", ").append(process_name(i));
    return text;
}

std::string process_name(int i) { return std::string("P").append(std::to_string(i)); }
std::string resource_name(int j) { return std::string("R").append(std::to_string(j)); }

// The same text as the first of order_forms, for an empty order too.
std::string order_text(const std::vector<int>& order) {
    if (order.empty()) return None;
    return joined(order, "", " ");
}

std::vector<std::string> order_forms(const std::vector<int>& order) {
    // Without this, joining nothing would leave one empty text as the accepted answer.
    if (order.empty()) return {None};
    std::vector<std::string> forms;
    // Bare numbers come before names: {3, 1} gives "3 1", "3,1", "3, 1", "P3 P1", "P3,P1" and "P3,
    // P1". An order of one process has just two forms, "2" and "P2".
    for (const char* prefix : {"", "P"})
        for (const char* separator : Separators) add_once(forms, joined(order, prefix, separator));
    return forms;
}

std::size_t order_width(int n) {
    // Any order of all n has the same length as this one, and a shorter order cannot pass it. For
    // n = 3 the widest form is "P1, P2, P3", 10 characters.
    std::vector<int> every;
    for (int i = 1; i <= n; ++i) every.push_back(i);
    // Starts from "nenhum", which is wider than every form when n is 1: 6 characters against 2 for
    // "P1".
    std::size_t width = std::string_view(None).size();
    for (const auto& form : order_forms(every)) width = std::max(width, form.size());
    return width;
}

std::vector<std::string> values_forms(const std::vector<int>& D) {
    std::vector<std::string> forms;
    // Plain forms first, then the same in parentheses. A D of one value gives just "2" and "(2)".
    for (const bool parenthesized : {false, true})
        for (const char* separator : Separators) {
            const std::string values = joined(D, "", separator);
            add_once(forms, parenthesized ? "(" + values + ")" : values);
        }
    return forms;
}

std::size_t value_width() {
    // The sign decides: "-32768" takes 6 characters, "32767" takes 5.
    return std::max(std::to_string(std::numeric_limits<std::int16_t>::min()).size(),
                    std::to_string(std::numeric_limits<std::int16_t>::max()).size());
}

// The letters a) to d) are typed into the lines and must keep the order of the four questions in
// the header.
std::vector<std::string> worked_answer(const Exercise& exercise) {
    const calculo::Result& result = exercise.result;
    std::vector<std::string> lines;
    lines.push_back("a) D antes da execução: " + vector_text(exercise.available_before) + ".");
    lines.push_back("b) " + blocked_line(result));
    if (result.order.empty()) {
        lines.push_back("c) Nenhum processo pode executar.");
    } else {
        // Orders are written with spaces inside and "; " between, as in "1 2 3; 2 1 3", so that
        // one cannot run into the next. The program's own order follows by name.
        std::string valid = "c) Ordens válidas (" + std::to_string(exercise.valid_orders.size()) + "): ";
        for (std::size_t k = 0; k < exercise.valid_orders.size(); ++k)
            valid.append(k ? "; " : "").append(order_text(exercise.valid_orders[k]));
        lines.push_back(valid + ". O programa executa " + process_list(result.order) +
                        " (a cada passo, o processo de menor número que pode executar).");
    }
    lines.push_back("d) D ao final: " + vector_text(result.available) + ".");
    return lines;
}

}  // namespace cli

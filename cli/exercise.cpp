#include "exercise.h"

#include <unistd.h>

#include <utility>

#include "calculo/conferencia.h"
#include "calculo/conversoes.h"
#include "calculo/grade.h"
#include "cenario/fault_text.h"
#include "cenario/file.h"
#include "cenario/read.h"
#include "input.h"
#include "output.h"
#include "questions.h"

namespace cli {

namespace {

std::vector<std::vector<double>> values(const calculo::TextosGrade& grid, int m, int n) {
    std::vector<std::vector<double>> rows(static_cast<std::size_t>(n));
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= m; ++j)
            rows[static_cast<std::size_t>(i - 1)].push_back(calculo::Valor_Texto(calculo::Celula(grid, i, j)));
    return rows;
}

}  // namespace

Exercise make_exercise(const calculo::Scenario& scenario, calculo::Result result) {
    const int m = scenario.QtdeRecursos, n = scenario.QtdeProcessos;

    Exercise exercise;
    // A title of blanks alone would show as an empty heading.
    if (scenario.title && scenario.title->find_first_not_of(" \t") != std::string::npos)
        exercise.title = shown_title(*scenario.title);
    exercise.m = m;
    exercise.n = n;
    for (int j = 1; j <= m; ++j) {
        exercise.existing.push_back(result.existing[j]);
        exercise.available_before.push_back(result.before.VetorD[j]);
    }
    exercise.allocation = values(scenario.allocation, m, n);
    exercise.request = values(scenario.requests, m, n);
    exercise.valid_orders = calculo::valid_orders(result.before);
    exercise.result = std::move(result);
    return exercise;
}

namespace {

// The input's text, or empty after its line on standard error.
std::optional<std::string> input_text(const std::string& file_name) {
    auto opened = Input::open(file_name, cenario::Expected::Stream);
    if (const auto* fault = std::get_if<cenario::Fault>(&opened)) {
        complain(fault->message);
        return std::nullopt;
    }
    const int fd = std::get<Input>(opened).fd();
    const std::string name = input_name(file_name);
    // Exercises written over their own input would find it emptied by the shell.
    if (same_file_told(fd, STDOUT_FILENO, name)) return std::nullopt;
    auto text = cenario::read_all(fd, name, cenario::ManyScenarios);
    if (const auto* fault = std::get_if<cenario::Fault>(&text)) {
        complain(fault->message);
        return std::nullopt;
    }
    return std::move(std::get<std::string>(text));
}

}  // namespace

std::optional<std::string> read_inputs(const std::vector<std::string>& file_names) {
    std::string text;
    for (const auto& file_name : file_names) {
        auto one = input_text(file_name);
        if (!one) return std::nullopt;
        if (text.empty())
            text = std::move(*one);
        else
            text.append(*one);
        if (!text.empty() && text.back() != '\n') text += '\n';
        if (text.size() > cenario::MaxBytes) {
            complain(cenario::too_large("a entrada", cenario::ManyScenarios));
            return std::nullopt;
        }
    }
    return text;
}

}  // namespace cli

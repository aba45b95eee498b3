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

}  // namespace

std::optional<ExerciseSet> read_exercises(const std::string& file_name) {
    auto opened = Input::open(file_name, cenario::Expected::Stream);
    if (const auto* fault = std::get_if<cenario::Fault>(&opened)) {
        complain(fault->message);
        return std::nullopt;
    }
    const int fd = std::get<Input>(opened).fd();
    const std::string name = input_name(file_name);
    // Exercises written over their own input would find it emptied by the shell.
    if (same_file_told(fd, STDOUT_FILENO, name)) return std::nullopt;
    const auto input = cenario::read_all(fd, name, cenario::ManyScenarios);
    if (const auto* fault = std::get_if<cenario::Fault>(&input)) {
        complain(fault->message);
        return std::nullopt;
    }
    const std::string& text = std::get<std::string>(input);
    ExerciseSet set;
    const auto take = [&](const std::variant<cenario::Scenario, cenario::Fault>& parsed, long long line) {
        std::optional<Failure> failed;
        if (const auto* fault = std::get_if<cenario::Fault>(&parsed)) {
            failed = failure(*fault);
        } else {
            const auto& scenario = std::get<cenario::Scenario>(parsed);
            if (scenario.declared) {
                failed = usage_failure("é um cenário do banqueiro, e as exportações ainda só fazem questões de detecção");
            } else {
                auto run = calculo::run_scenario(scenario);
                if (auto* result = std::get_if<calculo::Result>(&run))
                    set.exercises.push_back(make_exercise(scenario, std::move(*result)));
                else
                    failed = failure(std::get<calculo::Refusal>(run));
            }
        }
        if (!failed) return;
        complain("linha " + std::to_string(line) + ": " + failed->error + "; o cenário ficou fora dos exercícios");
        if (set.status != malformed) set.status = failed->status;
    };

    // One scenario file, laid out over many lines or not; otherwise JSON Lines.
    if (auto one = cenario::read_scenario(text); std::holds_alternative<cenario::Scenario>(one)) {
        take(one, 1);
        return set;
    }
    std::string_view rest = text;
    for (long long line = 1; !rest.empty(); ++line) {
        const auto feed = rest.find('\n');
        take(cenario::read_scenario(rest.substr(0, feed)), line);
        rest.remove_prefix(feed == std::string_view::npos ? rest.size() : feed + 1);
    }
    return set;
}

}  // namespace cli

#include "exercise.h"

#include <unistd.h>

#include <cerrno>
#include <utility>

#include "calculo/conferencia.h"
#include "calculo/conversoes.h"
#include "calculo/grade.h"
#include "cenario/fault_text.h"
#include "input.h"
#include "output.h"
#include "posix/descriptors.h"
#include "posix/system_error.h"
#include "questions.h"

namespace cli {

namespace {

// Celula counts from 1 and the rows from 0, so cell (1, 1) lands in rows[0][0].
std::vector<std::vector<double>> values(const calculo::TextosGrade& grid, int m, int n) {
    std::vector<std::vector<double>> rows(static_cast<std::size_t>(n));
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= m; ++j)
            rows[static_cast<std::size_t>(i - 1)].push_back(calculo::Valor_Texto(calculo::Celula(grid, i, j)));
    return rows;
}

std::vector<std::vector<double>> values(const calculo::Matriz& matrix, int m, int n) {
    std::vector<std::vector<double>> rows(static_cast<std::size_t>(n));
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= m; ++j)
            rows[static_cast<std::size_t>(i - 1)].push_back(
                calculo::Valor_Texto(matrix[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)]));
    return rows;
}

// The title as every format shows it; none when empty, for a title of blanks
// alone would show as an empty heading.
std::optional<std::string> title_of(const calculo::Scenario& scenario) {
    if (scenario.title && scenario.title->find_first_not_of(" \t") != std::string::npos)
        return shown_title(*scenario.title);
    return std::nullopt;
}

}  // namespace

Exercise make_exercise(const calculo::Scenario& scenario, calculo::Result result) {
    const int m = scenario.QtdeRecursos, n = scenario.QtdeProcessos;

    Exercise exercise;
    exercise.title = title_of(scenario);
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

AvoidanceExercise make_exercise(const calculo::Scenario& scenario, calculo::AvoidanceResult result) {
    const int m = scenario.QtdeRecursos, n = scenario.QtdeProcessos;
    const calculo::EstadoBanqueiro& state = result.state;

    AvoidanceExercise exercise;
    exercise.title = title_of(scenario);
    exercise.m = m;
    exercise.n = n;
    // The run took E, so the same step reads it again.
    const calculo::Vetor E = calculo::existing_vector({}, scenario.existing, m).value();
    for (int j = 1; j <= m; ++j) {
        exercise.existing.push_back(E[static_cast<std::size_t>(j)]);
        exercise.available.push_back(state.VetorD[static_cast<std::size_t>(j)]);
    }
    exercise.allocation = values(scenario.allocation, m, n);
    exercise.declared = *scenario.declared;
    exercise.claims = values(scenario.claims, m, n);
    exercise.needs = values(state.MatrizN, m, n);
    if (scenario.pedido) {
        exercise.requester = scenario.pedido->processo;
        for (int j = 0; j < m; ++j)
            exercise.requested.push_back(calculo::Valor_Texto(scenario.pedido->quantidades[static_cast<std::size_t>(j)]));
    }
    // The verdict is the run's, so that every question tells the same.
    if (result.outcome.state_safety.safe) exercise.safe_sequences = calculo::safe_sequences(state);
    exercise.outcome = std::move(result.outcome);
    return exercise;
}

namespace {

// Copies one input into `copy`, ended by a line feed; `total` counts what
// the inputs hold together. False, after its line on standard error, when it
// cannot be read or passes the size limit.
bool copy_input(int fd, const std::string& name, Spool& copy, std::size_t& total) {
    std::size_t size = 0;
    char chunk[64 * 1024];
    char last = '\n';
    for (ssize_t got; (got = posix::read_some(fd, chunk, sizeof chunk)) != 0;) {
        if (got < 0) {
            complain("não foi possível ler " + name + ": " + posix::system_error(errno));
            return false;
        }
        size += static_cast<std::size_t>(got);
        if (size > cenario::MaxBytes) {
            complain(cenario::too_large(name, cenario::ManyScenarios));
            return false;
        }
        copy.buffer().append(chunk, static_cast<std::size_t>(got));
        copy.flush_if_full();
        last = chunk[got - 1];
    }
    if (last != '\n') {
        copy.buffer() += '\n';
        ++size;
    }
    total += size;
    if (total > cenario::MaxBytes) {
        complain(cenario::too_large("a entrada", cenario::ManyScenarios));
        return false;
    }
    return true;
}

}  // namespace

ExitStatus spool_inputs(const std::vector<std::string>& file_names, Spool& copy) {
    std::size_t total = 0;
    // Exercises written over their own input would find it emptied by the shell.
    if (!read_each_stream(file_names, STDOUT_FILENO,
                          [&](int fd, const std::string& name) { return copy_input(fd, name, copy, total); }))
        return malformed;
    if (copy.error() != 0) {
        complain("não foi possível guardar a entrada: " + posix::system_error(copy.error()));
        return lost;
    }
    return finished;
}

}  // namespace cli

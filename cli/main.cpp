// deadlock-cli: the window's calculation on a scenario read as JSON.

#include <unistd.h>

#include <csignal>
#include <exception>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "answer.h"
#include "calculo/conferencia.h"
#include "calculo/recuperacao.h"
#include "batch.h"
#include "cenario/fault_text.h"
#include "cenario/file.h"
#include "cenario/read.h"
#include "export.h"
#include "generate.h"
#include "input.h"
#include "grafo/run_graph.h"
#include "grafo/scenario_graph.h"
#include "options.h"
#include "output.h"
#include "posix/system_error.h"
#include "usage.h"

namespace {

using namespace cli;

// The scenario in the file or, for "-", on standard input.
std::variant<cenario::Scenario, cenario::Fault> load(const std::string& file_name) {
    auto text = read_input(file_name, cenario::Expected::RegularFile);
    if (auto* fault = std::get_if<cenario::Fault>(&text)) return std::move(*fault);
    return cenario::read_scenario(std::get<std::string>(text));
}

// Someone typing at a terminal is told where the scenario is read from, and
// how to end it; a pipe or a file is read silently.
void tell_when_typed(const std::string& input, const char* what) {
    if (input == "-" && ::isatty(STDIN_FILENO))
        complain(std::string("lendo ") + what + " da entrada padrão; termine com Ctrl+D (Ctrl+C desiste)");
}

// The status to exit with once the output is out: its own when any was lost.
int finish(Output& out, int status) {
    if (out.flush()) return status;
    complain("não foi possível escrever na saída padrão: " + posix::system_error(out.error()));
    return lost;
}

// --dot and --svg: the graph at the chosen step, the last one by default. A
// scenario that the request step or the run refuses draws its step 0; a
// refused avoidance scenario, nothing.
int draw(const Options& options, const std::optional<grafo::RunGraph>& grafo, const Outcome& outcome, Output& out) {
    if (grafo && options.step && *options.step > static_cast<std::uint64_t>(grafo->last_step())) {
        // Read as a number like any other, its bounds known once the run is done.
        complain(usage_message(out_of_range("--passo", 0, static_cast<std::uint64_t>(grafo->last_step()),
                                            std::to_string(*options.step))));
        return finish(out, malformed);
    }
    if (const auto* failed = std::get_if<Failure>(&outcome)) complain(failed->error);
    if (grafo) {
        const int step = options.step ? static_cast<int>(*options.step) : grafo->last_step();
        out.buffer().append(options.svg ? grafo->svg(step) : grafo->dot(step));
    }
    return finish(out, status_of(outcome));
}

// An avoidance scenario: its transcript, or the check of a safe sequence.
int run_avoidance(const Options& options, const calculo::Scenario& scenario, Output& out) {
    auto run = calculo::run_avoidance(scenario);
    Outcome outcome = outcome_of(run);
    if (options.dot || options.svg) {
        const auto* result = std::get_if<calculo::AvoidanceResult>(&run);
        const auto grafo = result ? std::optional<grafo::RunGraph>(std::in_place, *result, scenario.title) : std::nullopt;
        return draw(options, grafo, outcome, out);
    }
    if (options.blocked)
        outcome = usage_failure(usage_message("--bloqueados não vale para um cenário do banqueiro, que não tem bloqueados"));
    auto* const* held = std::get_if<calculo::AvoidanceResult*>(&outcome);
    calculo::AvoidanceResult* result = held ? *held : nullptr;
    if (result && options.answer_order) result->conferencia = calculo::check_sequence(result->state, *options.answer_order);

    if (const auto* what = std::get_if<Failure>(&outcome)) {
        complain(what->error);
    } else if (!options.json) {
        const auto print = [&](std::string_view line) { out.buffer().append(line).append("\n"); };
        if (const auto& verdict = result->conferencia) {
            for (const auto& line : calculo::hint_lines(*verdict)) print(line);
            if (!options.hint_only)
                for (const auto& line : calculo::answer_lines(*verdict)) print(line);
        } else {
            for (const auto line : result->transcript.lines()) print(line);
        }
    }
    if (options.json) append_answer(out.buffer(), outcome);
    return finish(out, status_of(outcome));
}

int run_one(const Options& options, Output& out) {
    const auto parsed_value = load(options.file_names.front());
    std::optional<calculo::ScenarioRun> run;  // where the outcome's result lies
    Outcome outcome = Failure{};
    if (const auto* fault = std::get_if<cenario::Fault>(&parsed_value)) {
        outcome = failure(*fault);
    } else {
        const auto& scenario = std::get<calculo::Scenario>(parsed_value);
        if (scenario.declared) return run_avoidance(options, scenario, out);
        run = calculo::run_scenario(scenario);
        if (options.dot || options.svg) {
            const auto grafo = grafo::run_graph(*run, scenario.title);
            return draw(options, grafo, outcome_of(*run), out);
        }
        outcome = outcome_of(*run);
    }
    auto* const* held = std::get_if<calculo::Result*>(&outcome);
    calculo::Result* result = held ? *held : nullptr;
    if (result && options.answer_order)
        result->conferencia = calculo::check_answer(result->before, {*options.answer_order, options.blocked});

    if (const auto* failed = std::get_if<Failure>(&outcome)) {
        complain(failed->error);
    } else if (!options.json) {
        // A check answers with its verdict and, for a deadlock, its recovery; a run with its transcript.
        const auto print = [&](std::string_view line) { out.buffer().append(line).append("\n"); };
        if (const auto& verdict = result->conferencia) {
            // A hint gives a wrong answer nothing more: the recovery would tell the blocked set.
            for (const auto& line : calculo::hint_lines(*verdict)) print(line);
            if (!options.hint_only || verdict->right) {
                for (const auto& line : calculo::answer_lines(*verdict)) print(line);
                for (const auto& line : calculo::recovery_lines(result->before)) print(line);
            }
        } else {
            for (const auto line : result->transcript.lines()) print(line);
        }
    }
    if (options.json) append_answer(out.buffer(), outcome);
    return finish(out, status_of(outcome));
}

int run(int argc, char** argv) {
    Output out(STDOUT_FILENO);
    const auto parsed = parse_options(argc, argv);
    if (const auto* error = std::get_if<UsageError>(&parsed)) {
        complain(error->message);
        if (error->json) append_answer(out.buffer(), usage_failure(error->message));
        return finish(out, malformed);
    }
    const auto& options = std::get<Options>(parsed);
    switch (options.mode) {
    case Options::Help:
        out.write(Usage);
        return finish(out, finished);
    case Options::Version:
        out.write("deadlock-cli " PROJECT_VERSION "\n");
        return finish(out, finished);
    case Options::Batch:
        for (const auto& file_name : options.file_names) tell_when_typed(file_name, "cenários");
        return finish(out, run_batch(options, out));
    case Options::Generate:
        return finish(out, generate(options, out));
    case Options::Export:
        return finish(out, export_exercises(options, out));
    case Options::Run:
        break;
    }
    tell_when_typed(options.file_names.front(), "o cenário em JSON");
    return run_one(options, out);
}

}  // namespace

int main(int argc, char** argv) {
    // A file-size limit (ulimit -f) fails the write, which is told, instead
    // of ending the program without a word.
    std::signal(SIGXFSZ, SIG_IGN);
    // No exception may end the program without its line.
    try {
        return run(argc, argv);
    } catch (const std::bad_alloc&) {
        complain("memória esgotada");
    } catch (const std::exception& e) {
        complain(std::string("erro interno: ") + e.what());
    }
    return lost;
}

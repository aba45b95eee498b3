// --gerar from thousands of --semente values, in process: every exercise
// keeps its promises (E from 1 to 9, each request within what its process
// could ever get, no grid that the window would refuse).

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "calculo/avoidance_run.h"
#include "cenario/read.h"
#include "cli/generate.h"
#include "calculo/scenario_run.h"

namespace {

using nlohmann::json;

// What --gerar writes for these options.
std::string generated(cli::Options options) {
    const int fd = memfd_create("gerar", 0);
    EXPECT_GE(fd, 0);
    {
        cli::Output out(fd);
        cli::generate(options, out);
        EXPECT_TRUE(out.flush());
    }
    std::string text(static_cast<std::size_t>(lseek(fd, 0, SEEK_END)), '\0');
    EXPECT_EQ(pread(fd, text.data(), text.size(), 0), static_cast<ssize_t>(text.size()));
    close(fd);
    return text;
}

int cell(const json& value) { return std::stoi(value.get<std::string>()); }

// The promises of one exercise, the one line that breaks one named.
void check(const std::string& line, bool negative) {
    const json c = json::parse(line);
    const int m = c.at("recursos"), n = c.at("processos");
    int requested = 0, held = 0;
    for (int j = 0; j < m; ++j) {
        const int E = cell(c["existentes"][j]);
        ASSERT_TRUE(E >= 1 && E <= 9) << line;
        int column = 0;
        for (int i = 0; i < n; ++i) {
            const int C = cell(c["alocacao"][i][j]), R = cell(c["requisicoes"][i][j]);
            ASSERT_GE(C, 0) << line;
            ASSERT_GE(R, 0) << line;
            // What the process could ever get of the type: all of it, less what it holds.
            ASSERT_LE(R, std::max(0, E - C)) << "P" << i + 1 << " R" << j + 1 << ": " << line;
            column += C;
            requested += R;
        }
        if (!negative) {
            ASSERT_LE(column, E) << line;
        }
        held += column;
    }
    ASSERT_GT(held, 0) << line;
    ASSERT_GT(requested, 0) << line;
    const auto read = cenario::read_scenario(line);
    ASSERT_TRUE(std::holds_alternative<cenario::Scenario>(read)) << line;
    ASSERT_TRUE(std::holds_alternative<calculo::Result>(calculo::run_scenario(std::get<cenario::Scenario>(read)))) << line;
}

// How many processes the run of each line lets run, and how many it leaves blocked.
std::vector<std::pair<std::size_t, std::size_t>> endings(const std::string& text) {
    std::vector<std::pair<std::size_t, std::size_t>> found;
    for (std::size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        const auto read = cenario::read_scenario(text.substr(start, end - start));
        const auto run = calculo::run_scenario(std::get<cenario::Scenario>(read));
        const auto& result = std::get<calculo::Result>(run);
        found.emplace_back(result.order.size(), result.blocked.size());
    }
    return found;
}

TEST(Gerar, EveryExerciseEndsAsItsKindSaysAndNoneIsTrivial) {
    using Ending = cli::Options::Ending;
    struct Kind {
        Ending ending;
        bool (*ends_as)(std::size_t ran, std::size_t blocked);
    };
    const Kind kinds[] = {
        {Ending::Finishes, [](std::size_t ran, std::size_t blocked) { return ran >= 2 && blocked == 0; }},
        {Ending::Partial, [](std::size_t ran, std::size_t blocked) { return ran >= 2 && blocked >= 2; }},
        {Ending::Deadlock, [](std::size_t ran, std::size_t blocked) { return ran == 1 && blocked >= 2; }},
        {Ending::Mixed, [](std::size_t ran, std::size_t) { return ran >= 1; }},
    };
    for (const auto& kind : kinds)
        for (const std::optional<int> processes : {std::optional<int>(), std::optional<int>(cli::least_processes(kind.ending))}) {
            SCOPED_TRACE(testing::Message() << "kind " << kind.ending << ", processes " << processes.value_or(0));
            std::map<std::pair<std::size_t, std::size_t>, int> seen;
            for (std::uint64_t random_start = 0; random_start < 500; ++random_start) {
                cli::Options options;
                options.amount = 10;
                options.random_start = random_start;
                options.processes = processes;
                options.ending = kind.ending;
                for (const auto& ending : endings(generated(options))) {
                    ASSERT_TRUE(kind.ends_as(ending.first, ending.second))
                        << "--semente " << random_start << ": " << ending.first << " ran, " << ending.second << " blocked";
                    ++seen[ending];
                }
            }
            if (kind.ending == Ending::Mixed && !processes) {
                // Each end in a fair share of the 5000.
                int finished = 0, partial = 0, one = 0;
                for (const auto& [ending, count] : seen)
                    (ending.second == 0 ? finished : ending.first == 1 ? one : partial) += count;
                EXPECT_GT(finished, 1000);
                EXPECT_GT(one, 1000);
                EXPECT_GT(partial, 1000);
            }
        }
}

TEST(Gerar, TheSameOptionsGiveTheSameExercises) {
    const std::pair<bool, cli::Options::Ending> kinds[] = {
        {false, cli::Options::Mixed}, {false, cli::Options::Partial}, {true, cli::Options::Mixed}, {true, cli::Options::Refused}};
    for (const auto& [banker, ending] : kinds) {
        cli::Options options;
        options.amount = 50;
        options.random_start = 7;
        options.banker = banker;
        options.ending = ending;
        EXPECT_EQ(generated(options), generated(options));
        auto other = options;
        other.random_start = 8;
        EXPECT_NE(generated(options), generated(other));
    }
}

TEST(Gerar, EveryRequestStaysWithinWhatItsProcessCouldGet) {
    // Free dimensions, the fewest processes (where requests that fit are
    // rarest) and D negative, 20 exercises from each of 2000 --semente values.
    for (const bool negative : {false, true})
        for (const std::optional<int> processes : {std::optional<int>(), std::optional<int>(negative ? 1 : 2)})
            for (std::uint64_t random_start = 0; random_start < 2000; ++random_start) {
                cli::Options options;
                options.amount = 20;
                options.random_start = random_start;
                options.processes = processes;
                options.negative = negative;
                const std::string text = generated(options);
                std::size_t lines = 0;
                for (std::size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos;
                     start = end + 1, ++lines) {
                    SCOPED_TRACE("--semente " + std::to_string(random_start) + ", exercise " + std::to_string(lines + 1));
                    ASSERT_NO_FATAL_FAILURE(check(text.substr(start, end - start), negative));
                }
                ASSERT_EQ(lines, 20u);
            }
}

TEST(Gerar, TheRequestOnceAddedToAnEmptyGridFits) {
    // Exercise 218 of --semente 1 drew every request 0, and P1, which holds
    // both instances of R1, was then given a request for a third.
    cli::Options options;
    options.amount = 218;
    options.random_start = 1;
    const std::string text = generated(options);
    const std::size_t start = text.rfind('\n', text.size() - 2) + 1;
    check(text.substr(start, text.size() - 1 - start), false);
}

// What a banker's exercise comes to: whether its state is safe, and what
// becomes of its request.
using Result = calculo::Decisao::Resultado;
using BankerEnd = std::pair<bool, Result>;

// The end of one --banqueiro line, once it keeps its promises: claims within
// what exists, the request within its need and not empty, the state never
// refused; some process runs in the state's run and, when the request is
// refused, in the run with it granted; a safe state has two processes.
void check_banker(const std::string& line, BankerEnd& end) {
    const json c = json::parse(line);
    const int m = c.at("recursos"), n = c.at("processos");
    const int k = c["pedido"]["processo"];
    int asked = 0;
    for (int j = 0; j < m; ++j) {
        const int E = cell(c["existentes"][j]);
        for (int i = 0; i < n; ++i) {
            const int C = cell(c["alocacao"][i][j]), Max = cell(c["maximo"][i][j]);
            ASSERT_TRUE(0 <= C && C <= Max && Max <= E) << line;
        }
        const int q = cell(c["pedido"]["quantidades"][j]);
        ASSERT_TRUE(0 <= q && q <= cell(c["maximo"][k - 1][j]) - cell(c["alocacao"][k - 1][j])) << line;
        asked += q;
    }
    ASSERT_GT(asked, 0) << line;
    const auto read = cenario::read_scenario(line);
    ASSERT_TRUE(std::holds_alternative<cenario::Scenario>(read)) << line;
    const auto run = calculo::run_avoidance(std::get<cenario::Scenario>(read));
    ASSERT_TRUE(std::holds_alternative<calculo::AvoidanceResult>(run)) << line;
    const auto& outcome = std::get<calculo::AvoidanceResult>(run).outcome;
    const auto& safety = outcome.state_safety;
    ASSERT_GE(safety.sequence.size(), 1u) << line;
    if (safety.safe) {
        ASSERT_GE(n, 2) << line;
    } else {
        ASSERT_GE(safety.stuck.size(), 2u) << line;
    }
    const auto& decision = *outcome.decision;
    if (decision.result == calculo::Decisao::Recusado) {
        ASSERT_GE(decision.safety_after->sequence.size(), 1u) << line;
    }
    end = {safety.safe, decision.result};
}

// --banqueiro with each --tipo, with free dimensions and with fixed numbers
// of processes: every exercise keeps its promises and ends as its kind says,
// and every end the kind and the processes allow is reached. A state that
// stops needs three processes (a process alone gets all it declared), and a
// request is never granted in an unsafe state.
TEST(Gerar, EveryBankerExerciseEndsAsItsKindSaysWithSomethingToWorkOut) {
    using Ending = cli::Options::Ending;
    const struct {
        Ending ending;
        bool (*of)(bool safe, Result result);
    } kinds[] = {
        {Ending::Safe, [](bool safe, Result) { return safe; }},
        {Ending::Unsafe, [](bool safe, Result) { return !safe; }},
        {Ending::Granted, [](bool, Result result) { return result == calculo::Decisao::Atendido; }},
        {Ending::Waits, [](bool, Result result) { return result == calculo::Decisao::Espera; }},
        {Ending::Refused, [](bool, Result result) { return result == calculo::Decisao::Recusado; }},
        {Ending::Mixed, [](bool, Result) { return true; }},
    };
    for (const auto& kind : kinds)
        for (const std::optional<int> processes : {std::optional<int>(), std::optional<int>(2), std::optional<int>(3),
                                                   std::optional<int>(5)}) {
            std::set<BankerEnd> allowed;
            for (const bool safe : {true, false})
                for (const Result result : {calculo::Decisao::Atendido, calculo::Decisao::Espera, calculo::Decisao::Recusado})
                    if (kind.of(safe, result) && (safe || result != calculo::Decisao::Atendido) &&
                        processes.value_or(5) >= (safe && result != calculo::Decisao::Recusado ? 2 : 3))
                        allowed.insert({safe, result});
            if (allowed.empty()) continue;  // refused as a usage error
            SCOPED_TRACE(testing::Message() << "kind " << kind.ending << ", processes " << processes.value_or(0));
            std::set<BankerEnd> seen;
            for (std::uint64_t random_start = 0; random_start < 60; ++random_start) {
                cli::Options options;
                options.amount = 5;
                options.random_start = random_start;
                options.processes = processes;
                options.banker = true;
                options.ending = kind.ending;
                const std::string text = generated(options);
                for (std::size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
                    const std::string line = text.substr(start, end - start);
                    BankerEnd ending;
                    ASSERT_NO_FATAL_FAILURE(check_banker(line, ending));
                    ASSERT_TRUE(allowed.contains(ending)) << "safe " << ending.first << ", result " << ending.second << ": " << line;
                    seen.insert(ending);
                }
            }
            EXPECT_EQ(seen, allowed);
        }
}

TEST(Gerar, BankerExercisesMixTheirEndsInUsefulShares) {
    // Each end of a request a third, and the states that wait or are refused
    // safe or not half and half: a third of the states unsafe.
    std::map<Result, int> results;
    int unsafe = 0, exercises = 0;
    for (std::uint64_t random_start = 0; random_start < 300; ++random_start) {
        cli::Options options;
        options.amount = 10;
        options.random_start = random_start;
        options.banker = true;
        const std::string text = generated(options);
        for (std::size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
            BankerEnd ending;
            ASSERT_NO_FATAL_FAILURE(check_banker(text.substr(start, end - start), ending));
            ++results[ending.second];
            unsafe += !ending.first;
            ++exercises;
        }
    }
    ASSERT_EQ(exercises, 3000);
    for (const Result result : {calculo::Decisao::Atendido, calculo::Decisao::Espera, calculo::Decisao::Recusado})
        EXPECT_TRUE(results[result] > 850 && results[result] < 1150) << result << ": " << results[result];
    EXPECT_EQ(results[calculo::Decisao::Excede], 0);
    EXPECT_TRUE(unsafe > 850 && unsafe < 1150) << unsafe;
}

}  // namespace

// Runs the benchmarks and, for every pair "<name>/measured" and
// "<name>/floor", prints the ratio of their medians (or of their single
// runs without repetitions), so each figure comes from one run side by side.
// A benchmark that reports an error fails the program, and so its test; so
// does a pair over its goal, given as --goal=<name>:<ratio>, or a goal
// whose pair did not run.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <iomanip>
#include <iostream>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

namespace {

class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Colours only on a terminal, so logs stay plain.
    explicit RatioReporter(std::map<std::string, double> goals)
        : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular), goals_(std::move(goals)) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const auto& run : runs) {
            if (run.error_occurred) {
                failed_ = true;
                continue;
            }
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (median || run.run_type == Run::RT_Iteration)
                (median ? medians_ : singles_)[run.run_name.function_name] = run.GetAdjustedRealTime();
        }
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        const auto& times = medians_.empty() ? singles_ : medians_;
        const std::string suffix = "/measured";
        for (const auto& [name, measured] : times) {
            if (name.size() <= suffix.size() || name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
                continue;
            const std::string pair = name.substr(0, name.size() - suffix.size());
            const auto floor = times.find(pair + "/floor");
            if (floor == times.end()) {
                GetOutputStream() << pair << ": no floor in this run\n";
                continue;
            }
            const double ratio = measured / floor->second;
            auto& out = GetOutputStream();
            out << pair << ": measured / floor = " << std::fixed << std::setprecision(2) << ratio
                << (medians_.empty() ? " (single runs)" : " (medians)");
            if (const auto goal = goals_.find(pair); goal != goals_.end()) {
                const bool over = ratio > goal->second;
                out << ", goal " << goal->second << (over ? ": OVER THE GOAL" : ": met");
                failed_ |= over;
                goals_.erase(goal);
            }
            out << "\n";
        }
        for (const auto& [pair, goal] : goals_) {
            GetOutputStream() << pair << ": no ratio for its goal " << goal << "\n";
            failed_ = true;
        }
    }

    bool failed() const { return failed_; }

private:
    bool failed_ = false;
    std::map<std::string, double> goals_;
    std::map<std::string, double> medians_;
    std::map<std::string, double> singles_;
};

}  // namespace

// Takes the --goal=<name>:<ratio> arguments out of the command line.
std::map<std::string, double> take_goals(int& argc, char** argv) {
    std::map<std::string, double> goals;
    constexpr const char* prefix = "--goal=";
    int kept = 1;
    for (int k = 1; k < argc; ++k) {
        const std::string arg = argv[k];
        const auto colon = arg.rfind(':');
        if (arg.rfind(prefix, 0) != 0) {
            argv[kept++] = argv[k];
        } else if (colon == std::string::npos || colon <= std::strlen(prefix)) {
            std::cerr << "bad goal " << arg << ", expected --goal=<name>:<ratio>\n";
            std::exit(1);
        } else {
            goals[arg.substr(std::strlen(prefix), colon - std::strlen(prefix))] = std::atof(arg.c_str() + colon + 1);
        }
    }
    argc = kept;
    argv[argc] = nullptr;
    return goals;
}

int main(int argc, char** argv) {
    auto goals = take_goals(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter(std::move(goals));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return reporter.failed() ? 1 : 0;
}

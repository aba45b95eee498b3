// Runs the benchmarks and, for every pair "<name>/measured" and
// "<name>/floor", prints the ratio of their medians (or of their single
// runs without repetitions), so each figure comes from one run side by side.
// A benchmark that reports an error fails the program, and so its test.

#include <benchmark/benchmark.h>

#include <iomanip>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Colours only on a terminal, so logs stay plain.
    RatioReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}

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
            GetOutputStream() << pair << ": measured / floor = " << std::fixed << std::setprecision(2)
                              << measured / floor->second << (medians_.empty() ? " (single runs)\n" : " (medians)\n");
        }
    }

    bool failed() const { return failed_; }

private:
    bool failed_ = false;
    std::map<std::string, double> medians_;
    std::map<std::string, double> singles_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return reporter.failed() ? 1 : 0;
}

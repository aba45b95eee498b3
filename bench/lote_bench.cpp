// --lote on a thousand generated exercises (4 resource types, 3 processes,
// as in the teacher's pipeline), against its floor: the same JSON Lines read
// the same way and parsed with the same JSON library, and the same answers
// written to the same output, with no run in between. The same for a
// thousand banker's exercises. And the detection exercises each carrying a
// student's answer, against the plain batch.

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "cli/batch.h"
#include "cli/generate.h"
#include "cli/options.h"
#include "cli/output.h"

namespace {

constexpr int kLines = 1000;

// A file of the build folder with the exercises, detection's or the banker's.
std::string write_exercises(std::string name, bool banker) {
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    cli::Output out(fd);
    cli::Options options;
    options.amount = kLines;
    options.random_start = 7;
    options.resources = 4;
    options.processes = 3;
    options.banker = banker;
    cli::generate(options, out);
    out.flush();
    ::close(fd);
    return name;
}

// Each written once.
const std::string& exercises() {
    static const std::string path = write_exercises("bench_lote_exercicios.jsonl", false);
    return path;
}
const std::string& banker_exercises() {
    static const std::string path = write_exercises("bench_lote_banqueiro.jsonl", true);
    return path;
}

// --lote on one file, as its command line sets it.
cli::Options batch_of(const std::string& file_name) {
    cli::Options options;
    options.mode = cli::Options::Batch;
    options.file_names = {file_name};
    return options;
}

// What --lote answers for a file, computed once.
const std::string& answers(const std::string& file_name) {
    static std::map<std::string, std::string> computed;
    auto [at, added] = computed.try_emplace(file_name);
    if (!added) return at->second;
    const std::string name = "bench_lote_respostas.jsonl";
    const int fd = ::open(name.c_str(), O_RDWR | O_CREAT | O_TRUNC, 0644);
    cli::Output out(fd);
    cli::run_batch(batch_of(file_name), out);
    out.flush();
    at->second.resize(static_cast<std::size_t>(::lseek(fd, 0, SEEK_END)));
    ::pread(fd, at->second.data(), at->second.size(), 0);
    ::close(fd);
    return at->second;
}

void batch(benchmark::State& st, const std::string& (*file)()) {
    const int null = ::open("/dev/null", O_WRONLY);
    for (auto _ : st) {
        cli::Output out(null);
        const auto status = cli::run_batch(batch_of(file()), out);
        if (!out.flush() || status != cli::finished) st.SkipWithError("the batch failed");
    }
    ::close(null);
    st.SetItemsProcessed(st.iterations() * kLines);
}

void parse_and_write(benchmark::State& st, const std::string& (*file)()) {
    const std::string& answer_lines = answers(file());
    const int null = ::open("/dev/null", O_WRONLY);
    for (auto _ : st) {
        cli::Output out(null);
        const int fd = ::open(file().c_str(), O_RDONLY);
        std::string_view rest = answer_lines;
        std::string line;
        char chunk[64 * 1024];
        int lines = 0;
        for (ssize_t got; (got = ::read(fd, chunk, sizeof chunk)) > 0;) {
            std::string_view part_value(chunk, static_cast<std::size_t>(got));
            for (auto feed = part_value.find('\n'); feed != std::string_view::npos; feed = part_value.find('\n')) {
                line.append(part_value.substr(0, feed));
                part_value.remove_prefix(feed + 1);
                benchmark::DoNotOptimize(nlohmann::json::parse(line));
                line.clear();
                // The answer of that line, as the batch writes it.
                const auto ending = rest.find('\n') + 1;
                out.write(rest.substr(0, ending));
                out.flush_if_full();
                rest.remove_prefix(ending);
                ++lines;
            }
            line.append(part_value);
        }
        ::close(fd);
        if (!out.flush() || lines != kLines) st.SkipWithError("the floor did not read every line");
    }
    ::close(null);
    st.SetItemsProcessed(st.iterations() * kLines);
}

// The same exercises, each line carrying a student's answer in one of the
// notations a class writes, half of them with a blocked set too.
const std::string& answered_exercises() {
    static const std::string path = [] {
        static constexpr std::string_view orders[] = {"1 2 3", "P3, P2, P1", "2,1", "nenhum", "p1 p3 p2", "3 1 2", "2"};
        const std::string lines = [] {
            const int fd = ::open(exercises().c_str(), O_RDONLY);
            std::string text(static_cast<std::size_t>(::lseek(fd, 0, SEEK_END)), '\0');
            ::pread(fd, text.data(), text.size(), 0);
            ::close(fd);
            return text;
        }();
        std::string answered;
        std::size_t k = 0;
        for (std::size_t start = 0, end; (end = lines.find('\n', start)) != std::string::npos; start = end + 1, ++k) {
            answered.append(lines, start, end - 1 - start);  // without its closing brace
            answered.append(",\"resposta\":\"").append(orders[k % std::size(orders)]).append("\"");
            if (k % 2 == 1) answered.append(",\"bloqueados\":\"").append(k % 4 == 1 ? "nenhum" : "P3").append("\"");
            answered.append("}\n");
        }
        const std::string name = "bench_lote_respostas_de_alunos.jsonl";
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        cli::Output out(fd);
        out.write(answered);
        out.flush();
        ::close(fd);
        return name;
    }();
    return path;
}

void answered_batch(benchmark::State& st) {
    const int null = ::open("/dev/null", O_WRONLY);
    for (auto _ : st) {
        cli::Output out(null);
        const auto status = cli::run_batch(batch_of(answered_exercises()), out);
        if (!out.flush() || status != cli::finished) st.SkipWithError("the batch of answers failed");
    }
    ::close(null);
    st.SetItemsProcessed(st.iterations() * kLines);
}

BENCHMARK_CAPTURE(batch, lote, exercises)->Name("lote/measured")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(parse_and_write, lote, exercises)->Name("lote/floor")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(batch, banqueiro, banker_exercises)->Name("lote_banqueiro/measured")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(parse_and_write, banqueiro, banker_exercises)->Name("lote_banqueiro/floor")->Unit(benchmark::kMillisecond);
// Checking a class's answers against the plain batch of the same exercises.
BENCHMARK(answered_batch)->Name("lote_respostas/measured")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(batch, respostas, exercises)->Name("lote_respostas/floor")->Unit(benchmark::kMillisecond);

}  // namespace

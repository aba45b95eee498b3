// Files and streams that must not hang deadlock-cli or lose a file: a FIFO or
// a device named as a scenario, --lote as a coprocess that waits for each
// answer, an endless line, and answers appended to their own input.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>

#include "exemplo.h"
#include "run_cli.h"
#include "temp_folder.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Long enough that only a hang passes it, even under a sanitizer on a busy machine.
constexpr auto Bastante = std::chrono::seconds(10);

// The worked example as one line of JSON Lines.
std::string sample_line() { return json::parse(read_file(Exemplo)).dump() + "\n"; }

// deadlock-cli --lote running beside the test, its standard input and output
// held by the test, so that it can wait for each answer as a program would.
class Coprocess {
public:
    // `entrada` replaces the pipe to its standard input when given.
    explicit Coprocess(const char* input = nullptr, rlim_t memory_file = RLIM_INFINITY) {
        std::signal(SIGPIPE, SIG_IGN);
        int for_it[2], of_it[2];
        if (pipe2(for_it, O_CLOEXEC) != 0 || pipe2(of_it, O_CLOEXEC) != 0) throw std::runtime_error("pipe2");
        pid_ = fork();
        if (pid_ == 0) {
            const int in = input ? open(input, O_RDONLY) : for_it[0];
            dup2(in, 0);
            dup2(of_it[1], 1);
            const rlimit limit{memory_file, memory_file};
            if (memory_file != RLIM_INFINITY && setrlimit(RLIMIT_AS, &limit) != 0) _exit(125);
            execl(DEADLOCK_CLI, DEADLOCK_CLI, "--lote", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(for_it[0]);
        close(of_it[1]);
        write_end_ = for_it[1];
        read_end_ = of_it[0];
    }
    ~Coprocess() {
        close(write_end_);
        close(read_end_);
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }

    void send(const std::string& text) { ASSERT_EQ(write(write_end_, text.data(), text.size()), ssize_t(text.size())); }

    // The next line of its output, or an empty text if none came in time.
    std::string next_line() {
        const auto deadline = std::chrono::steady_clock::now() + Bastante;
        for (;;) {
            if (const auto ending = parsed_.find('\n'); ending != std::string::npos) {
                std::string line = parsed_.substr(0, ending);
                parsed_.erase(0, ending + 1);
                return line;
            }
            const auto remaining = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            pollfd output{read_end_, POLLIN, 0};
            if (remaining.count() <= 0 || poll(&output, 1, static_cast<int>(remaining.count())) <= 0) return {};
            char piece[4096];
            const ssize_t got = read(read_end_, piece, sizeof piece);
            if (got <= 0) return {};
            parsed_.append(piece, static_cast<std::size_t>(got));
        }
    }

private:
    pid_t pid_;
    int write_end_, read_end_;
    std::string parsed_;
};

TEST_F(TempFolder, AScenarioNamedMustBeARegularFileAndIsRefusedAtOnce) {
    const fs::path queue = folder / "fila.json", zero = folder / "zero.json";
    ASSERT_EQ(mkfifo(queue.c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", zero);
    for (const fs::path& file_name : {queue, zero}) {
        for (const char* option : {"--json", "--dot"}) {
            SCOPED_TRACE(file_name.string() + " " + option);
            // timeout only guards against a hang: the refusal comes before any read.
            const CliRun run = run_cli_in_shell(R"(exec timeout 10 "$0" "$@")", {option, file_name.string()});
            EXPECT_EQ(run.status, 3);
            const std::string message_text = "\"" + file_name.string() + "\" não é um arquivo comum";
            EXPECT_EQ(run.err, "deadlock-cli: " + message_text + "\n");
            if (std::string(option) == "--json") {
                EXPECT_EQ(json::parse(run.out), json({{"erro", message_text}, {"motivo", "leitura"}}));
            }
        }
    }
    // Standard input stays a stream, as a batch's file does.
    const CliRun pipe = run_cli_in_shell(R"(cat "$1" | "$0" -)", {Exemplo});
    EXPECT_EQ(pipe.status, 0) << pipe.err;
}

TEST(Lote, AnswersEachLineBeforeWaitingForTheNext) {
    // A program that sends one line and waits for its answer, three times.
    Coprocess lote;
    const std::string lines[] = {sample_line(), "isto não é JSON\n", sample_line()};
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k + 1);
        lote.send(lines[k]);
        const std::string answer = lote.next_line();
        ASSERT_FALSE(answer.empty()) << "no answer while the input stays open";
        const json object = json::parse(answer);
        EXPECT_EQ(object.at("linha"), k + 1);
        EXPECT_EQ(object.at("status"), k == 1 ? 3 : 0);
    }
}

TEST(Lote, AnEndlessLineIsRefusedOnceItPassesTheLimit) {
#ifdef UNDER_ASAN
    const rlim_t memory_file = RLIM_INFINITY;  // AddressSanitizer cannot start under a limit
#else
    const rlim_t memory_file = 256 << 20;
#endif
    Coprocess lote("/dev/zero", memory_file);
    const std::string answer = lote.next_line();
    ASSERT_FALSE(answer.empty()) << "no answer to a line without end";
    EXPECT_EQ(json::parse(answer), json::parse(R"({"linha":1,"status":3,
        "erro":"a linha passa de 16 MiB, o máximo que um cenário pode ter","motivo":"malformado"})"));
}

TEST_F(TempFolder, InputAndOutputTheSameFileAreRefused) {
    const fs::path lote = folder / "lote.jsonl";
    std::string content;
    for (int k = 0; k < 2000; ++k) content += sample_line();
    std::ofstream(lote, std::ios::binary) << content;
    const struct {
        const char* script;
        std::string name;
    } cases[] = {
        {R"(exec timeout 10 "$0" --lote "$1" >> "$1")", "\"" + lote.string() + "\""},
        {R"(exec timeout 10 "$0" --lote < "$1" >> "$1")", "a entrada padrão"},
        {R"(exec timeout 10 "$0" --lote "$1" 1<> "$1")", "\"" + lote.string() + "\""},
    };
    for (const auto& test_case : cases) {
        SCOPED_TRACE(test_case.script);
        const CliRun run = run_cli_in_shell(test_case.script, {lote.string()});
        EXPECT_EQ(run.status, 3);
        EXPECT_EQ(run.err, "deadlock-cli: a entrada e a saída são o mesmo arquivo (" + test_case.name + ")\n");
        EXPECT_EQ(read_file(lote), content);
    }
    // Into another file the same batch is answered as usual.
    const CliRun other = run_cli_in_shell(R"(exec "$0" --lote "$1" > "$1.respostas")", {lote.string()});
    EXPECT_EQ(other.status, 0);
    EXPECT_EQ(lines_of(read_file(lote.string() + ".respostas")).size(), 2000u);
}

}  // namespace

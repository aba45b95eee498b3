#include "batch.h"

#include <sys/stat.h>

#include <cerrno>
#include <memory>
#include <string_view>
#include <utility>

#include "calculo/conferencia.h"
#include "cenario/fault_text.h"
#include "cenario/file.h"
#include "cenario/read.h"
#include "input.h"
#include "posix/descriptors.h"
#include "posix/system_error.h"

namespace cli {

namespace {

// The lines of a file descriptor, each without its line feed. A line is
// refused as too long as soon as it passes the size limit of a scenario; the
// rest of it is skipped, and the next line follows.
class Lines {
public:
    explicit Lines(int fd) : fd_(fd), regular_(is_regular_file(fd)) {}

    enum Got { Line, TooLong, End, Error };

    Got next(std::string& line) {
        line.clear();
        bool begun = false;
        for (;;) {
            if (start_ == end_ && !fill()) return error_ != 0 ? Error : begun ? Line : End;
            const std::string_view rest(chunk_ + start_, end_ - start_);
            const auto feed = rest.find('\n');
            const std::string_view part = rest.substr(0, feed);
            const bool ends = feed != std::string_view::npos;
            start_ += part.size() + (ends ? 1 : 0);
            if (skipping_) {
                skipping_ = !ends;
                continue;
            }
            begun = true;
            if (line.size() + part.size() > cenario::MaxBytes) {
                skipping_ = !ends;
                line.clear();
                return TooLong;
            }
            line += part;
            if (ends) return Line;
        }
    }

    // Whether the next line can be taken without waiting. A regular file is
    // always at hand; a pipe or a terminal may make its writer wait for the
    // answer to the line it sent.
    bool at_hand() const { return start_ != end_ || regular_ || at_end_ || posix::readable_now(fd_); }

    int error() const { return error_; }

private:
    // Reads the next chunk; false at the end or on an error.
    bool fill() {
        if (at_end_) return false;
        const ssize_t got = posix::read_some(fd_, chunk_, sizeof chunk_);
        if (got < 0) error_ = errno;
        at_end_ = got <= 0;
        start_ = 0;
        end_ = got > 0 ? static_cast<std::size_t>(got) : 0;
        return !at_end_;
    }

    static bool is_regular_file(int fd) {
        struct stat info;
        return ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    }

    int fd_;
    bool regular_;
    char chunk_[64 * 1024];
    std::size_t start_ = 0, end_ = 0;
    bool at_end_ = false;
    bool skipping_ = false;  // the rest of a line too long to keep
    int error_ = 0;
};

// The run of the line's scenario and, when the line carries a student's answer, its verdict.
Outcome answer(std::string_view line) {
    auto parsed = cenario::read_answer_line(line);
    if (const auto* fault = std::get_if<cenario::Fault>(&parsed)) return failure(*fault);
    const auto& [scenario, student] = std::get<cenario::AnswerLine>(parsed);
    // The run goes straight into the outcome: a result is too large to move twice per line.
    Outcome outcome = outcome_of(scenario);
    if (auto* result = std::get_if<calculo::Result>(&outcome); result && student)
        result->conferencia = calculo::check_answer(result->before, *student);
    if (auto* result = std::get_if<calculo::AvoidanceResult>(&outcome); result && student) {
        if (student->blocked)
            return usage_failure("\"bloqueados\" não vale para um cenário do banqueiro, que não tem bloqueados");
        result->conferencia = calculo::check_sequence(result->state, student->order);
    }
    return outcome;
}

}  // namespace

ExitStatus run_batch(const std::string& file_name, Output& out) {
    auto opened = Input::open(file_name, cenario::Expected::Stream);
    if (const auto* fault = std::get_if<cenario::Fault>(&opened)) {
        complain(fault->message);
        return malformed;
    }
    const int fd = std::get<Input>(opened).fd();
    const std::string name = input_name(file_name);
    // Answers appended to the file they are read from would be read back
    // until the disk is full.
    if (same_file_told(fd, out.fd(), name)) {
        return malformed;
    }
    ExitStatus status = finished;
    auto lines = std::make_unique<Lines>(fd);
    std::string line;
    for (long long number = 1; !out.failed(); ++number) {
        const Lines::Got got = lines->next(line);
        if (got == Lines::End) break;
        Outcome outcome = got == Lines::Line ? answer(line)
                          : got == Lines::TooLong
                              ? failure(cenario::Fault{cenario::Fault::Malformed, cenario::too_large("a linha")})
                              : failure(cenario::Fault{cenario::Fault::Unreadable,
                                                       "não foi possível ler " + name + ": " +
                                                           posix::system_error(lines->error())});
        if (const auto* failure_found = std::get_if<Failure>(&outcome); failure_found && failure_found->status == malformed) {
            status = malformed;
            complain("linha " + std::to_string(number) + ": " + failure_found->error);
        }
        append_answer(out.buffer(), outcome, BatchLine{number});
        if (got == Lines::Error) break;
        // Whoever waits for this answer before sending more gets it now; input
        // at hand fills the buffer first, as a file does. The rest of an
        // endless line may never come, so its refusal goes out at once.
        if (got == Lines::TooLong || !lines->at_hand())
            out.flush();
        else
            out.flush_if_full();
    }
    return status;
}

}  // namespace cli

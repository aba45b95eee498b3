#include "batch.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>

#include "cenario/fault_text.h"
#include "cenario/file.h"
#include "cenario/read.h"
#include "workflow.h"

namespace cli {

namespace {

// The lines of a file descriptor, each without its line feed. A line past
// the size limit of a scenario is not kept: it comes back as too long.
class Lines {
public:
    explicit Lines(int fd) : fd_(fd) {}

    enum Got { Line, TooLong, End, Error };

    Got next(std::string& line) {
        line.clear();
        bool too_long = false;
        for (;;) {
            if (start_ == end_) {
                if (at_end_) return pending_ ? finish(too_long) : End;
                const ssize_t got = ::read(fd_, chunk_, sizeof chunk_);
                if (got < 0 && errno == EINTR) continue;
                if (got < 0) {
                    error_ = errno;
                    return Error;
                }
                start_ = 0;
                end_ = static_cast<std::size_t>(got);
                at_end_ = got == 0;
                continue;
            }
            pending_ = true;
            const std::string_view rest(chunk_ + start_, end_ - start_);
            const auto feed = rest.find('\n');
            const std::string_view part = rest.substr(0, feed);
            if (!too_long && line.size() + part.size() <= cenario::MaxBytes) {
                line += part;
            } else {
                too_long = true;
                line.clear();
            }
            start_ += part.size();
            if (feed != std::string_view::npos) {
                ++start_;
                return finish(too_long);
            }
        }
    }

    int error() const { return error_; }

private:
    Got finish(bool too_long) {
        pending_ = false;
        return too_long ? TooLong : Line;
    }

    int fd_;
    char chunk_[64 * 1024];
    std::size_t start_ = 0, end_ = 0;
    bool at_end_ = false;
    bool pending_ = false;  // a line has begun and not yet been given
    int error_ = 0;
};

Outcome answer(std::string_view line) {
    auto lido = cenario::read_scenario(line);
    if (const auto* fault = std::get_if<cenario::Fault>(&lido)) return failure(*fault);
    auto resposta = run_workflow(std::get<cenario::Scenario>(lido));
    if (const auto* recusa = std::get_if<Refusal>(&resposta)) return failure(*recusa);
    return std::move(std::get<Result>(resposta));
}

}  // namespace

ExitStatus run_batch(const std::string& arquivo, const std::string& name, Output& out) {
    int fd = STDIN_FILENO;
    if (arquivo != "-") {
        fd = ::open(arquivo.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            complain("não foi possível abrir " + name + ": " + cenario::system_error(errno));
            return malformed;
        }
    }
    ExitStatus status = finished;
    auto lines = std::make_unique<Lines>(fd);
    std::string line;
    for (long long numero = 1; !out.failed(); ++numero) {
        const Lines::Got got = lines->next(line);
        if (got == Lines::End) break;
        Outcome outcome = got == Lines::Line ? answer(line)
                          : got == Lines::TooLong
                              ? failure(cenario::Fault{cenario::Fault::Malformed, cenario::too_large("a linha")})
                              : failure(cenario::Fault{cenario::Fault::Unreadable,
                                                       "não foi possível ler " + name + ": " +
                                                           cenario::system_error(lines->error())});
        if (const auto* falha = std::get_if<Failure>(&outcome); falha && falha->status == malformed) {
            status = malformed;
            complain("linha " + std::to_string(numero) + ": " + falha->erro);
        }
        append_answer(out.buffer(), outcome, BatchLine{numero});
        out.flush_if_full();
        if (got == Lines::Error) break;
    }
    if (fd != STDIN_FILENO) ::close(fd);
    return status;
}

}  // namespace cli

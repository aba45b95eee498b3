#include "output.h"

#include <unistd.h>

#include <cerrno>

namespace cli {

bool Output::flush() {
    std::string_view rest = buffer_;
    while (error_ == 0 && !rest.empty()) {
        const ssize_t put = ::write(fd_, rest.data(), rest.size());
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) error_ = put < 0 ? errno : EIO;
        else rest.remove_prefix(static_cast<std::size_t>(put));
    }
    buffer_.clear();
    return error_ == 0;
}

void complain(std::string_view line) {
    std::string text = "deadlock-cli: ";
    text.append(line).append("\n");
    // Standard error is where failures are told; nothing is left to tell its own.
    std::string_view rest = text;
    while (!rest.empty()) {
        const ssize_t put = ::write(STDERR_FILENO, rest.data(), rest.size());
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) return;
        rest.remove_prefix(static_cast<std::size_t>(put));
    }
}

}  // namespace cli

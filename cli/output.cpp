#include "output.h"

#include <unistd.h>

#include "posix/descriptors.h"

namespace cli {

bool Output::flush() {
    if (error_ == 0) error_ = posix::write_all(fd_, buffer_);
    buffer_.clear();
    return error_ == 0;
}

void complain(std::string_view line) {
    std::string text = "deadlock-cli: ";
    text.append(line).append("\n");
    // Standard error is where failures are told; nothing is left to tell its own.
    (void)posix::write_all(STDERR_FILENO, text);
}

}  // namespace cli

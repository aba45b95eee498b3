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

bool same_file_told(int input, int output, const std::string& name) {
    if (!posix::same_regular_file(input, output)) return false;
    complain("a entrada e a saída são o mesmo arquivo (" + name + ")");
    return true;
}

}  // namespace cli

#pragma once
// Standard output and standard error, with every write checked.

#include <string>
#include <string_view>

namespace cli {

// Output to a file descriptor through a buffer. The first failure is kept
// and every later write dropped, so that callers check once, at the end or
// when they want to stop early.
class Output {
public:
    explicit Output(int fd) : fd_(fd) {}
    Output(const Output&) = delete;
    Output& operator=(const Output&) = delete;

    // The buffer that the next flush writes; append to it freely.
    std::string& buffer() { return buffer_; }
    void write(std::string_view text) { buffer_ += text; }

    // Writes out the buffer when it has grown past a few pages.
    void flush_if_full() {
        if (buffer_.size() >= 64 * 1024) flush();
    }
    // Writes out the buffer; false once anything was lost.
    bool flush();

    bool failed() const { return error_ != 0; }
    int error() const { return error_; }  // the errno of the failure
    int fd() const { return fd_; }

private:
    int fd_;
    int error_ = 0;
    std::string buffer_;
};

// One line on standard error, "deadlock-cli: " and the text.
void complain(std::string_view line);

// Whether the input (`name` as messages say it) and the output are open on
// one regular file, which is then said on standard error: what is written
// would replace what is read, or grow it while it is read.
bool same_file_told(int input, int output, const std::string& name);

}  // namespace cli

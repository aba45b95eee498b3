#pragma once
// The lines of a file descriptor, read a chunk at a time.

#include <cstddef>
#include <string>

namespace cli {

// The lines of a file descriptor, each without its line feed. A line is
// refused as too long as soon as it passes the size limit of a scenario; the
// rest of it is skipped, and the next line follows.
class Lines {
public:
    explicit Lines(int fd);

    enum Got { Line, TooLong, End, Error };

    Got next(std::string& line);

    // Whether the next line can be taken without waiting. A regular file is
    // always at hand; a pipe or a terminal may make its writer wait for the
    // answer to the line it sent.
    bool at_hand() const;

    int error() const { return error_; }

private:
    // Reads the next chunk; false at the end or on an error.
    bool fill();

    int fd_;
    bool regular_;
    char chunk_[64 * 1024];
    std::size_t start_ = 0, end_ = 0;
    bool at_end_ = false;
    bool skipping_ = false;  // the rest of a line too long to keep
    int error_ = 0;
};

}  // namespace cli

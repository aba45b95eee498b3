/*
 * Cuts a descriptor's bytes into lines. next takes from the chunk between start_ and end_ and
 * calls fill when that is used up, so a line may be joined from several chunks. An end or an error
 * sticks: fill reads no further, and next repeats the result.
 */
#include "lines.h"

#include <sys/stat.h>

#include <cerrno>
#include <string_view>

#include "cenario/scenario.h"
#include "posix/descriptors.h"

namespace cli {

namespace {

bool is_regular_file(int fd) {
    struct stat info;
    return ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace

Lines::Lines(int fd) : fd_(fd), regular_(is_regular_file(fd)) {}

Lines::Got Lines::next(std::string& line) {
    line.clear();
    bool begun = false;
    for (;;) {
        // Last bytes without a line feed still count as a Line, unless the read failed.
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
            // Set only while the line's feed is still to come; otherwise the next call would drop
            // a whole good line.
            skipping_ = !ends;
            line.clear();
            return TooLong;
        }
        line += part;
        if (ends) return Line;
    }
}

bool Lines::at_hand() const { return start_ != end_ || regular_ || at_end_ || posix::readable_now(fd_); }

bool Lines::fill() {
    if (at_end_) return false;
    const ssize_t got = posix::read_some(fd_, chunk_, sizeof chunk_);
    if (got < 0) error_ = errno;
    at_end_ = got <= 0;
    start_ = 0;
    end_ = got > 0 ? static_cast<std::size_t>(got) : 0;
    return !at_end_;
}

}  // namespace cli

/*
 * Writes buffered text straight to a temporary file's descriptor and reads it back from the start;
 * the first errno stays in error_ and stops the later reads and writes.
 */
#include "spool.h"

#include <unistd.h>

#include <cerrno>

#include "posix/descriptors.h"

namespace cli {

Spool::Spool() : file_(std::tmpfile()), error_(file_ ? 0 : errno) {}

Spool::~Spool() {
    if (file_) std::fclose(file_);
}

int Spool::rewound() {
    flush();
    // Moves the offset that writes use too: text spooled before the file is read to its end would
    // overwrite it.
    if (error_ == 0 && ::lseek(::fileno(file_), 0, SEEK_SET) != 0) error_ = errno;
    return error_ == 0 ? ::fileno(file_) : -1;
}

bool Spool::copy_to(Output& out) {
    const int fd = rewound();
    char chunk[64 * 1024];
    // After a failure fd is -1, and error_ keeps it from being read.
    for (ssize_t got; error_ == 0 && (got = posix::read_some(fd, chunk, sizeof chunk)) != 0;) {
        if (got < 0) {
            error_ = errno;
            break;
        }
        out.buffer().append(chunk, static_cast<std::size_t>(got));
        out.flush_if_full();
    }
    // Speaks for the spool alone; a failed write is kept in `out`.
    return error_ == 0;
}

void Spool::flush() {
    if (error_ == 0) error_ = posix::write_all(::fileno(file_), buffer_);
    // Dropped after a failure too, so that memory stays flat.
    buffer_.clear();
}

}  // namespace cli

#include "descriptors.h"

#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace posix {

ssize_t read_some(int fd, char* data, std::size_t size) {
    for (;;) {
        const ssize_t got = ::read(fd, data, size);
        if (got >= 0 || errno != EINTR) return got;
    }
}

int write_all(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t put = ::write(fd, text.data(), text.size());
        if (put < 0 && errno == EINTR) continue;
        if (put < 0) return errno;
        if (put == 0) return EIO;
        text.remove_prefix(static_cast<std::size_t>(put));
    }
    return 0;
}

bool readable_now(int fd) {
    pollfd input{fd, POLLIN, 0};
    int ready;
    while ((ready = ::poll(&input, 1, 0)) < 0 && errno == EINTR) {
    }
    return ready != 0;  // an error too: the read will tell it
}

bool same_regular_file(int a, int b) {
    // One descriptor is no pair: with standard output closed, the input
    // itself may be given its number.
    struct stat sa, sb;
    return a != b && ::fstat(a, &sa) == 0 && ::fstat(b, &sb) == 0 && S_ISREG(sa.st_mode) && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

}  // namespace posix

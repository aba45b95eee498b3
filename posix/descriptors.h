#pragma once
// Reading and writing file descriptors: the one place that retries a call a
// signal interrupted and carries on after a short write.

#include <sys/types.h>

#include <cstddef>
#include <string_view>

namespace posix {

// Reads what the descriptor gives, up to `size` bytes: the count, 0 at the
// end, or -1 with errno set.
ssize_t read_some(int fd, char* data, std::size_t size);

// Writes the whole text: 0, or the errno of the failure.
int write_all(int fd, std::string_view text);

// Whether a read would return at once (with data, the end or an error)
// rather than wait for a writer.
bool readable_now(int fd);

// Whether two different descriptors are open on one and the same regular file.
bool same_regular_file(int a, int b);

}  // namespace posix

#pragma once
// What an errno value means, in Portuguese like every message a user reads.

#include <string>

namespace posix {

// "arquivo ou pasta inexistente" for ENOENT, and so on; the system's own
// words, with the number, for a value not translated.
std::string system_error(int error);

}  // namespace posix

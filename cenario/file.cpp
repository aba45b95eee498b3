/*
 * Opens and reads input under a size limit, giving either the value or a Fault worded for the
 * user. load_scenario chains the steps and returns the first Fault it meets. A descriptor from
 * open_input belongs to the caller; read_all leaves it open whether it succeeds or fails.
 */
#include "file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include "fault_text.h"
#include "posix/descriptors.h"
#include "posix/system_error.h"
#include "read.h"

namespace cenario {

namespace {

Fault fault(Fault::Kind kind, const std::string& what, const std::string& name, int error) {
    return {kind, what + " " + name + ": " + posix::system_error(error)};
}

}  // namespace

std::variant<std::string, Fault> read_all(int fd, const std::string& name, std::string_view holding) {
    std::string text;
    std::size_t size = 0;
    // One byte past the limit is enough to know that it is passed.
    while (size <= MaxBytes) {
        // Starts at 64 KiB and then grows with what was read, so full reads bring size to 64, 128,
        // then 256 KiB. The cap lets size reach MaxBytes + 1 and no further; the loop condition
        // keeps it at 1 or more, so no read asks for 0 bytes and looks like the end.
        const std::size_t chunk = std::min<std::size_t>(std::max<std::size_t>(size, 64 * 1024), MaxBytes + 1 - size);
        text.resize(size + chunk);
        const ssize_t got = posix::read_some(fd, text.data() + size, chunk);
        if (got < 0) return fault(Fault::Unreadable, "não foi possível ler", name, errno);
        if (got == 0) break;
        size += static_cast<std::size_t>(got);
    }
    if (size > MaxBytes)
        return Fault{Fault::Malformed, too_large(name, holding)};
    text.resize(size);
    return text;
}

std::variant<int, Fault> open_input(const std::string& path, Expected expected) {
    const std::string name = in_quotes(path);
    const int flags = O_RDONLY | O_CLOEXEC | (expected == Expected::RegularFile ? O_NONBLOCK : 0);
    const int fd = ::open(path.c_str(), flags);
    if (fd < 0) return fault(Fault::Unreadable, "não foi possível abrir", name, errno);
    if (expected == Expected::Stream) return fd;
    // A regular file never waits, so O_NONBLOCK changes nothing for its reads.
    struct stat info;
    // errno is saved here because close may overwrite it before the fault is worded.
    const int error = ::fstat(fd, &info) == 0 ? 0 : errno;
    if (error == 0 && S_ISREG(info.st_mode)) return fd;
    ::close(fd);
    if (error != 0) return fault(Fault::Unreadable, "não foi possível ler", name, error);
    // Opening a directory read-only succeeds, so its error is supplied here by hand.
    if (S_ISDIR(info.st_mode)) return fault(Fault::Unreadable, "não foi possível ler", name, EISDIR);
    return Fault{Fault::Unreadable, name + " não é um arquivo comum"};
}

std::variant<Scenario, Fault> load_scenario(const std::string& path) {
    auto opened = open_input(path, Expected::RegularFile);
    if (auto* failed = std::get_if<Fault>(&opened)) return std::move(*failed);
    const int fd = std::get<int>(opened);
    auto text = read_all(fd, in_quotes(path));
    ::close(fd);
    if (auto* failed = std::get_if<Fault>(&text)) return std::move(*failed);
    return read_scenario(std::get<std::string>(text));
}

}  // namespace cenario

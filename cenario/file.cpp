#include "file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "read.h"
#include "write.h"

namespace cenario {

namespace {

Fault fault(Fault::Kind kind, const std::string& what, const std::string& name, int error) {
    return {kind, what + " " + name + ": " + std::strerror(error)};
}

// Writes all of `text`, through interruptions; false with errno set on failure.
bool write_all(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t put = ::write(fd, text.data(), text.size());
        if (put < 0 && errno == EINTR) continue;
        if (put < 0) return false;
        text.remove_prefix(static_cast<std::size_t>(put));
    }
    return true;
}

}  // namespace

std::variant<std::string, Fault> read_all(int fd, const std::string& name) {
    std::string text;
    std::size_t size = 0;
    // One byte past the limit is enough to know that it is passed.
    while (size <= MaxBytes) {
        const std::size_t chunk = std::min<std::size_t>(std::max<std::size_t>(size, 64 * 1024), MaxBytes + 1 - size);
        text.resize(size + chunk);
        const ssize_t got = ::read(fd, text.data() + size, chunk);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return fault(Fault::Unreadable, "cannot read", name, errno);
        if (got == 0) break;
        size += static_cast<std::size_t>(got);
    }
    if (size > MaxBytes)
        return Fault{Fault::Malformed, name + " is larger than 16 MiB, the most a scenario may take"};
    text.resize(size);
    return text;
}

std::variant<Scenario, Fault> load_scenario(const std::string& path) {
    const std::string name = in_quotes(path);
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return fault(Fault::Unreadable, "cannot open", name, errno);
    auto text = read_all(fd, name);
    ::close(fd);
    if (auto* failed = std::get_if<Fault>(&text)) return std::move(*failed);
    return read_scenario(std::get<std::string>(text));
}

std::optional<Fault> save_text(const std::string& path, std::string_view text) {
    const std::string name = in_quotes(path);

    // A new name beside the target, so that the rename stays on its file system.
    std::string temporary;
    int fd = -1;
    for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
        temporary = path + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(attempt);
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) return fault(Fault::Unwritable, "cannot write", name, errno);

    // A file that is replaced keeps its permissions.
    struct stat existing;
    bool written = (::stat(path.c_str(), &existing) != 0 || !S_ISREG(existing.st_mode) ||
                    ::fchmod(fd, existing.st_mode & 07777) == 0) &&
                   write_all(fd, text) && ::fsync(fd) == 0;
    int error = errno;
    if (::close(fd) != 0 && written) {
        written = false;
        error = errno;
    }
    if (written && ::rename(temporary.c_str(), path.c_str()) != 0) {
        written = false;
        error = errno;
    }
    if (written) return std::nullopt;
    ::unlink(temporary.c_str());
    return fault(Fault::Unwritable, "cannot write", name, error);
}

std::optional<Fault> save_scenario(const std::string& path, const Scenario& cenario) {
    return save_text(path, write_scenario(cenario));
}

}  // namespace cenario

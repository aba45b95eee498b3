#include "save_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string_view>

#include <QFile>
#include <QFileInfo>

#include "cenario/json_string.h"
#include "posix/descriptors.h"
#include "posix/system_error.h"

namespace janela {

namespace {

QString quoted(const QString& path) { return QString::fromStdString(cenario::in_quotes(path.toStdString())); }

QString reason(int error) { return QString::fromStdString(posix::system_error(error)); }

// An open descriptor, closed when the save ends however it ends.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0; }
    // Closes it now: 0, or the errno of a failure (some file systems only
    // tell a failed write then).
    int close() {
        const int result = ::close(fd_);
        fd_ = -1;
        return result == 0 ? 0 : errno;
    }

private:
    int fd_;
};

// The file that a name leads to through its symbolic links, or an empty
// text when the links go round.
QString final_target(const QString& file_name) {
    QFileInfo info(file_name);
    for (int step = 0; step < 40 && info.isSymLink(); ++step) info.setFile(info.symLinkTarget());
    return info.isSymLink() ? QString() : info.absoluteFilePath();
}

// The folder's own path, through the links on the way, or an empty text and
// the error.
QByteArray real_path(const QString& folder, int& error) {
    char* path = ::realpath(QFile::encodeName(folder).constData(), nullptr);
    if (!path) {
        error = errno;
        return {};
    }
    QByteArray result(path);
    std::free(path);
    return result;
}

// The descriptor of a new empty file under a name of its own in the folder,
// or -1 and errno set. A short name, so that it fits beside the longest
// target name.
int new_temporary(int folder, mode_t mode, QByteArray& name) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = QString(".deadlock-%1-%2").arg(::getpid()).arg(attempt).toLatin1();
        const int fd = ::openat(folder, name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

// Whether the path no longer leads to the open folder.
bool moved_away(const QByteArray& path, int folder) {
    struct stat there, held;
    return ::stat(path.constData(), &there) != 0 || ::fstat(folder, &held) != 0 || there.st_dev != held.st_dev ||
           there.st_ino != held.st_ino;
}

}  // namespace

QString save_file(const QString& file_name, const QByteArray& bytes) {
    if (file_name.isEmpty()) return "o nome do arquivo está vazio";
    const QString name = quoted(file_name);
    const QString target = final_target(file_name);
    if (target.isEmpty()) return name + ": " + reason(ELOOP);
    const QString folder_name = QFileInfo(target).absolutePath();
    const auto folder_failure = [&](int error) {
        return "não é possível escrever na pasta " + quoted(folder_name) + ": " + reason(error);
    };

    // Everything from here on is done in the folder as opened now, so that a
    // temporary file that a folder moved meanwhile takes with it is still
    // found to be removed.
    int error = 0;
    const QByteArray folder_path = real_path(folder_name, error);
    if (folder_path.isEmpty()) return folder_failure(error);
    const Descriptor folder(::open(folder_path.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!folder) return folder_failure(errno);
    if (::faccessat(folder.get(), ".", W_OK | X_OK, AT_EACCESS) != 0) return folder_failure(errno);

    const QByteArray base = QFile::encodeName(QFileInfo(target).fileName());
    struct stat old;
    const bool exists = ::fstatat(folder.get(), base.constData(), &old, AT_SYMLINK_NOFOLLOW) == 0;
    if (exists && !S_ISREG(old.st_mode)) return name + " não é um arquivo comum";
    if (exists && old.st_nlink > 1)
        return name + " tem outros nomes (ligações físicas), que ficariam com o conteúdo antigo";
    if (exists && ::faccessat(folder.get(), base.constData(), W_OK, AT_EACCESS) != 0) return name + ": " + reason(errno);

    // A new file is made as any other; one that replaces an old file is the
    // user's alone until it has the old one's owner, group and mode.
    QByteArray temporary;
    Descriptor fresh(new_temporary(folder.get(), exists ? 0600 : 0666, temporary));
    if (!fresh) return name + ": " + reason(errno);
    const auto remove_temporary = [&] { ::unlinkat(folder.get(), temporary.constData(), 0); };
    const auto give_up = [&](const QString& why) {
        remove_temporary();
        return name + ": " + why;
    };
    if (exists && (::fchown(fresh.get(), old.st_uid, old.st_gid) != 0 || ::fchmod(fresh.get(), old.st_mode & 07777) != 0))
        return give_up("não é possível manter o dono, o grupo e as permissões do arquivo (" + reason(errno) + ")");
    if (const int failed = posix::write_all(fresh.get(), std::string_view(bytes.constData(), bytes.size())))
        return give_up(reason(failed));
    if (::fsync(fresh.get()) != 0) return give_up(reason(errno));
    if (const int failed = fresh.close()) return give_up(reason(failed));

    // Renamed to the name the user gave, which fails when the folder is no
    // longer there: the new file is not left in the folder wherever it went.
    const QByteArray destination = folder_path + '/' + base;
    if (::renameat(folder.get(), temporary.constData(), AT_FDCWD, destination.constData()) != 0) {
        error = errno;
        if (!moved_away(folder_path, folder.get())) return give_up(reason(error));
        remove_temporary();
        return "a pasta " + quoted(folder_name) + " foi movida ou removida durante a gravação";
    }
    // The new name itself lasts only once the folder is on the disk (a file
    // system that keeps no folder to sync says EINVAL: nothing more to do).
    if (::fsync(folder.get()) != 0 && errno != EINVAL) return name + ": " + reason(errno);
    return {};
}

}  // namespace janela

#include "save_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "cenario/json_string.h"
#include "posix/system_error.h"
#include "cenario/file.h"

namespace janela {

namespace {

QString quoted(const QString& path) { return QString::fromStdString(cenario::in_quotes(path.toStdString())); }

QString reason(int error) { return QString::fromStdString(posix::system_error(error)); }

// The file that a name leads to through its symbolic links (as QSaveFile
// follows them), or an empty text when the links go round.
QString final_target(const QString& file_name) {
    QFileInfo info(file_name);
    for (int step = 0; step < 40 && info.isSymLink(); ++step) info.setFile(info.symLinkTarget());
    return info.isSymLink() ? QString() : info.absoluteFilePath();
}

// QSaveFile's temporary file takes the target's name and 7 characters more
// (".XXXXXX"), which a name near the longest the folder allows has no room for.
bool leaves_room_for_the_temporary(const QString& target) {
    long maximum = ::pathconf(QFile::encodeName(QFileInfo(target).absolutePath()).constData(), _PC_NAME_MAX);
    if (maximum < 0) maximum = NAME_MAX;
    return QFile::encodeName(QFileInfo(target).fileName()).size() + 7 <= maximum;
}

// A new empty file with a short name in the folder, or an empty text and
// the error.
QString short_name_in(const QString& folder, int& error) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString name = QString("%1/.deadlock-%2-%3").arg(folder).arg(::getpid()).arg(attempt);
        const int fd = ::open(QFile::encodeName(name).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            ::close(fd);
            return name;
        }
        if (errno != EEXIST) break;
    }
    error = errno;
    return {};
}

// 0 when the process may use the path so, else the error.
int access_error(const QString& path, int mode) {
    return ::faccessat(AT_FDCWD, QFile::encodeName(path).constData(), mode, AT_EACCESS) == 0 ? 0 : errno;
}

// 0 when the process may make files in the folder, else the error.
int folder_error(const QString& folder) {
    struct stat info;
    if (::stat(QFile::encodeName(folder).constData(), &info) != 0) return errno;
    return S_ISDIR(info.st_mode) ? access_error(folder, W_OK | X_OK) : ENOTDIR;
}

// Writes all the bytes. QFile stops short at the first failed call without
// saying why; the call for the rest fails and says it.
bool write_whole(QSaveFile& file, const QByteArray& bytes) {
    for (qint64 put = 0; put < bytes.size();) {
        const qint64 n = file.write(bytes.constData() + put, bytes.size() - put);
        if (n <= 0) return false;
        put += n;
    }
    return true;
}

}  // namespace

QString save_file(const QString& file_name, const QByteArray& bytes) {
    if (file_name.isEmpty()) return "o nome do arquivo está vazio";
    const QString name = quoted(file_name);
    const QString target = final_target(file_name);
    if (target.isEmpty()) return name + ": " + reason(ELOOP);
    const QString folder = QFileInfo(target).absolutePath();

    struct stat old;
    const bool exists_flag = ::stat(QFile::encodeName(target).constData(), &old) == 0;
    if (exists_flag && !S_ISREG(old.st_mode)) return name + " não é um arquivo comum";
    if (exists_flag && old.st_nlink > 1)
        return name + " tem outros nomes (ligações físicas), que ficariam com o conteúdo antigo";
    if (const int error = folder_error(folder))
        return "não é possível escrever na pasta " + quoted(folder) + ": " + reason(error);
    if (const int error = exists_flag ? access_error(target, W_OK) : 0) return name + ": " + reason(error);

    // A name too long for QSaveFile's temporary is saved under a short name
    // in the same folder, which is then renamed over the target.
    const bool by_short_name = !leaves_room_for_the_temporary(target);
    int error = 0;
    const QString written_text = by_short_name ? short_name_in(folder, error) : target;
    if (written_text.isEmpty()) return name + ": " + reason(error);
    // Qt says why a call failed in English; the failed call's errno, where
    // it left one, says it in the window's language.
    const auto why_not = [](const QSaveFile& file) {
        return errno != 0 ? reason(errno) : file.errorString();
    };
    const auto give_up = [&](const QString& why) {
        if (by_short_name) ::unlink(QFile::encodeName(written_text).constData());
        return name + ": " + why;
    };

    // Unbuffered, so that every write is checked here: on Qt 6.4 commit()
    // misses a failure of the buffer's last write (a full disk) and renames
    // a cut file over the old one.
    QSaveFile fresh(written_text);
    errno = 0;
    if (!fresh.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return give_up(why_not(fresh));
    // QSaveFile gives the new file the old one's permission bits only; the
    // owner, the group and the set-id bits are the old file's too, or the
    // file is left alone.
    if (exists_flag && (::fchown(fresh.handle(), old.st_uid, old.st_gid) != 0 ||
                   ::fchmod(fresh.handle(), old.st_mode & 07777) != 0)) {
        error = errno;
        const QString why = "não é possível manter o dono, o grupo e as permissões do arquivo (" + reason(error) + ")";
        fresh.cancelWriting();
        return give_up(why);
    }
    errno = 0;
    if (!write_whole(fresh, bytes) || !fresh.commit()) return give_up(why_not(fresh));
    if (by_short_name && ::rename(QFile::encodeName(written_text).constData(), QFile::encodeName(target).constData()) != 0) {
        error = errno;
        return give_up(reason(error));
    }
    return {};
}

}  // namespace janela

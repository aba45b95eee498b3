/*
 * Keeps two remembered folders in the settings, one for opening and one for saving, and checks
 * each again when it is read, since it may have been deleted or locked meanwhile. A stored folder
 * that fails its check is passed over for the next fallback, ending at the home folder.
 */
#include "pastas.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace janela {

namespace {

constexpr const char* FolderKey = "pasta";
constexpr const char* SaveFolderKey = "pastaSalvar";

bool can_write_into(const QString& folder) {
    const QFileInfo info(folder);
    return !folder.isEmpty() && info.isDir() && info.isWritable();
}

}  // namespace

QString start_folder() {
    const QString last_one = QSettings(Organizacao, Aplicacao).value(FolderKey).toString();
    if (!last_one.isEmpty() && QFileInfo(last_one).isDir()) return last_one;
    // A program in /usr/bin looks in /usr/share/deadlock/exemplos, once cleanPath has folded the
    // "..".
    const QString together = QCoreApplication::applicationDirPath() + "/../share/deadlock/exemplos";
    if (QFileInfo(together).isDir()) return QDir::cleanPath(together);
    const QString installed_one =
        QStandardPaths::locate(QStandardPaths::GenericDataLocation, "deadlock/exemplos", QStandardPaths::LocateDirectory);
    return installed_one.isEmpty() ? QDir::homePath() : installed_one;
}

void remember_folder(const QString& file_name) {
    QSettings(Organizacao, Aplicacao).setValue(FolderKey, QFileInfo(file_name).absolutePath());
}

QString save_folder() {
    const QString last = QSettings(Organizacao, Aplicacao).value(SaveFolderKey).toString();
    if (can_write_into(last)) return last;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return can_write_into(documents) ? documents : QDir::homePath();
}

void remember_save_folder(const QString& file) {
    const QString folder = QFileInfo(file).absolutePath();
    // A read-only folder leaves the earlier choice stored, so a file opened from one does not move
    // the saves.
    if (can_write_into(folder)) QSettings(Organizacao, Aplicacao).setValue(SaveFolderKey, folder);
}

}  // namespace janela

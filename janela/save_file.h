#pragma once
// Saving a file from the window: the bytes go to a temporary file beside the
// target, are synced and renamed over it, so that a failed save leaves the
// old file as it was and nothing else behind, even in a folder moved while
// the file was written.

#include <QByteArray>
#include <QString>

namespace janela {

// Writes `bytes` to `file_name`; empty on success, else why not, in one line.
// A symbolic link is saved through to its target, which keeps its owner,
// group and mode. A file with other names (hard links) is refused rather
// than split from them, and so is one whose owner could not be kept.
QString save_file(const QString& file_name, const QByteArray& bytes);

}  // namespace janela

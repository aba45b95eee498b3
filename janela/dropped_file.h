#pragma once
// A scenario file dragged onto a window.

#include <QString>

class QMimeData;

namespace janela {

// The one local scenario file (.json) a drag carries, or an empty text.
QString dropped_file(const QMimeData* data);

}  // namespace janela

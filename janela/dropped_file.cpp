/*
 * Turns a drag into a path only when its sole URL is local.
 */
#include "dropped_file.h"

#include <QMimeData>
#include <QUrl>

namespace janela {

QString dropped_file(const QMimeData* data) {
    if (!data || !data->hasUrls() || data->urls().size() != 1) return {};
    const QUrl url = data->urls().front();
    // The ending's case is ignored: CASO.JSON passes too.
    if (!url.isLocalFile() || !url.toLocalFile().endsWith(".json", Qt::CaseInsensitive)) return {};
    return url.toLocalFile();
}

}  // namespace janela

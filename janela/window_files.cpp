/*
 * Joins the window's file actions to message boxes and drag events: a failed save is shown to the
 * user, and drags and drops are both judged by dropped_file, so they pass the same test.
 */
#include "window_files.h"

#include <QByteArray>
#include <QDropEvent>

#include "dropped_file.h"
#include "readable_text.h"
#include "save_file.h"
#include "toolkit/msgbox.h"

namespace janela {

bool save_or_say(QWidget* window, const QString& file_name, const QByteArray& bytes, const QString& what) {
    const QString failure = save_file(file_name, bytes);
    // save_file answers with the reason, so an empty text means success.
    if (failure.isEmpty()) return true;
    toolkit::MsgBox(fit_for_message("Não foi possível salvar " + what + ":\n" + failure, window));
    return false;
}

void accept_scenario_drag(QDragMoveEvent* event) {
    if (dropped_file(event->mimeData()).isEmpty()) return event->ignore();
    event->acceptProposedAction();
}

QString take_dropped_file(QDropEvent* event) {
    const QString file_name = dropped_file(event->mimeData());
    if (!file_name.isEmpty()) event->acceptProposedAction();
    return file_name;
}

}  // namespace janela

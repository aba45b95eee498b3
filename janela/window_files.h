#pragma once
// What the calculator's window and the banker's do alike with files: the
// dialogs' filters, the actions of their menus, saving with a message when
// the save fails, and taking a dragged scenario file.

#include <QAction>
#include <QKeySequence>
#include <QString>
#include <QWidget>

class QByteArray;
class QDragMoveEvent;
class QDropEvent;

namespace janela {

inline constexpr const char* ScenarioFilter = "Cenários (*.json)";
inline constexpr const char* TextFilter = "Texto (*.txt)";

// A menu action of the window, named for the tests and the help.
template <class Handler>
QAction* window_action(QWidget* window, const char* name, const QString& label, QKeySequence key, Handler handler) {
    auto* a = new QAction(label, window);
    a->setObjectName(name);
    a->setShortcut(key);
    QObject::connect(a, &QAction::triggered, window, handler);
    return a;
}

// Saves the bytes through the window's one save; when that fails, says
// "Não foi possível salvar WHAT:" and why in a message box, and returns false.
bool save_or_say(QWidget* window, const QString& file_name, const QByteArray& bytes, const QString& what);

// Accepts the drag where it carries one scenario file, else ignores it.
void accept_scenario_drag(QDragMoveEvent* event);

// The scenario file of a drop, which is then taken; an empty text when the drop carries none.
QString take_dropped_file(QDropEvent* event);

}  // namespace janela

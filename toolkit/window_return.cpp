#include "window_return.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace toolkit {

namespace {

bool is_own_window(const QWidget* w) {
    if (!w->isWindow()) return false;
    const Qt::WindowType kind = w->windowType();
    return kind == Qt::Window || kind == Qt::Dialog || kind == Qt::Sheet;
}

// The window a closed one stood over: its parent's, or else the program's
// other visible window that was there first.
QWidget* window_under(const QWidget* closed) {
    if (QWidget* parent_widget = closed->parentWidget()) return parent_widget->window();
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != closed && w->isVisible() && is_own_window(w)) return w;
    return nullptr;
}

class WindowReturn : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Hide && watched->isWidgetType()) {
            const auto* closed = static_cast<QWidget*>(watched);
            if (is_own_window(closed)) {
                // Once the dialog is gone, unless another window of ours
                // came up meanwhile (the next box of a handler).
                QPointer<QWidget> go_back = window_under(closed);
                QTimer::singleShot(0, this, [go_back] {
                    const QWidget* active = QApplication::activeWindow();
                    if (!go_back || !go_back->isVisible() || (active && active->isVisible())) return;
                    // Asked of the window manager first. Where the window has
                    // the X focus already, but Qt took its arrival while the
                    // dialog still stood, the manager does nothing and Qt
                    // waits for an arrival that never comes: Qt is told.
                    go_back->activateWindow();
                    QApplication::setActiveWindow(go_back);
                });
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

void return_to_the_window_after_dialogs() {
    static const bool installed = [] {
        qApp->installEventFilter(new WindowReturn(qApp));
        return true;
    }();
    (void)installed;
}

}  // namespace toolkit

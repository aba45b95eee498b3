/*
 * An event filter on the application turns a Shift+F10 press into a keyboard context-menu event
 * for the control that has the keys. The press is swallowed once that event is sent, whether or
 * not a menu opens; other keys go on unchanged. The first call needs an existing QApplication,
 * which owns the filter.
 */
#include "context_menu_key.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QWidget>

namespace toolkit {

namespace {

class ContextMenuKey : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return QObject::eventFilter(watched, event);
        const auto* key = static_cast<QKeyEvent*>(event);
        // The keypad flag is ignored, but Ctrl+Shift+F10 does not match.
        if (key->key() != Qt::Key_F10 || (key->modifiers() & ~Qt::KeypadModifier) != Qt::ShiftModifier)
            return false;
        // The control Qt gives the Menu key's event to, at the same place:
        // the text cursor or the current line, else the control's middle.
        QWidget* control_widget = QWidget::keyboardGrabber();
        if (!control_widget) control_widget = QApplication::activePopupWidget();
        // A grabber or popup may keep its focus in a child, which is then the target.
        if (control_widget && control_widget->focusWidget()) control_widget = control_widget->focusWidget();
        if (!control_widget) control_widget = QApplication::focusWidget();
        if (!control_widget) control_widget = static_cast<QWidget*>(watched);
        if (!control_widget || !control_widget->isEnabled()) return false;
        const QPoint place = control_widget->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
        QContextMenuEvent menu(QContextMenuEvent::Keyboard, place, control_widget->mapToGlobal(place), key->modifiers());
        QApplication::sendEvent(control_widget, &menu);
        return true;
    }
};

}  // namespace

void open_context_menu_on_shift_f10() {
    // Initialised on the first call only, so a later call adds no second filter.
    static const bool installed = [] {
        qApp->installEventFilter(new ContextMenuKey(qApp));
        return true;
    }();
    (void)installed;
}

}  // namespace toolkit

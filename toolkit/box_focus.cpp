#include "box_focus.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>

namespace toolkit {

namespace {

class BoxFocus : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Orca 43 takes the caret Tab shows in an empty box for the focus and mutes the box: no caret then.
        if (event->type() == QEvent::FocusIn)
            if (auto* box = qobject_cast<QLineEdit*>(watched); box && box->text().isEmpty()) {
                const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
                if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason) {
                    QFocusEvent quiet(QEvent::FocusIn, Qt::OtherFocusReason);
                    QCoreApplication::sendEvent(box, &quiet);
                    return true;
                }
            }
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

void name_empty_boxes_as_they_take_the_focus() {
    static const bool installed = [] {
        qApp->installEventFilter(new BoxFocus(qApp));
        return true;
    }();
    (void)installed;
}

}  // namespace toolkit

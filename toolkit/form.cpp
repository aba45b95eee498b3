#include "form.h"

#include <QCloseEvent>
#include <QTimer>
#include <QWindow>

#include "end.h"

namespace toolkit {

Form::Form(QWidget* parent) : QWidget(parent) {}

void Form::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Form_Activate waits until the window is on screen, which is later
    // than its first show.
    if (!ativado_ && windowHandle()) windowHandle()->installEventFilter(this);
}

bool Form::eventFilter(QObject* watched, QEvent* event) {
    if (!ativado_ && watched == windowHandle() && event->type() == QEvent::Expose && windowHandle()->isExposed()) {
        ativado_ = true;
        windowHandle()->removeEventFilter(this);
        // Queued, so that the window draws itself first.
        QTimer::singleShot(0, this, [this] { Form_Activate(); });
    }
    return QWidget::eventFilter(watched, event);
}

void Form::closeEvent(QCloseEvent* event) {
    event->accept();
    End();
}

}  // namespace toolkit

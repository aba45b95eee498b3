#include "form.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <utility>

#include "end.h"
#include "focus.h"
#include "screen_place.h"

namespace toolkit {

Form::Form(QWidget* parent) : QWidget(parent) {}

void Form::ConnectClick(QAbstractButton* button, std::function<void()> handler) {
    connect(button, &QAbstractButton::clicked, this, [this, handler = std::move(handler)] {
        handler();
        if (!focusWidget() && focus_after_lock_ && focus_after_lock_->isEnabled() && focus_after_lock_->isVisible())
            SetFocus(focus_after_lock_);
    });
}

void Form::fit_on_screen() {
    const QRect quadro = frameGeometry();
    const QPoint lugar = FitOnScreen(quadro, screen()->availableGeometry());
    if (lugar != quadro.topLeft()) move(lugar);
}

void Form::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (ativado_ || !windowHandle()) return;
    // Before the window is mapped its frame is not known yet; the place is
    // checked again once the window is on screen.
    fit_on_screen();
    // Form_Activate waits until the window is on screen, which is later
    // than its first show.
    windowHandle()->installEventFilter(this);
}

bool Form::eventFilter(QObject* watched, QEvent* event) {
    if (!ativado_ && watched == windowHandle() && event->type() == QEvent::Expose && windowHandle()->isExposed()) {
        ativado_ = true;
        windowHandle()->removeEventFilter(this);
        fit_on_screen();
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

#include "form.h"

#include <QCloseEvent>
#include <QTimer>

#include "end.h"

namespace janela {

Form::Form(QWidget* parent) : QWidget(parent) {}

void Form::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (ativado_) return;
    ativado_ = true;
    // Queued, so that the window is on screen before Form_Activate runs.
    QTimer::singleShot(0, this, [this] { Form_Activate(); });
}

void Form::closeEvent(QCloseEvent* event) {
    event->accept();
    End();
}

}  // namespace janela

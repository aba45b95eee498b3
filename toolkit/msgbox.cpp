#include "msgbox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include "form.h"

namespace toolkit {

namespace {

// The window a box stands over: the active one or, before any is active
// (the welcome box), the program's visible window.
QWidget* owner_window() {
    if (QWidget* active = QApplication::activeWindow()) return active;
    for (QWidget* janela : QApplication::topLevelWidgets())
        if (janela->isVisible() && dynamic_cast<Form*>(janela)) return janela;
    return nullptr;
}

}  // namespace

int MsgBox(const QString& prompt, MsgBoxButtons buttons, const QString& title) {
    QMessageBox box(owner_window());
    box.setWindowTitle(title.isEmpty() ? QString(TituloPrograma) : title);
    box.setTextFormat(Qt::PlainText);
    box.setText(prompt);
    if (buttons == OkCancelQuestion) {
        box.setIcon(QMessageBox::Question);
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        box.button(QMessageBox::Cancel)->setText("Cancelar");
        // OK is the first button, so Enter answers it, wherever the desktop
        // puts it: left of Cancel (GNOME) the box would give Cancel the focus.
        box.setDefaultButton(QMessageBox::Ok);
    } else {
        box.setStandardButtons(QMessageBox::Ok);
    }
    box.exec();
    return box.clickedButton() == box.button(QMessageBox::Ok) ? MsgBoxOk : 2;
}

}  // namespace toolkit

/*
 * Shows a modal box over the active window, blocks until it is answered and turns the button
 * pressed into a number.
 */
#include "msgbox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace janela {

int MsgBox(const QString& prompt, MsgBoxButtons buttons, const QString& title) {
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(title.isEmpty() ? QString(TituloPrograma) : title);
    box.setTextFormat(Qt::PlainText);
    box.setText(prompt);
    if (buttons == OkCancelQuestion) {
        box.setIcon(QMessageBox::Question);
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        box.button(QMessageBox::Cancel)->setText("Cancelar");
    } else {
        box.setStandardButtons(QMessageBox::Ok);
    }
    box.exec();
    // Esc or the close button counts as Cancel in a question, giving 2, but as OK when that is the
    // sole button.
    return box.clickedButton() == box.button(QMessageBox::Ok) ? MsgBoxOk : 2;
}

}  // namespace janela

// Opens the window; the program ends when the window is closed or "&Sair"
// is confirmed.

#include <QApplication>

#include "janela/frm_principal.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QGuiApplication::setDesktopFileName("deadlock");
    janela::FrmPrincipal janela;
    janela.show();
    return QApplication::exec();
}

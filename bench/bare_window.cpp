// The floor of the start-up benchmark: a plain Qt program that shows a
// window of FrmPrincipal's size and title and, once the window system has
// exposed it, the welcome box made as the program makes it.

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include "janela/control_table.h"
#include "toolkit/msgbox.h"
#include "toolkit/twips.h"

namespace {

void welcome(QWidget* janela) {
    QMessageBox box(janela);
    box.setWindowTitle(toolkit::TituloPrograma);
    box.setTextFormat(Qt::PlainText);
    box.setText(" Bem vindo ao programa de calculo DEADLOCK");
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
}

// Queues the box on the window's first exposure, as FrmPrincipal does.
class FirstExpose : public QObject {
public:
    explicit FirstExpose(QWidget& janela) : window_(janela) { janela.windowHandle()->installEventFilter(this); }

protected:
    bool eventFilter(QObject* object, QEvent* event_) override {
        if (event_->type() == QEvent::Expose && window_.windowHandle()->isExposed()) {
            object->removeEventFilter(this);
            QTimer::singleShot(0, &window_, [this] { welcome(&window_); });
        }
        return false;
    }

private:
    QWidget& window_;
};

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget janela;
    janela.setWindowTitle(toolkit::TituloPrograma);
    janela.setGeometry(toolkit::pixels(janela::ClientLeft, janela::ClientTop, janela::ClientWidth, janela::ClientHeight));
    janela.show();
    FirstExpose first(janela);
    return QApplication::exec();
}

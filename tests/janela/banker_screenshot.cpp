// Renders the real banker's window after a sample's "Verificar estado" or
// "Pedir" into an image file.
// Usage: janela_banqueiro_screenshot SAMPLE.json verificar|pedir FILE.png
// (run with QT_QPA_PLATFORM=offscreen).

#include <QApplication>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <cstdio>
#include <cstring>

#include "janela/janela_banqueiro.h"
#include "message_boxes.h"
#include "window_driver.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    if (argc != 4 || (std::strcmp(argv[2], "verificar") != 0 && std::strcmp(argv[2], "pedir") != 0)) {
        std::fprintf(stderr, "usage: %s SAMPLE.json verificar|pedir FILE.png\n", argv[0]);
        return 2;
    }
    MessageBoxes boxes;
    const auto janela = open_window(boxes);
    if (!janela || !janela->open_scenario(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "the banker's window did not open %s\n", argv[1]);
        return 1;
    }
    auto* banker = janela->findChild<janela::BankerWindow*>("JanelaBanqueiro");
    if (!banker || !QTest::qWaitForWindowExposed(banker)) return 1;
    click(*banker, std::strcmp(argv[2], "pedir") == 0 ? "btnPedir" : "btnVerificar");
    if (boxes.shown.size() != 1 || !banker->last_run()) {  // the welcome box only
        std::fprintf(stderr, "unexpected message box: %s\n", qPrintable(boxes.shown.back().text));
        return 1;
    }
    // What the window system shows, frame of the window aside.
    QTest::qWait(100);
    const QPixmap image = banker->screen()->grabWindow(banker->winId());
    if (!image.save(QString::fromLocal8Bit(argv[3]))) {
        std::fprintf(stderr, "cannot write %s\n", argv[3]);
        return 1;
    }
    return 0;
}

// Renders the real window after the worked example into an image file.
// Usage: janela_screenshot FILE.png (run with QT_QPA_PLATFORM=offscreen).

#include <QApplication>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <cstdio>

#include "message_boxes.h"
#include "window_driver.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FILE.png\n", argv[0]);
        return 2;
    }
    MessageBoxes boxes;
    const auto janela = open_window(boxes);
    if (!janela) {
        std::fprintf(stderr, "the window did not open\n");
        return 1;
    }
    run_worked_example(*janela);
    if (boxes.shown.size() != 1) {  // the welcome box only
        std::fprintf(stderr, "unexpected message box: %s\n", qPrintable(boxes.shown.back().text));
        return 1;
    }
    // What the window system shows, frame of the window aside.
    QTest::qWait(100);
    const QPixmap image = janela->screen()->grabWindow(janela->winId());
    if (!image.save(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}

// Where the window opens, on the screen the test runs with (the offscreen
// platform's configuration file names its size): at its place when the
// whole window fits there; otherwise moved just far enough to lie on the
// screen, or, along a side where the screen is too short for it, at the
// screen's edge, which keeps the title bar and the top-left corner on it.

#include <QScreen>
#include <QTest>

#include "message_boxes.h"
#include "window_driver.h"

class TelaTest : public QObject {
    Q_OBJECT

private slots:
    void opens_on_the_screen();
};

void TelaTest::opens_on_the_screen() {
    MessageBoxes boxes;
    const auto janela = open_window(boxes);
    QVERIFY(janela);
    const QRect area = janela->screen()->availableGeometry();
    const QRect quadro = janela->frameGeometry();
    // The frame as it would stand with the client area at its place.
    const QRect no_lugar = quadro.translated(QPoint(204, 49) - janela->geometry().topLeft());
    qInfo() << "screen" << area << "frame" << quadro;

    const auto confere = [](const char* lado, int inicio, int comprimento, int lugar, int area_inicio, int area_fim) {
        const bool cabe_no_lugar = lugar >= area_inicio && lugar + comprimento <= area_fim;
        if (cabe_no_lugar)
            return inicio == lugar ? QString() : QString("%1: moved though it fits at its place").arg(lado);
        if (comprimento <= area_fim - area_inicio) {
            const bool dentro = inicio >= area_inicio && inicio + comprimento <= area_fim;
            const bool junto = inicio == area_inicio || inicio + comprimento == area_fim;
            return dentro && junto ? QString() : QString("%1: not moved just onto the screen").arg(lado);
        }
        return inicio == area_inicio ? QString() : QString("%1: not at the screen's edge").arg(lado);
    };
    QString falha = confere("across", quadro.x(), quadro.width(), no_lugar.x(), area.left(), area.right() + 1);
    if (falha.isEmpty())
        falha = confere("down", quadro.y(), quadro.height(), no_lugar.y(), area.top(), area.bottom() + 1);
    QVERIFY2(falha.isEmpty(), qPrintable(falha));
    QCOMPARE(janela->size(), QSize(573, 624));
}

QTEST_MAIN(TelaTest)
#include "tela_test.moc"

// Where the window opens, on the screen the test runs with (the offscreen
// platform's configuration file names its size, QT_SCALE_FACTOR its scale):
// at its place when the whole window fits there; otherwise moved just far
// enough to lie on the screen. On a screen too small for it the window is
// as large as the screen and the controls scroll under scroll bars, at
// their places in the layout; a control that takes the focus comes into
// view.

#include <QScreen>
#include <QScrollBar>
#include <QTest>

#include "message_boxes.h"
#include "window_driver.h"

class ScreenTest : public QObject {
    Q_OBJECT

private slots:
    void opens_on_the_screen();
};

void ScreenTest::opens_on_the_screen() {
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

    QList<QScrollBar*> barras;
    for (QScrollBar* b : janela->findChildren<QScrollBar*>(QString(), Qt::FindDirectChildrenOnly))
        if (b->isVisible()) barras.append(b);
    const QSize inteiro = QSize(573, 624) + quadro.size() - janela->size();
    if (inteiro.width() <= area.width() && inteiro.height() <= area.height()) {
        QCOMPARE(janela->size(), QSize(573, 624));
        QVERIFY(barras.isEmpty());
        return;
    }
    QVERIFY(area.contains(quadro));
    QVERIFY(!barras.isEmpty());
    // The controls stand where the layout puts them until one out of view
    // takes the focus; it then shows (the start of one too tall to show).
    QCOMPARE(control(*janela, "btnCriar")->pos(), QPoint(232, 72));
    for (const char* nome : {"ListBox3", "btnSair", "btnCriar"}) {
        QWidget* w = control(*janela, nome);
        w->setFocus();
        const QRect lugar(w->mapTo(janela.get(), QPoint(0, 0)), w->size());
        QVERIFY2(lugar.top() >= 0 && lugar.left() >= 0, nome);
        QVERIFY2(lugar.top() == 0 || lugar.bottom() < janela->height() - (barras.size() == 2 ? barras[1]->height() : 0),
                 nome);
    }
}

QTEST_MAIN(ScreenTest)
#include "tela_test.moc"

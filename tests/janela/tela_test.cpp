// Where the window opens, on the screen the test runs with (the offscreen
// platform's configuration file names its size, QT_SCALE_FACTOR its scale):
// at its place when the whole window fits there; otherwise moved just far
// enough to lie on the screen. On a screen too small for it the window is
// as large as the screen and the controls scroll under scroll bars, at
// their places in the layout; a control that takes the focus comes into
// view, a request box with D.

#include <QApplication>
#include <QScreen>
#include <QScrollBar>
#include <QTest>

#include "janela/janela_banqueiro.h"
#include "message_boxes.h"
#include "window_driver.h"

class ScreenTest : public QObject {
    Q_OBJECT

private slots:
    void opens_on_the_screen();
    void the_banker_s_window_too();
};

void ScreenTest::opens_on_the_screen() {
    MessageBoxes boxes;
    const auto janela = open_window(boxes);
    QVERIFY(janela);
    const QRect area = janela->screen()->availableGeometry();
    const QRect frame = janela->frameGeometry();
    // The frame as it would stand with the client area at its place.
    const QRect in_place = frame.translated(QPoint(204, 49) - janela->geometry().topLeft());
    qInfo() << "screen" << area << "frame" << frame;

    const auto check_side = [](const char* side, int start, int length, int place, int area_begin, int area_end) {
        const bool fits_in_place = place >= area_begin && place + length <= area_end;
        if (fits_in_place)
            return start == place ? QString() : QString("%1: moved though it fits at its place").arg(side);
        if (length <= area_end - area_begin) {
            const bool inside_it = start >= area_begin && start + length <= area_end;
            const bool together = start == area_begin || start + length == area_end;
            return inside_it && together ? QString() : QString("%1: not moved just onto the screen").arg(side);
        }
        return start == area_begin ? QString() : QString("%1: not at the screen's edge").arg(side);
    };
    QString failure = check_side("across", frame.x(), frame.width(), in_place.x(), area.left(), area.right() + 1);
    if (failure.isEmpty())
        failure = check_side("down", frame.y(), frame.height(), in_place.y(), area.top(), area.bottom() + 1);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));

    QList<QScrollBar*> bars;
    for (QScrollBar* b : janela->findChildren<QScrollBar*>(QString(), Qt::FindDirectChildrenOnly))
        if (b->isVisible()) bars.append(b);
    const QSize whole_value = QSize(573, 624) + frame.size() - janela->size();
    if (whole_value.width() <= area.width() && whole_value.height() <= area.height()) {
        QCOMPARE(janela->size(), QSize(573, 624));
        QVERIFY(bars.isEmpty());
        return;
    }
    QVERIFY(area.contains(frame));
    QVERIFY(!bars.isEmpty());
    // The controls stand where the layout puts them until one out of view
    // takes the focus; it then shows (the start of one too tall to show).
    QCOMPARE(control(*janela, "btnCriar")->pos(), QPoint(232, 72));
    for (const char* name : {"ListBox3", "btnSair", "btnCriar"}) {
        QWidget* w = control(*janela, name);
        w->setFocus();
        const QRect place(w->mapTo(janela.get(), QPoint(0, 0)), w->size());
        QVERIFY2(place.top() >= 0 && place.left() >= 0, name);
        QVERIFY2(place.top() == 0 || place.bottom() < janela->height() - (bars.size() == 2 ? bars[1]->height() : 0),
                 name);
    }

    // After the allocation's Finalizar the first request box takes the
    // focus, and D, below the request grid, shows with it.
    choose(*janela, 2, 2);
    type_into(*janela, "txtR1", "3");
    type_into(*janela, "txtR2", "2");
    click(*janela, "btnOkRecExist");
    type_grid(*janela, "txtLinha", 2, {"1", "0", "1", "1"});
    click(*janela, "btnFinalizaMC");
    QCOMPARE(QApplication::focusWidget(), control(*janela, "txtReq1"));
    QRect seen(QPoint(0, 0), janela->size());
    for (const QScrollBar* b : bars)
        if (b->orientation() == Qt::Vertical) seen.setRight(b->x() - 1);
        else seen.setBottom(b->y() - 1);
    for (const char* name : {"txtReq1", "LabelVD"}) {
        const QWidget* w = control(*janela, name);
        QVERIFY2(seen.contains(QRect(w->mapTo(janela.get(), QPoint(0, 0)), w->size())), name);
    }
}

void ScreenTest::the_banker_s_window_too() {
    MessageBoxes boxes;
    const auto janela = open_window(boxes);
    QVERIFY(janela);
    janela::BankerWindow& banker = janela->show_banker();
    QVERIFY(QTest::qWaitForWindowExposed(&banker));
    const QRect area = banker.screen()->availableGeometry();
    const QRect frame = banker.frameGeometry();
    qInfo() << "screen" << area << "banker's frame" << frame;
    QVERIFY(area.contains(frame));
    QList<QScrollBar*> bars;
    for (QScrollBar* b : banker.findChildren<QScrollBar*>(QString(), Qt::FindDirectChildrenOnly))
        if (b->isVisible()) bars.append(b);
    const QSize whole_value = QSize(684, 624);
    if ((whole_value + frame.size() - banker.size()).boundedTo(area.size()) == whole_value + frame.size() - banker.size()) {
        QCOMPARE(banker.size(), whole_value);
        QVERIFY(bars.isEmpty());
        return;
    }
    // Too small a screen: the controls scroll, and the focus brings each into view.
    QVERIFY(!bars.isEmpty());
    click(banker, "btnCriar");
    for (const char* name : {"lstTranscricao", "btnFechar", "btnPedir", "txtE1"}) {
        QWidget* w = control(banker, name);
        w->setFocus();
        const QRect place(w->mapTo(&banker, QPoint(0, 0)), w->size());
        QVERIFY2(place.top() >= 0 && place.left() >= 0, name);
        QVERIFY2(place.top() == 0 || place.bottom() < banker.height() - (bars.size() == 2 ? bars[1]->height() : 0),
                 name);
    }
}

QTEST_MAIN(ScreenTest)
#include "tela_test.moc"

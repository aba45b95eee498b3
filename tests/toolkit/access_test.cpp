// What the toolkit does for every window of the program: announcements a
// screen reader gets, the window back after a dialog, Shift+F10, readable
// locked controls and focus (measured on the rendered widgets under a light
// and a dark palette), scrolling on a small screen, option buttons that
// take a click in their whole rectangle.

#include <QAccessible>
#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <functional>

#include "message_boxes.h"
#include "toolkit/announce.h"
#include "toolkit/contrast.h"
#include "toolkit/first_letter_list.h"
#include "toolkit/form.h"
#include "toolkit/frame.h"
#include "toolkit/msgbox.h"
#include "toolkit/option_button.h"
#include "toolkit/readable_palette.h"

namespace {

class TestForm : public toolkit::Form {
protected:
    void Form_Activate() override {}
};

// What a screen reader hears as the focus moves: the description of the
// control that takes it, read from its accessible interface when Qt tells
// assistive technology of the focus (just after the application's signal;
// the offscreen platform raises no accessibility events itself).
// Counts the events of one type that reach the objects it watches.
class EventCounter : public QObject {
public:
    EventCounter(QEvent::Type type, int& count) : type_(type), count_(count) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == type_) ++count_;
        return QObject::eventFilter(watched, event);
    }

private:
    QEvent::Type type_;
    int& count_;
};

class FocusHeard : public QObject {
public:
    FocusHeard() {
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
            if (now) heard.append(QAccessible::queryAccessibleInterface(now)->text(QAccessible::Description));
        });
    }
    QStringList heard;
};

QPalette light_palette() { return QPalette(QColor(239, 239, 239)); }

// A dark desktop theme, with the dim greys such themes give locked text.
QPalette dark_palette() {
    QPalette p(QColor(49, 54, 59), QColor(49, 54, 59));
    p.setColor(QPalette::WindowText, QColor(239, 240, 241));
    p.setColor(QPalette::Base, QColor(35, 38, 41));
    p.setColor(QPalette::Text, QColor(239, 240, 241));
    p.setColor(QPalette::ButtonText, QColor(239, 240, 241));
    p.setColor(QPalette::Highlight, QColor(61, 174, 233));
    p.setColor(QPalette::HighlightedText, QColor(239, 240, 241));
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, QColor(98, 108, 118));
    p.setColor(QPalette::Disabled, QPalette::Base, QColor(40, 44, 48));
    return p;
}

// The widget as the window shows it, background and all.
QImage shown(QWidget* w) {
    QCoreApplication::processEvents();
    return w->window()->grab(QRect(w->mapTo(w->window(), QPoint(0, 0)), w->size())).toImage();
}

// The pixel of the area that stands out most from the background.
double strongest(const QImage& image, const QRect& area, const QColor& background) {
    double best = 1;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            best = std::max(best, toolkit::contrast_ratio(image.pixelColor(x, y), background));
    return best;
}

// The focus as drawn: of the pixels that change when the control takes the
// focus by the keyboard, the one that stands out most from the background;
// only along the edges (borders = 3) where the outline is there, so that a
// text cursor does not count.
double focus_contrast(QWidget* w, const QColor& background, int borders = 0) {
    w->clearFocus();
    w->window()->setAttribute(Qt::WA_KeyboardFocusChange);
    const QImage without = shown(w);
    w->setFocus(Qt::TabFocusReason);
    const QImage com = shown(w);
    const QRect inside_it = borders ? com.rect().adjusted(borders, borders, -borders, -borders) : QRect();
    double best = 1;
    for (int y = 0; y < com.height(); ++y)
        for (int x = 0; x < com.width(); ++x)
            if (com.pixel(x, y) != without.pixel(x, y) && !inside_it.contains(x, y))
                best = std::max(best, toolkit::contrast_ratio(com.pixelColor(x, y), background));
    return best;
}

}  // namespace

Q_DECLARE_METATYPE(QPalette)

class AccessTest : public QObject {
    Q_OBJECT

private slots:
    void contrast_data();
    void contrast();
    void announced_with_the_control_that_takes_the_focus();
    void announced_as_a_notification_when_no_control_takes_the_focus();
    void window_active_again_after_dialogs();
    void shift_f10_opens_the_context_menu();
    void readable_locked_controls_data();
    void readable_locked_controls();
    void scroll_bars_only_on_a_small_screen();
    void option_button_takes_a_click_in_its_rectangle();
};

void AccessTest::contrast_data() {
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<QColor>("background");
    QTest::addColumn<double>("ratio");
    // Qt's locked grey on its window, the dark theme's, white on Qt's highlight.
    QTest::newRow("light") << QColor(190, 190, 190) << QColor(239, 239, 239) << 4.5;
    QTest::newRow("dark") << QColor(98, 108, 118) << QColor(49, 54, 59) << 4.5;
    QTest::newRow("highlight") << QColor(48, 140, 198) << QColor(255, 255, 255) << 4.5;
    QTest::newRow("already") << QColor(0, 0, 0) << QColor(239, 239, 239) << 4.5;
    QTest::newRow("out of reach") << QColor(128, 128, 128) << QColor(128, 128, 128) << 25.0;
}

void AccessTest::contrast() {
    QFETCH(QColor, colour);
    QFETCH(QColor, background);
    QFETCH(double, ratio);
    QCOMPARE(toolkit::contrast_ratio(Qt::black, Qt::white), 21.0);
    const QColor c = toolkit::with_contrast(colour, background, ratio);
    if (ratio > 21) {
        QVERIFY(c == Qt::black || c == Qt::white);
        return;
    }
    QVERIFY2(toolkit::contrast_ratio(c, background) >= ratio, qPrintable(c.name()));
    if (toolkit::contrast_ratio(colour, background) >= ratio) QCOMPARE(c, colour);
    // Only as far as needed: a step less would not do.
    else QVERIFY(toolkit::contrast_ratio(c, background) < ratio + 0.5);
}

void AccessTest::announced_with_the_control_that_takes_the_focus() {
    TestForm janela;
    auto* first = new QLineEdit(&janela);
    auto* second = new QLineEdit(&janela);
    second->move(0, 40);
    second->setAccessibleDescription("Até 2 caracteres");
    first->setFocus();
    janela.show();
    QVERIFY(QTest::qWaitForWindowActive(&janela));

    toolkit::announce("Vetor disponível: D = (  1   1   )");
    const FocusHeard heard_text;
    second->setFocus();
    // When the reader hears of the focus, the control says the text first.
    QCOMPARE(heard_text.heard, QStringList{"Vetor disponível: D = (  1   1   ). Até 2 caracteres"});
    QCoreApplication::processEvents();
    QCOMPARE(second->accessibleDescription(), QString("Vetor disponível: D = (  1   1   ). Até 2 caracteres"));
    // Said once: leaving the control gives it back its own description.
    first->setFocus();
    QCOMPARE(second->accessibleDescription(), QString("Até 2 caracteres"));
    QCOMPARE(first->accessibleDescription(), QString());

    // Two in one event, in order; a focus that leaves the window between
    // them does not lose them.
    toolkit::announce("DEALOCK");
    toolkit::announce("Deadlock: o processo 1 ficou bloqueado");
    first->clearFocus();
    second->setFocus();
    QCOMPARE(second->accessibleDescription(), QString("DEALOCK. Deadlock: o processo 1 ficou bloqueado. Até 2 caracteres"));
}

void AccessTest::announced_as_a_notification_when_no_control_takes_the_focus() {
    TestForm janela;
    auto* box = new QLineEdit(&janela);
    janela.show();
    QVERIFY(QTest::qWaitForWindowActive(&janela));
    box->setFocus();
    // The window's notifications as a reader finds them, and how often each shows.
    const auto notices = [&janela] {
        QList<QWidget*> found;
        for (QWidget* w : janela.findChildren<QWidget*>())
            if (QAccessible::queryAccessibleInterface(w)->role() == QAccessible::Notification) found.append(w);
        return found;
    };
    toolkit::announce("Resposta correta.");
    QVERIFY(notices().isEmpty());  // not before the event is over
    QCoreApplication::processEvents();
    QCOMPARE(notices().size(), 1);
    QWidget* notice = notices().front();
    QAccessibleInterface* said = QAccessible::queryAccessibleInterface(notice);
    QCOMPARE(said->text(QAccessible::Name), QString("Resposta correta."));
    QVERIFY(notice->isVisible() && notice->size().isEmpty() && notice->focusPolicy() == Qt::NoFocus);
    QCOMPARE(box->accessibleDescription(), QString());
    QCOMPARE(QApplication::focusWidget(), box);

    // The same text again shows again, to be said again.
    int shown = 0;
    EventCounter counter(QEvent::Show, shown);
    notice->installEventFilter(&counter);
    toolkit::announce("Resposta correta.");
    QCoreApplication::processEvents();
    QCOMPARE(shown, 1);
    QCOMPARE(notices().size(), 1);
}

void AccessTest::window_active_again_after_dialogs() {
    MessageBoxes boxes;
    TestForm janela;
    janela.resize(300, 200);
    auto* box = new QLineEdit(&janela);
    auto* button = new QPushButton("b", &janela);
    button->move(0, 40);
    janela.show();
    QVERIFY(QTest::qWaitForWindowActive(&janela));
    box->setFocus();
    const auto back_to = [&](QWidget* focus) {
        return QTest::qWaitFor([&] { return QApplication::activeWindow() == &janela && janela.focusWidget() == focus; },
                               2000);
    };

    // A message box, answered.
    boxes.click("OK");
    toolkit::MsgBox("Matriz não foi preenchida");
    QVERIFY(back_to(box));
    QVERIFY(box->hasFocus());

    // A file dialog, cancelled; the handler then moves the focus.
    QTimer::singleShot(200, [] {
        if (auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) d->reject();
    });
    QFileDialog::getOpenFileName(&janela, "Abrir cenário", QDir::tempPath());
    button->setFocus();
    QVERIFY(back_to(button));
    QVERIFY(button->hasFocus());

    // A box followed at once by another: the second keeps the focus.
    boxes.click("OK");
    boxes.click("Cancelar");
    toolkit::MsgBox("primeira");
    QTimer::singleShot(0, [] {});
    const int answer = toolkit::MsgBox("segunda", toolkit::OkCancelQuestion);
    QCOMPARE(answer, 2);
    QCOMPARE(boxes.shown.size(), 3);
    QVERIFY(back_to(button));
}

void AccessTest::shift_f10_opens_the_context_menu() {
    TestForm janela;
    janela.resize(300, 300);
    auto* button = new QPushButton("b", &janela);
    auto* list = new toolkit::FirstLetterList(&janela);
    list->setGeometry(0, 40, 200, 100);
    list->addItem("« RECURSO DISPONIVEL »");
    for (QWidget* w : {static_cast<QWidget*>(&janela), static_cast<QWidget*>(list)}) {
        w->addAction(new QAction(w == list ? "da lista" : "da janela", w));
        w->setContextMenuPolicy(Qt::ActionsContextMenu);
    }
    janela.show();
    QVERIFY(QTest::qWaitForWindowActive(&janela));

    const auto menu_of = [&janela](QWidget* focus, QString& actions) {
        // The offscreen platform does not give the window back after a menu.
        janela.activateWindow();
        QVERIFY2(QTest::qWaitForWindowActive(&janela), "inactive");
        focus->setFocus();
        actions.clear();
        QTimer::singleShot(0, [&actions] {
            if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                actions = menu->actions().front()->text();
                menu->close();
            }
        });
        QTest::keyClick(focus, Qt::Key_F10, Qt::ShiftModifier);
    };
    // A control without a menu of its own leaves it to its window.
    QString menu;
    menu_of(button, menu);
    QCOMPARE(menu, QString("da janela"));
    menu_of(list, menu);
    QCOMPARE(menu, QString("da lista"));
    // F10 alone opens nothing.
    janela.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&janela));
    button->setFocus();
    QTest::keyClick(button, Qt::Key_F10);
    QVERIFY(!QApplication::activePopupWidget());
}

void AccessTest::readable_locked_controls_data() {
    QTest::addColumn<QPalette>("palette");
    QTest::newRow("light") << light_palette();
    QTest::newRow("dark") << dark_palette();
}

void AccessTest::readable_locked_controls() {
    QFETCH(QPalette, palette);
    const QPalette before = QApplication::palette();
    QApplication::setPalette(palette);
    TestForm janela;
    janela.resize(400, 400);
    auto* frame = new toolkit::Frame("Alocação Corrente", &janela);
    frame->setGeometry(0, 0, 200, 200);
    auto* box = new QLineEdit("3", frame);
    box->setGeometry(10, 30, 33, 19);
    auto* label = new QLabel("6", frame);
    label->setGeometry(10, 60, 33, 16);
    auto* button = new QPushButton("Finalizar", frame);
    button->setGeometry(60, 30, 80, 60);
    // Read-only: no text cursor blinking at the edge where the outline is.
    auto* free_text = new QLineEdit(&janela);
    free_text->setReadOnly(true);
    free_text->setGeometry(210, 10, 60, 19);
    auto* presses = new QPushButton("Ok", &janela);
    presses->setGeometry(210, 40, 60, 40);
    auto* option = new toolkit::OptionButton("4", &janela);
    option->setGeometry(210, 90, 33, 17);
    auto* list = new toolkit::FirstLetterList(&janela);
    list->setGeometry(210, 120, 180, 100);
    janela.show();
    QVERIFY(QTest::qWaitForWindowActive(&janela));
    frame->setEnabled(false);

    const QPalette colours = janela.palette();
    const QColor background_colour = colours.color(QPalette::Window);
    const auto text = [](QWidget* w, const QColor& de) {
        const QImage i = shown(w);
        return strongest(i, QRect(3, 3, i.width() - 6, i.height() - 6), de);
    };
    // A locked box lies on the window's colour, as a label does, not on the
    // colour of a box to type into.
    const QImage box_image = shown(box);
    const QColor box_background = box_image.pixelColor(box_image.width() - 4, box_image.height() / 2);
    QCOMPARE(box_background, background_colour);
    QVERIFY(box_background != shown(free_text).pixelColor(free_text->width() - 4, free_text->height() / 2));
    QVERIFY(QColor(colours.color(QPalette::Disabled, QPalette::Text)) != colours.color(QPalette::Active, QPalette::Text));

    const double c_box = text(box, box_background);
    const double c_label = text(label, background_colour);
    const QImage frame_image = shown(frame);
    const double c_caption = strongest(frame_image, QRect(4, 1, 60, frame->fontMetrics().height() - 2), background_colour);
    const QImage button_image = shown(button);
    const QColor button_background = button_image.pixelColor(8, button_image.height() / 2);
    const double c_button = text(button, button_background);
    const QString metrics = QString("box %1, label %2, caption %3, button %4")
                                .arg(c_box, 0, 'f', 2)
                                .arg(c_label, 0, 'f', 2)
                                .arg(c_caption, 0, 'f', 2)
                                .arg(c_button, 0, 'f', 2);
    qInfo("locked text: %s", qPrintable(metrics));
    QVERIFY2(c_box >= 4.5 && c_label >= 4.5 && c_caption >= 4.5 && c_button >= 4.5, qPrintable(metrics));

    // Focus outlines, 3:1; the empty list shows its focus too.
    const QColor base = colours.color(QPalette::Base);
    const double f_box = focus_contrast(free_text, base, 3);
    const double f_button = focus_contrast(presses, background_colour, 3);
    const double f_option = focus_contrast(option, background_colour);
    const double f_list = focus_contrast(list, base);
    const QString focuses = QString("box %1, button %2, option %3, empty list %4")
                              .arg(f_box, 0, 'f', 2)
                              .arg(f_button, 0, 'f', 2)
                              .arg(f_option, 0, 'f', 2)
                              .arg(f_list, 0, 'f', 2);
    qInfo("focus: %s", qPrintable(focuses));
    QVERIFY2(f_box >= 3 && f_button >= 3 && f_option >= 3 && f_list >= 3, qPrintable(focuses));

    // A selected line, 4.5:1 on its highlight.
    list->addItem("D = (  1   1  )");
    list->setCurrentRow(0);
    const QImage lines = shown(list);
    const QRect line = list->visualItemRect(list->item(0)).translated(list->viewport()->pos());
    const QColor highlight = lines.pixelColor(line.right() - 4, line.center().y());
    QVERIFY(highlight != base);
    const double c_line = strongest(lines, line.adjusted(2, 2, -2, -2), highlight);
    qInfo("selected line: %.2f", c_line);
    QVERIFY(c_line >= 4.5);
    QApplication::setPalette(before);
}

void AccessTest::scroll_bars_only_on_a_small_screen() {
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const auto bars = [](const QWidget& w) {
        QList<const QScrollBar*> visible_ones;
        for (const QScrollBar* b : w.findChildren<QScrollBar*>(QString(), Qt::FindDirectChildrenOnly))
            if (b->isVisible()) visible_ones.append(b);
        return visible_ones;
    };
    {
        TestForm fits_in;
        fits_in.setGeometry(10, 10, 300, 200);
        fits_in.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fits_in));
        QCOMPARE(fits_in.size(), QSize(300, 200));
        QVERIFY(bars(fits_in).isEmpty());
    }
    // Taller than the screen: as high as the screen, as wide as before with
    // the bar beside; the controls keep their places until one below takes
    // the focus.
    TestForm high;
    high.setGeometry(10, 10, 300, area.height() + 300);
    auto* above = new QPushButton("cima", &high);
    above->setGeometry(20, 20, 80, 30);
    auto* underneath = new QPushButton("baixo", &high);
    underneath->setGeometry(20, area.height() + 250, 80, 30);
    high.show();
    QVERIFY(QTest::qWaitForWindowActive(&high));
    QVERIFY(high.frameGeometry().height() <= area.height());
    const auto visible_ones = bars(high);
    QCOMPARE(visible_ones.size(), 1);
    const QScrollBar* bar = visible_ones.front();
    QCOMPARE(bar->orientation(), Qt::Vertical);
    QCOMPARE(high.width(), 300 + bar->width());
    QCOMPARE(above->pos(), QPoint(20, 20));
    underneath->setFocus();
    QVERIFY(underneath->geometry().bottom() < high.height());
    QVERIFY(underneath->geometry().top() >= 0);
    above->setFocus();
    QVERIFY(above->geometry().top() >= 0);
    QVERIFY(underneath->geometry().top() >= high.height());
}

void AccessTest::option_button_takes_a_click_in_its_rectangle() {
    QWidget janela;
    auto* um = new toolkit::OptionButton("1", &janela);
    auto* dois = new toolkit::OptionButton("2", &janela);
    um->setGeometry(8, 0, 33, 17);
    dois->setGeometry(48, 0, 33, 17);
    um->setChecked(true);
    janela.show();
    QVERIFY(QTest::qWaitForWindowExposed(&janela));
    // The last pixel, far right of the caption's "2".
    QTest::mouseClick(janela.windowHandle(), Qt::LeftButton, {}, QPoint(48 + 32, 16));
    QVERIFY(dois->isChecked());
    QVERIFY(!um->isChecked());
    // Between the two rectangles nothing is hit.
    QTest::mouseClick(janela.windowHandle(), Qt::LeftButton, {}, QPoint(44, 8));
    QVERIFY(dois->isChecked());
}

QTEST_MAIN(AccessTest)
#include "access_test.moc"

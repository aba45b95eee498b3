// The toolkit layer on its own: message boxes, the KeyPress hook and the
// other ways text reaches a box, the focus operation, text boxes, option
// groups, frames, labels for assistive technology, the focus after a lock,
// the place on the screen, the first-letter list and the twips rounding.

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QMessageBox>
#include <QSet>
#include <QStyleFactory>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <memory>

#include "toolkit/first_letter_list.h"
#include "toolkit/focus.h"
#include "toolkit/form.h"
#include "toolkit/frame.h"
#include "toolkit/key_press_hook.h"
#include "toolkit/labels.h"
#include "toolkit/msgbox.h"
#include "toolkit/option_group.h"
#include "toolkit/screen_place.h"
#include "toolkit/text_box.h"
#include "toolkit/twips.h"
#include "message_boxes.h"

using toolkit::MsgBox;

class ToolkitTest : public QObject {
    Q_OBJECT

private slots:
    void ok_only_box();
    void question_box_data();
    void question_box();
    void enter_answers_the_question_data();
    void enter_answers_the_question();
    void key_press_hook();
    void text_by_other_routes_data();
    void text_by_other_routes();
    void focus_selects_the_text();
    void text_box();
    void option_group();
    void frame_border_through_the_caption();
    void labels_for_assistive_technology();
    void focus_after_lock();
    void fit_on_screen_data();
    void fit_on_screen();
    void first_letter_search();
    void long_list_lines();
    void long_text_without_the_focus();
    void twips_to_pixels();
};

void ToolkitTest::ok_only_box() {
    MessageBoxes boxes;
    boxes.click("OK");
    QCOMPARE(MsgBox("Olá, «mundo»"), toolkit::MsgBoxOk);
    QCOMPARE(boxes.shown.size(), 1);
    QCOMPARE(boxes.shown[0].text, QString("Olá, «mundo»"));
    QCOMPARE(boxes.shown[0].title, QString("DeadLock"));
    QCOMPARE(boxes.shown[0].icon, QMessageBox::NoIcon);
    QCOMPARE(boxes.shown[0].buttons, QStringList{"OK"});
}

void ToolkitTest::question_box_data() {
    QTest::addColumn<int>("answer");  // MessageBoxes::Answer
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("expected");
    QTest::newRow("OK") << int(MessageBoxes::Answer::Click) << "OK" << toolkit::MsgBoxOk;
    QTest::newRow("Cancelar") << int(MessageBoxes::Answer::Click) << "Cancelar" << 2;
    QTest::newRow("Esc") << int(MessageBoxes::Answer::Escape) << "" << 2;
    QTest::newRow("close box") << int(MessageBoxes::Answer::Close) << "" << 2;
}

void ToolkitTest::question_box() {
    QFETCH(int, answer);
    QFETCH(QString, button);
    QFETCH(int, expected);
    MessageBoxes boxes;
    switch (MessageBoxes::Answer(answer)) {
    case MessageBoxes::Answer::Click: boxes.click(button); break;
    case MessageBoxes::Answer::Escape: boxes.press_escape(); break;
    case MessageBoxes::Answer::Close: boxes.close(); break;
    }
    QCOMPARE(MsgBox("Certo?", toolkit::OkCancelQuestion, "Atenção !!"), expected);
    QCOMPARE(boxes.shown.size(), 1);
    QCOMPARE(boxes.shown[0].title, QString("Atenção !!"));
    QCOMPARE(boxes.shown[0].icon, QMessageBox::Question);
    QCOMPARE(boxes.shown[0].buttons, (QStringList{"Cancelar", "OK"}));
}

namespace {

// A style that lays the dialogs' buttons out as the given desktop does.
class ButtonLayoutStyle : public QProxyStyle {
public:
    explicit ButtonLayoutStyle(int layout) : QProxyStyle(QStyleFactory::create("Fusion")), layout_(layout) {}
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returned) const override {
        if (hint == SH_DialogButtonLayout) return layout_;
        return QProxyStyle::styleHint(hint, option, widget, returned);
    }

private:
    int layout_;
};

}  // namespace

void ToolkitTest::enter_answers_the_question_data() {
    QTest::addColumn<int>("layout");  // QDialogButtonBox::ButtonLayout
    QTest::newRow("Windows") << int(QDialogButtonBox::WinLayout);
    QTest::newRow("macOS") << int(QDialogButtonBox::MacLayout);
    QTest::newRow("KDE") << int(QDialogButtonBox::KdeLayout);
    QTest::newRow("GNOME, Cancel first") << int(QDialogButtonBox::GnomeLayout);
    QTest::newRow("Android") << int(QDialogButtonBox::AndroidLayout);
}

// Enter goes where a user's key goes, to the control with the focus.
void ToolkitTest::enter_answers_the_question() {
    QFETCH(int, layout);
    const QString before = QApplication::style()->name();
    QApplication::setStyle(new ButtonLayoutStyle(layout));
    QString focused;
    QTimer enter;
    enter.setInterval(10);
    connect(&enter, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible() || !box->focusWidget()) return;
        enter.stop();
        if (auto* button = qobject_cast<QPushButton*>(box->focusWidget())) focused = button->text();
        QTest::keyClick(box->focusWidget(), Qt::Key_Return);
    });
    enter.start();
    const int answer = MsgBox("Certo?", toolkit::OkCancelQuestion, "Atenção !!");
    QApplication::setStyle(before);
    QCOMPARE(answer, toolkit::MsgBoxOk);
    QCOMPARE(focused, QString("OK"));
}

void ToolkitTest::key_press_hook() {
    QLineEdit box;
    QSet<int> seen_ones;
    new toolkit::KeyPressHook(&box, [&seen_ones](int& KeyAscii) {
        seen_ones.insert(KeyAscii);
        if (KeyAscii == 'x' || KeyAscii == 0x1F600 || KeyAscii == 0x200B) KeyAscii = 0;
    });
    QTest::keyClicks(&box, "axbx");
    QCOMPARE(box.text(), QString("ab"));
    QTest::keyClick(&box, Qt::Key_Backspace);
    QTest::keyClick(&box, Qt::Key_Return);
    QCOMPARE(box.text(), QString("a"));
    // Not characters: they edit the box without the handler.
    QTest::keyClick(&box, Qt::Key_Left);
    QTest::keyClick(&box, Qt::Key_Delete);
    QTest::keyClick(&box, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(box.text(), QString());
    // A character beyond 16 bits arrives as one key press of two code units;
    // an invisible one (a zero-width space) is a character all the same.
    for (const char* text_value : {"\U0001F600", "\U0001F601", "\u200B"}) {
        QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, QString::fromUtf8(text_value));
        QApplication::sendEvent(&box, &key);
    }
    QCOMPARE(box.text(), QString::fromUtf8("\U0001F601"));
    // With Meta (Super) or Ctrl+Alt (AltGr) the box would insert the text,
    // so the handler sees it.
    box.clear();
    for (const Qt::KeyboardModifiers keys : {Qt::KeyboardModifiers(Qt::MetaModifier), Qt::ControlModifier | Qt::AltModifier}) {
        QKeyEvent key(QEvent::KeyPress, Qt::Key_X, keys, "x");
        QApplication::sendEvent(&box, &key);
    }
    QCOMPARE(box.text(), QString());
    // The handler also checks what a change of the text brings, so a code
    // may come more than once; the keys that are not characters never come.
    QCOMPARE(seen_ones, (QSet<int>{'a', 'x', 'b', 8, 13, 0x1F600, 0x1F601, 0x200B}));
}

void ToolkitTest::text_by_other_routes_data() {
    QTest::addColumn<QString>("route");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");  // in a box holding "12", all of it selected
    for (const char* path : {"Ctrl+V", "Shift+Insert", "menu", "drop"}) {
        // A drop lands where it is let go, at the end here.
        QTest::addRow("%s, digits", path) << path << "34" << (path == QString("drop") ? "1234" : "34");
        QTest::addRow("%s, a sign", path) << path << "-9" << "12";
        QTest::addRow("%s, a digit and a letter", path) << path << "5a" << "12";
        QTest::addRow("%s, a carriage return", path) << path << "5\r" << "12";
        QTest::addRow("%s, a non-Latin digit", path) << path << QString::fromUtf8("\u0663") << "12";
    }
}

// A box whose handler lets only digits through takes pasted and dropped
// text only when it is all digits.
void ToolkitTest::text_by_other_routes() {
    QFETCH(QString, route);
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QLineEdit box;
    new toolkit::KeyPressHook(&box, [](int& KeyAscii) {
        if ((KeyAscii < '0' || KeyAscii > '9') && KeyAscii != 8 && KeyAscii != 13) KeyAscii = 0;
    });
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QTest::keyClicks(&box, "12");
    box.selectAll();
    QGuiApplication::clipboard()->setText(text);
    if (route == "Ctrl+V") {
        QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
    } else if (route == "Shift+Insert") {
        QTest::keyClick(&box, Qt::Key_Insert, Qt::ShiftModifier);
    } else if (route == "menu") {
        std::unique_ptr<QMenu> menu(box.createStandardContextMenu());
        const auto actions = menu->actions();
        const QString shortcut = '\t' + QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
        const auto paste_action = std::find_if(actions.begin(), actions.end(),
                                        [&](const QAction* a) { return a->text().endsWith(shortcut); });
        QVERIFY(paste_action != actions.end());
        (*paste_action)->trigger();
    } else {
        QMimeData data;
        data.setText(text);
        const QPointF point = box.rect().center();
        QDragEnterEvent enters_key(point.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&box, &enters_key);
        QDropEvent releases(point, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&box, &releases);
    }
    QCOMPARE(box.text(), expected);
}

void ToolkitTest::focus_selects_the_text() {
    QWidget janela;
    auto* button_widget = new QPushButton("b", &janela);
    auto* box = new QLineEdit(&janela);
    box->move(0, 40);
    janela.show();
    QVERIFY(QTest::qWaitForWindowActive(&janela));
    QTest::keyClicks(box, "34");
    // Away and back, and again while the box has the focus.
    toolkit::SetFocus(button_widget);
    QCOMPARE(QApplication::focusWidget(), button_widget);
    for (int pass = 0; pass < 2; ++pass) {
        box->deselect();
        toolkit::SetFocus(box);
        QCOMPARE(QApplication::focusWidget(), box);
        QCOMPARE(box->selectedText(), QString("34"));
    }
    QTest::keyClicks(box, "7");
    QCOMPARE(box->text(), QString("7"));
}

void ToolkitTest::text_box() {
    QWidget janela;
    auto* box = new toolkit::TextBox(32767, &janela);
    auto* short_text = new toolkit::TextBox(2, &janela);
    auto* other_one = new QLineEdit(&janela);
    short_text->move(0, 30);
    other_one->move(0, 60);
    janela.show();
    QVERIFY(QTest::qWaitForWindowActive(&janela));
    QCOMPARE(box->maxLength(), 32767);
    QCOMPARE(short_text->maxLength(), 2);
    box->setFocus();
    QGuiApplication::clipboard()->setText(QString(40000, '7'));
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(box->text().size(), 32767);

    // Undo goes back within the edit, not past the box's losing the focus.
    box->clear();
    QTest::keyClicks(box, "ab");
    QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(box->text(), QString());
    QTest::keyClicks(box, "ac");
    QVERIFY(box->isUndoAvailable());
    other_one->setFocus();
    box->setFocus();
    QCOMPARE(box->text(), QString("ac"));
    QVERIFY(!box->isUndoAvailable());
    QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(box->text(), QString("ac"));
    // Another window coming up is no end of the edit.
    QTest::keyClicks(box, "d");
    QWidget other_window;
    other_window.show();
    other_window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other_window));
    janela.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&janela));
    QVERIFY(box->isUndoAvailable());
}

void ToolkitTest::option_group() {
    QWidget janela;
    auto* before = new QPushButton("antes", &janela);
    auto* group = new toolkit::Frame("grupo", &janela);
    group->setGeometry(0, 40, 300, 60);
    QList<QRadioButton*> options;
    for (int k = 1; k <= 3; ++k) {
        auto* o = new QRadioButton(QString::number(k), group);
        o->setObjectName(QString::number(k));
        o->setGeometry(10 + 60 * (k - 1), 20, 50, 20);
        o->setChecked(k == 2);
        toolkit::join_option_group(o, 10 * k);
        options.append(o);
    }
    auto* after_value = new QPushButton("depois", &janela);
    after_value->move(0, 120);
    QWidget::setTabOrder(before, options[0]);
    QWidget::setTabOrder(options[0], options[1]);
    QWidget::setTabOrder(options[1], options[2]);
    QWidget::setTabOrder(options[2], after_value);
    janela.show();
    QVERIFY(QTest::qWaitForWindowActive(&janela));
    const auto focus = [] { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : "?"; };
    const auto checked_one = [&options] {
        QString m;
        for (auto* o : options)
            if (o->isChecked()) m += o->objectName();
        return m;
    };
    before->setObjectName("antes");
    after_value->setObjectName("depois");

    // Tab stops at the checked button only, both ways.
    before->setFocus();
    QTest::keyClick(before, Qt::Key_Tab);
    QCOMPARE(focus(), QString("2"));
    QTest::keyClick(options[1], Qt::Key_Tab);
    QCOMPARE(focus(), QString("depois"));
    QTest::keyClick(after_value, Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(focus(), QString("2"));

    // Each arrow moves the focus and the check together, round the ends.
    const QList<QPair<Qt::Key, QString>> arrows{{Qt::Key_Right, "3"}, {Qt::Key_Right, "1"}, {Qt::Key_Left, "3"},
                                               {Qt::Key_Up, "2"},    {Qt::Key_Down, "3"},  {Qt::Key_Down, "1"}};
    for (const auto& [arrow, expected_one] : arrows) {
        QTest::keyClick(QApplication::focusWidget(), arrow);
        QCOMPARE(focus(), expected_one);
        QCOMPARE(checked_one(), expected_one);
        QCOMPARE(toolkit::checked_value(options[0]), 10 * expected_one.toInt());
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(focus(), QString("depois"));
    QTest::keyClick(after_value, Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(focus(), QString("1"));

    // A button checked by the mouse is the one Tab comes back to; one that
    // only had the mouse pressed on it is not.
    QTest::mouseClick(options[2], Qt::LeftButton);
    QCOMPARE(checked_one(), QString("3"));
    QTest::mousePress(options[0], Qt::LeftButton);
    QTest::mouseRelease(options[0], Qt::LeftButton, {}, QPoint(-50, -50));
    QCOMPARE(checked_one(), QString("3"));
    QCOMPARE(toolkit::checked_value(options[1]), 30);
    before->setFocus();
    QTest::keyClick(before, Qt::Key_Tab);
    QCOMPARE(focus(), QString("3"));
}

void ToolkitTest::frame_border_through_the_caption() {
    // The top border line lies within the caption's line, above a control
    // placed just under it, and leaves the caption itself unbroken.
    toolkit::Frame frame("Qtde de Recursos");
    frame.resize(273, 49);
    QPalette colours = frame.palette();
    colours.setColor(QPalette::Window, Qt::white);
    frame.setPalette(colours);
    frame.setAutoFillBackground(true);
    const QImage image = frame.grab().toImage();
    const int height = frame.fontMetrics().height();
    // The first row drawn all across the right half, where no caption is.
    int line = -1;
    for (int y = 0; y < frame.height() && line < 0; ++y) {
        bool full = true;
        for (int x = 200; x < 270; ++x) full = full && qGray(image.pixel(x, y)) < 200;
        if (full) line = y;
    }
    QVERIFY2(line > 0 && line < height, qPrintable(QString("the top border is at row %1").arg(line)));
    QVERIFY(line < 16);  // above the option buttons at top 240 twips
    // Across the caption the border row keeps the caption's own pixels:
    // more than one shade, not a drawn line.
    QSet<QRgb> shades;
    for (int x = 12; x < 40; ++x) shades.insert(image.pixel(x, line));
    QVERIFY(shades.size() > 1);
}

namespace {

QAccessibleInterface* accessible(QObject* o) { return QAccessible::queryAccessibleInterface(o); }

}  // namespace

void ToolkitTest::labels_for_assistive_technology() {
    QWidget janela;
    auto* warning = new toolkit::AlertLabel("DEALOCK", &janela);
    auto* value = new toolkit::ValueLabel("", &janela);
    value->setAccessibleName("Vetor disponível");
    janela.show();
    QVERIFY(QTest::qWaitForWindowExposed(&janela));

    QAccessibleInterface* a = accessible(warning);
    QCOMPARE(a->role(), QAccessible::AlertMessage);
    QCOMPARE(a->text(QAccessible::Name), QString("DEALOCK"));

    QAccessibleInterface* v = accessible(value);
    QCOMPARE(v->role(), QAccessible::StaticText);
    value->setText("D = (  1   1   )");
    QCOMPARE(v->text(QAccessible::Name), QString("Vetor disponível"));
    QCOMPARE(v->text(QAccessible::Value), QString("D = (  1   1   )"));
    QAccessibleTextInterface* text_value = v->textInterface();
    QVERIFY(text_value);
    QCOMPARE(text_value->characterCount(), 16);
    QCOMPARE(text_value->text(0, text_value->characterCount()), QString("D = (  1   1   )"));
    value->setText({});
    QCOMPARE(text_value->characterCount(), 0);
}

namespace {

class TestForm : public toolkit::Form {
protected:
    void Form_Activate() override {}
};

}  // namespace

void ToolkitTest::focus_after_lock() {
    TestForm janela;
    auto* frame = new QGroupBox(&janela);
    frame->setGeometry(0, 0, 200, 100);
    auto* locks = new QPushButton("tranca", frame);
    auto* lock_and_move = new QPushButton("tranca e move", frame);
    lock_and_move->move(0, 40);
    auto* other = new QPushButton("outro", &janela);
    other->move(0, 120);
    auto* list = new QListWidget(&janela);
    list->setGeometry(0, 160, 200, 100);
    janela.set_focus_after_lock(list);
    janela.connect_click(locks, [frame] { frame->setEnabled(false); });
    janela.connect_click(lock_and_move, [frame, other] {
        frame->setEnabled(false);
        other->setFocus();
    });
    int click_count = 0;
    janela.connect_click(other, [&click_count] { ++click_count; });
    janela.show();
    QVERIFY(QTest::qWaitForWindowActive(&janela));

    QTest::mouseClick(other, Qt::LeftButton);  // no lock: the focus stays
    QCOMPARE(click_count, 1);
    QCOMPARE(QApplication::focusWidget(), other);
    QTest::mouseClick(lock_and_move, Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), other);
    frame->setEnabled(true);
    QTest::mouseClick(locks, Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), list);
    // Space on the focused button locks it just the same.
    frame->setEnabled(true);
    locks->setFocus();
    QTest::keyClick(locks, Qt::Key_Space);
    QCOMPARE(QApplication::focusWidget(), list);
}

void ToolkitTest::fit_on_screen_data() {
    QTest::addColumn<QRect>("frame");
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QPoint>("place");
    const QRect janela(204, 24, 575, 650);
    QTest::newRow("fits where it is") << janela << QRect(0, 0, 1280, 1024) << QPoint(204, 24);
    QTest::newRow("fits when moved up") << janela << QRect(0, 0, 1024, 660) << QPoint(204, 10);
    QTest::newRow("fits when moved up and left") << janela << QRect(0, 0, 700, 660) << QPoint(125, 10);
    QTest::newRow("below a panel at the top") << janela << QRect(0, 30, 1280, 994) << QPoint(204, 30);
    QTest::newRow("exactly the area") << janela << QRect(0, 0, 575, 650) << QPoint(0, 0);
    QTest::newRow("too tall: the title bar at the top") << janela << QRect(0, 0, 800, 600) << QPoint(204, 0);
    QTest::newRow("too tall and moved left (scale 2 on 1280 x 1024)") << janela << QRect(0, 0, 640, 512)
                                                                      << QPoint(65, 0);
    QTest::newRow("too wide and too tall") << janela << QRect(0, 0, 500, 400) << QPoint(0, 0);
    QTest::newRow("a screen to the right") << janela << QRect(1280, 0, 1024, 768) << QPoint(1280, 24);
    QTest::newRow("a screen to the right, too small") << janela << QRect(1280, 40, 400, 300) << QPoint(1280, 40);
}

void ToolkitTest::fit_on_screen() {
    QFETCH(QRect, frame);
    QFETCH(QRect, available);
    QFETCH(QPoint, place);
    QCOMPARE(toolkit::fit_to_screen(frame, available), place);
}

void ToolkitTest::first_letter_search() {
    toolkit::FirstLetterList list;
    list.addItems({"alfa", "beta", "Abc", "gama", "avo", " D = ( 1 )"});
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    const auto type_in = [&list](char letter) {
        QTest::keyClicks(&list, QString(QChar(letter)));
        return list.currentRow();
    };
    QCOMPARE(type_in('a'), 0);
    QCOMPARE(type_in('a'), 2);  // case aside, not "ab" gathered
    QCOMPARE(type_in('b'), 1);  // the next line with the letter after the current one
    QCOMPARE(type_in('a'), 2);
    QCOMPARE(type_in('A'), 4);
    QCOMPARE(type_in('a'), 0);  // round again from the top
    QCOMPARE(type_in('z'), 0);  // no such line: nothing moves
    QCOMPARE(list.selectedItems(), QList<QListWidgetItem*>{list.item(0)});
}

// A line far longer than the list is measured to its end, within a pixel
// of Qt's own layout of it, and its end shows when scrolled to.
void ToolkitTest::long_list_lines() {
    toolkit::FirstLetterList list;
    list.resize(249, 120);
    const QString long_one = "1" + QString(4998, 'x') + QString::fromUtf8("Ω😀9");
    list.addItems({"curta", long_one});
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    const qreal exact = QFontMetricsF(list.font()).horizontalAdvance(long_one);
    QVERIFY2(std::abs(list.sizeHintForColumn(0) - 1 - exact) <= 1,
             qPrintable(QString("%1 against %2").arg(list.sizeHintForColumn(0)).arg(exact)));

    QScrollBar* bar = list.horizontalScrollBar();
    QTRY_VERIFY(bar->maximum() > 0);
    bar->setValue(bar->maximum());
    const QRect line = list.visualItemRect(list.item(1));
    const QImage image = list.viewport()->grab().toImage();
    const QColor background = image.pixelColor(image.width() / 2, line.bottom() + 10);
    const auto ink = [&](int de, int up_to) {
        int n = 0;
        for (int x = de; x < up_to; ++x)
            for (int y = line.top(); y <= line.bottom(); ++y) n += image.pixelColor(x, y) != background;
        return n;
    };
    // The last characters stand at the right edge, and the text runs on
    // across the whole width before them.
    QVERIFY(ink(image.width() - 8, image.width()) > 0);
    QVERIFY(ink(0, image.width() / 2) > 0);
}

// A long text in a box without the focus is drawn as Qt draws its start.
void ToolkitTest::long_text_without_the_focus() {
    QWidget janela;
    auto* box = new toolkit::TextBox(32767, &janela);
    auto* qt = new QLineEdit(&janela);
    auto* other_one = new QLineEdit(&janela);
    for (QLineEdit* c : {static_cast<QLineEdit*>(box), qt}) c->resize(33, 19);
    qt->move(0, 30);
    other_one->move(0, 60);
    const QString text_value = "12" + QString(3000, 'x');
    box->setText(text_value);
    qt->setText(text_value);
    qt->home(false);
    janela.show();
    QVERIFY(QTest::qWaitForWindowActive(&janela));
    other_one->setFocus();
    QCOMPARE(box->grab().toImage(), qt->grab().toImage());
}

void ToolkitTest::twips_to_pixels() {
    static_assert(toolkit::pixels(0) == 0);
    static_assert(toolkit::pixels(7) == 0);
    static_assert(toolkit::pixels(8) == 1);
    static_assert(toolkit::pixels(500) == 33);   // 33.33
    static_assert(toolkit::pixels(615) == 41);
    static_assert(toolkit::pixels(8595) == 573);
    QCOMPARE(toolkit::pixels(3060, 735, 8595, 9360), QRect(204, 49, 573, 624));
}

QTEST_MAIN(ToolkitTest)
#include "toolkit_test.moc"

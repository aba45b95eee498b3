// The toolkit layer on its own: message boxes, the KeyPress hook, the
// first-letter list and the twips rounding.

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>

#include "toolkit/first_letter_list.h"
#include "toolkit/key_press_hook.h"
#include "toolkit/msgbox.h"
#include "toolkit/twips.h"
#include "message_boxes.h"

using toolkit::MsgBox;

class ToolkitTest : public QObject {
    Q_OBJECT

private slots:
    void ok_only_box();
    void question_box_data();
    void question_box();
    void key_press_hook();
    void first_letter_search();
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

void ToolkitTest::key_press_hook() {
    QLineEdit caixa;
    QList<int> vistos;
    new toolkit::KeyPressHook(&caixa, [&vistos](int& KeyAscii) {
        vistos.append(KeyAscii);
        if (KeyAscii == 'x' || KeyAscii == 0x1F600 || KeyAscii == 0x200B) KeyAscii = 0;
    });
    QTest::keyClicks(&caixa, "axbx");
    QCOMPARE(caixa.text(), QString("ab"));
    QTest::keyClick(&caixa, Qt::Key_Backspace);
    QTest::keyClick(&caixa, Qt::Key_Return);
    QCOMPARE(caixa.text(), QString("a"));
    // Not characters: they edit the box without the handler.
    QTest::keyClick(&caixa, Qt::Key_Left);
    QTest::keyClick(&caixa, Qt::Key_Delete);
    QTest::keyClick(&caixa, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(caixa.text(), QString());
    // A character beyond 16 bits arrives as one key press of two code units;
    // an invisible one (a zero-width space) is a character all the same.
    for (const char* texto : {"\U0001F600", "\U0001F601", "\u200B"}) {
        QKeyEvent tecla(QEvent::KeyPress, 0, Qt::NoModifier, QString::fromUtf8(texto));
        QApplication::sendEvent(&caixa, &tecla);
    }
    QCOMPARE(caixa.text(), QString::fromUtf8("\U0001F601"));
    // With Meta (Super) or Ctrl+Alt (AltGr) the box would insert the text,
    // so the handler sees it.
    caixa.clear();
    for (const Qt::KeyboardModifiers teclas : {Qt::KeyboardModifiers(Qt::MetaModifier), Qt::ControlModifier | Qt::AltModifier}) {
        QKeyEvent tecla(QEvent::KeyPress, Qt::Key_X, teclas, "x");
        QApplication::sendEvent(&caixa, &tecla);
    }
    QCOMPARE(caixa.text(), QString());
    QCOMPARE(vistos, (QList<int>{'a', 'x', 'b', 'x', 8, 13, 0x1F600, 0x1F601, 0x200B, 'x', 'x'}));
}

void ToolkitTest::first_letter_search() {
    toolkit::FirstLetterList lista;
    lista.addItems({"alfa", "beta", "Abc", "gama", "avo", " D = ( 1 )"});
    lista.show();
    QVERIFY(QTest::qWaitForWindowExposed(&lista));
    const auto digita = [&lista](char letra) {
        QTest::keyClicks(&lista, QString(QChar(letra)));
        return lista.currentRow();
    };
    QCOMPARE(digita('a'), 0);
    QCOMPARE(digita('a'), 2);  // case aside, not "ab" gathered
    QCOMPARE(digita('b'), 1);  // the next line with the letter after the current one
    QCOMPARE(digita('a'), 2);
    QCOMPARE(digita('A'), 4);
    QCOMPARE(digita('a'), 0);  // round again from the top
    QCOMPARE(digita('z'), 0);  // no such line: nothing moves
    QCOMPARE(lista.selectedItems(), QList<QListWidgetItem*>{lista.item(0)});
}

void ToolkitTest::twips_to_pixels() {
    static_assert(toolkit::Pixels(0) == 0);
    static_assert(toolkit::Pixels(7) == 0);
    static_assert(toolkit::Pixels(8) == 1);
    static_assert(toolkit::Pixels(500) == 33);   // 33.33
    static_assert(toolkit::Pixels(615) == 41);
    static_assert(toolkit::Pixels(8595) == 573);
    QCOMPARE(toolkit::Pixels(3060, 735, 8595, 9360), QRect(204, 49, 573, 624));
}

QTEST_MAIN(ToolkitTest)
#include "toolkit_test.moc"

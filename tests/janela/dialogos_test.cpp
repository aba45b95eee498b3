// The welcome box, "&Sair" with its question and thanks, and closing the
// window from its title bar.

#include <QLabel>
#include <QTest>

#include "toolkit/end.h"
#include "message_boxes.h"
#include "window_view.h"
#include "window_driver.h"
#include "window_test.h"

// Checks which message boxes the window shows at start and on exit, and when the program is asked
// to end. The end action is replaced by a recorder that counts the calls and notes the boxes shown
// and the window's visibility at that moment, so the test process survives an exit. Replies to a
// box are queued before the click or key that opens it. The recorder goes in before the base class
// sets up the window and comes out after the base cleanup.
class DialogsTest : public WindowTest {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void welcome_once();
    void exit_not_confirmed_data();
    void exit_not_confirmed();
    void exit_confirmed_data();
    void exit_confirmed();
    void closing_the_window_ends_at_once();

private:
    std::function<void()> previous_end_;
    int ends_ = 0;
    // No count of boxes can be -1, so this value shows that the end action has not run yet.
    qsizetype boxes_at_end_ = -1;
    bool visible_at_end_ = false;
};

void DialogsTest::init() {
    // One test object serves all the functions and data rows, so the count must start again each
    // time.
    ends_ = 0;
    previous_end_ = toolkit::set_end_action([this] {
        ++ends_;
        boxes_at_end_ = boxes_->shown.size();
        visible_at_end_ = window_ && window_->isVisible();
    });
    WindowTest::init();
}

void DialogsTest::cleanup() {
    // The recorder is still installed here, so an end requested while the window goes away does
    // not reach the real action.
    WindowTest::cleanup();
    toolkit::set_end_action(previous_end_);
}

void DialogsTest::welcome_once() {
    QCOMPARE(boxes_->shown.size(), 1);
    QCOMPARE(boxes_->shown[0].text, QString(" Bem vindo ao programa de calculo DEADLOCK"));
    QCOMPARE(boxes_->shown[0].title, QString("DeadLock"));
    QCOMPARE(boxes_->shown[0].icon, QMessageBox::NoIcon);
    QCOMPARE(boxes_->shown[0].buttons, QStringList{"OK"});
    QCOMPARE(window_->focusWidget()->objectName(), QString("btnCriar"));

    // Another box closing, the window hidden and shown, or activated again:
    // no second welcome.
    click(*window_, "btnCriar");
    click(*window_, "btnOkRecExist");
    // Answers the box that the next click brings up: the allocation grid is empty, so that step is
    // refused.
    boxes_->click("OK");
    click(*window_, "btnFinalizaMC");
    window_->hide();
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    window_->activateWindow();
    // Leaves time for a late second welcome, which an immediate count would miss.
    QTest::qWait(200);
    QCOMPARE(boxes_->shown.size(), 2);
    QCOMPARE(boxes_->shown[1].text, QString("Matriz não foi preenchida"));
    QCOMPARE(ends_, 0);
}

void DialogsTest::exit_not_confirmed_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("by_key");
    QTest::newRow("Cancelar") << int(MessageBoxes::Answer::Click) << false;
    QTest::newRow("Esc") << int(MessageBoxes::Answer::Escape) << false;
    QTest::newRow("close box") << int(MessageBoxes::Answer::Close) << false;
    QTest::newRow("Alt+S, Cancelar") << int(MessageBoxes::Answer::Click) << true;
}

void DialogsTest::exit_not_confirmed() {
    QFETCH(int, answer);
    QFETCH(bool, by_key);
    // A deadlock on screen, then in the middle of the next scenario.
    run_scenario(*window_, 1, 2, {"1"}, {"1", "0"}, {"1", "1"});
    choose(*window_, 2, 2);
    type_into(*window_, "txtR2", "5");
    // The view holds both the old run and the half-typed grid. In that run P1 holds the only unit,
    // so D = 0 while both processes ask for 1, and neither can run.
    const WindowView before = take_view(*window_);
    boxes_->shown.clear();

    switch (MessageBoxes::Answer(answer)) {
    case MessageBoxes::Answer::Click: boxes_->click("Cancelar"); break;
    case MessageBoxes::Answer::Escape: boxes_->press_escape(); break;
    case MessageBoxes::Answer::Close: boxes_->close(); break;
    }
    if (by_key)
        QTest::keyClick(box(*window_, "txtR2"), Qt::Key_S, Qt::AltModifier);
    else
        click(*window_, "btnSair");
    QVERIFY(boxes_->wait_for(1));
    // A wrongly accepted exit would show the thanks box or call the end action slightly later; the
    // pause lets that reach the counts below.
    QTest::qWait(50);

    QCOMPARE(boxes_->shown.size(), 1);
    QCOMPARE(boxes_->shown[0].text, QString("Tem certeza que quer abadonar o calculo do DeadLock ?"));
    QCOMPARE(boxes_->shown[0].title, QString("Atenção !!"));
    QCOMPARE(boxes_->shown[0].icon, QMessageBox::Question);
    QCOMPARE(boxes_->shown[0].buttons, (QStringList{"Cancelar", "OK"}));
    QCOMPARE(ends_, 0);

    // A click gives "&Sair" the focus; Alt+S leaves it where it was.
    WindowView expected = before;
    if (!by_key) expected.focus = "btnSair";
    const WindowView after_value = take_view(*window_);
    const QStringList changed_flag = differences(expected, after_value);
    QVERIFY2(changed_flag.isEmpty(), qPrintable(changed_flag.join("; ")));
}

void DialogsTest::exit_confirmed_data() {
    QTest::addColumn<bool>("by_key");
    QTest::newRow("click") << false;
    QTest::newRow("Alt+S") << true;
}

void DialogsTest::exit_confirmed() {
    QFETCH(bool, by_key);
    boxes_->shown.clear();
    boxes_->click("OK");
    // The first OK confirms the question and the second closes the thanks box.
    boxes_->click("OK");
    if (by_key)
        QTest::keyClick(window_.get(), Qt::Key_S, Qt::AltModifier);
    else
        click(*window_, "btnSair");
    // Alt+S presses the button and the click follows a moment later, so the count is polled rather
    // than read once.
    QTRY_COMPARE(ends_, 1);

    QCOMPARE(boxes_->shown.size(), 2);
    QCOMPARE(boxes_->shown[0].title, QString("Atenção !!"));
    QCOMPARE(boxes_->shown[1].text, QString("Obrigado por usar nosso sistema!!"));
    QCOMPARE(boxes_->shown[1].title, QString("DeadLock"));
    QCOMPARE(boxes_->shown[1].icon, QMessageBox::NoIcon);
    QCOMPARE(boxes_->shown[1].buttons, QStringList{"OK"});
    // The end comes after the thanks box has closed, with the window still up.
    QCOMPARE(boxes_at_end_, 2);
    QVERIFY(visible_at_end_);
}

void DialogsTest::closing_the_window_ends_at_once() {
    choose(*window_, 2, 2);
    boxes_->shown.clear();
    QVERIFY(window_->close());
    // Compared without waiting: the end action must already have run when close() returns.
    QCOMPARE(ends_, 1);
    // Gives a question or thanks box time to appear, since closing from the title bar must show
    // neither.
    QTest::qWait(100);
    QCOMPARE(boxes_->shown.size(), 0);
}

QTEST_MAIN(DialogsTest)
#include "dialogos_test.moc"

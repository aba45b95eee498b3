// The dialog in which a student checks their answer, driven with the real
// widgets: a right answer, a wrong one's hint and its answer on request, the
// recovery of a deadlock, the focus kept for the next try, a grid refused as
// its step refuses it, and nothing changed in the window.

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "calculo/notacao.h"
#include "message_boxes.h"
#include "window_driver.h"
#include "window_test.h"
#include "window_view.h"

namespace {

// Tests the answer dialog by comparing the text it writes with the expected sentences. Every test
// gets a fresh window and message box recorder from init, fills in a scenario, and passes the
// student's answer to answer(), which opens the dialog, types, presses Enter and returns what
// txtResposta then holds. Several tests also take a view of the window before and after, leaving
// out the dialog's controls because the dialog is found among the window's children. The last test
// opens the dialog by its shortcut instead.
QDialog* check_dialog(const QWidget& window) { return window.findChild<QDialog*>("DialogoConferir"); }

// The window's view without the dialog's own controls.
WindowView view_without_dialog(const janela::FrmPrincipal& window) {
    WindowView v = take_view(window);
    // Before the first opening there is no dialog and nothing to remove, so a view taken then can
    // still be compared with one taken while the dialog is open.
    if (const QDialog* dialog = check_dialog(window)) {
        for (const QWidget* w : dialog->findChildren<QWidget*>()) {
            v.enabled.remove(w->objectName());
            v.visible.remove(w->objectName());
            v.texts.remove(w->objectName());
        }
        // findChildren returns the descendants and not the dialog itself, so its own name is
        // removed apart.
        v.enabled.remove(dialog->objectName());
        v.visible.remove(dialog->objectName());
    }
    return v;
}

// Opens the dialog through its action, types the answer and presses Enter.
QString answer(janela::FrmPrincipal& window, const QString& order, const QString* blocked = nullptr) {
    window.findChild<QAction*>("acaoConferirResposta")->trigger();
    QDialog* dialog = check_dialog(window);
    // Focus and keys depend on the dialog being the active window. The failure comes back as text,
    // so the caller's QCOMPARE fails and prints it.
    if (!dialog || !QTest::qWaitFor([&] { return dialog->isActiveWindow(); })) return "no dialog";
    auto* txt_order = control<QLineEdit>(*dialog, "txtOrdem");
    // A test may call this twice with the dialog still open; without clearing, the new keys could
    // be added to the earlier answer.
    txt_order->clear();
    QTest::keyClicks(txt_order, order);
    auto* check_it = control<QCheckBox>(*dialog, "chkBloqueados");
    // A null pointer means that the student says nothing about blocked processes, which differs
    // from an empty text. The box is set both ways, so an earlier call cannot leave it checked.
    check_it->setChecked(blocked != nullptr);
    if (blocked) {
        auto* txt = control<QLineEdit>(*dialog, "txtBloqueados");
        txt->clear();
        QTest::keyClicks(txt, *blocked);
    }
    QTest::keyClick(txt_order, Qt::Key_Return);
    return control<QPlainTextEdit>(*dialog, "txtResposta")->toPlainText();
}

}  // namespace

class AnswerCheckTest : public WindowTest {
    Q_OBJECT

private slots:
    void init();

    void a_right_answer_changes_nothing_in_the_window();
    void a_wrong_answer_gets_a_hint_and_the_answer_on_request();
    void the_focus_stays_in_the_box_typed_in();
    void the_examples_are_no_samples_answer();
    void a_deadlock_with_its_blocked_set_and_recovery();
    void an_unfilled_grid_is_refused_as_its_step_refuses_it();
    void an_answer_that_is_not_numbers_is_explained();
    void the_boxes_are_read_again_at_each_check();
    void menus_and_ctrl_k_open_it();

private:
};

void AnswerCheckTest::init() {
    WindowTest::init();
    QVERIFY(window_);
    boxes_->shown.clear();
}

void AnswerCheckTest::a_right_answer_changes_nothing_in_the_window() {
    run_worked_example(*window_);
    const WindowView before = view_without_dialog(*window_);

    QCOMPARE(answer(*window_, "2 1"), QString("Resposta correta.\nO cenário tem 1 ordem válida."));
    QCOMPARE(boxes_->shown.size(), 0);
    // The focus stays where the next try is typed, and the verdict is said
    // at once, as a notification of the dialog that shows its lines.
    QCoreApplication::processEvents();
    QWidget* focus = QApplication::focusWidget();
    QCOMPARE(focus->objectName(), QString("txtOrdem"));
    QStringList said;
    for (QWidget* w : focus->window()->findChildren<QWidget*>())
        if (QAccessibleInterface* i = QAccessible::queryAccessibleInterface(w);
            i->role() == QAccessible::Notification && w->isVisible())
            said.append(i->text(QAccessible::Name));
    QCOMPARE(said, QStringList{"Resposta correta. O cenário tem 1 ordem válida."});
    QCOMPARE(view_without_dialog(*window_), before);
}

void AnswerCheckTest::a_wrong_answer_gets_a_hint_and_the_answer_on_request() {
    run_worked_example(*window_);
    const WindowView before = view_without_dialog(*window_);
    QCOMPARE(answer(*window_, "1,2"), QString("Resposta errada: passo 1: P1 pede 2 de R1, só há 1 disponível."));
    QDialog* dialog = check_dialog(*window_);
    auto* reveal = control<QPushButton>(*dialog, "btnMostrarResposta");
    QVERIFY(reveal->isEnabled());
    QCOMPARE(reveal->text(), QString("&Mostrar a resposta"));
    // The access key presses the button, which clicks as it comes up.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_M, Qt::AltModifier);
    auto* result = control<QPlainTextEdit>(*dialog, "txtResposta");
    QTRY_COMPARE(result->toPlainText(), QString("Resposta errada: passo 1: P1 pede 2 de R1, só há 1 disponível.\n"
                                            "Resposta esperada: P2 e P1 executam, nessa ordem; nenhum processo fica bloqueado.\n"
                                            "O cenário tem 1 ordem válida."));
    QCOMPARE(result->accessibleDescription(), result->toPlainText());
    QVERIFY(!reveal->isEnabled());
    QCOMPARE(QApplication::focusWidget(), control<QWidget>(*dialog, "txtOrdem"));

    QCOMPARE(answer(*window_, "2"), QString("Resposta errada: passo 2: P1 ainda poderia executar."));
    QCOMPARE(result->accessibleDescription(), result->toPlainText());
    QCOMPARE(answer(*window_, "2 1"), QString("Resposta correta.\nO cenário tem 1 ordem válida."));
    QVERIFY(!reveal->isEnabled());
    QCOMPARE(view_without_dialog(*window_), before);
}

void AnswerCheckTest::the_focus_stays_in_the_box_typed_in() {
    run_worked_example(*window_);
    answer(*window_, "1 2");
    QDialog* dialog = check_dialog(*window_);
    QCOMPARE(QApplication::focusWidget(), control<QWidget>(*dialog, "txtOrdem"));
    // The next try is typed at once, and the result is a Tab or two away.
    QTest::keyClicks(QApplication::focusWidget(), "x");
    QCOMPARE(control<QLineEdit>(*dialog, "txtOrdem")->text(), QString("1 2x"));
    QStringList tabs;
    for (int k = 0; k < 2; ++k) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        tabs << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(tabs, (QStringList{"chkBloqueados", "txtResposta"}));

    const QString blocked = "nenhum";
    answer(*window_, "2", &blocked);
    QCOMPARE(QApplication::focusWidget(), control<QWidget>(*dialog, "txtBloqueados"));
    // A click on the button leaves the focus in the box too.
    control<QLineEdit>(*dialog, "txtOrdem")->setFocus();
    QTest::keyClicks(control<QLineEdit>(*dialog, "txtOrdem"), " 1");
    QTest::mouseClick(control<QPushButton>(*dialog, "btnConferir"), Qt::LeftButton);
    QCOMPARE(control<QPlainTextEdit>(*dialog, "txtResposta")->toPlainText(), QString("Resposta correta.\nO cenário tem 1 ordem válida."));
    QCOMPARE(QApplication::focusWidget(), control<QWidget>(*dialog, "txtOrdem"));

    // The blocked box typed in, then turned off: the order's box takes the focus.
    answer(*window_, "2", &blocked);
    control<QCheckBox>(*dialog, "chkBloqueados")->setChecked(false);
    QTest::mouseClick(control<QPushButton>(*dialog, "btnConferir"), Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), control<QWidget>(*dialog, "txtOrdem"));
    // The buttons are reached by Tab in the order they stand.
    QStringList buttons;
    for (QWidget* w = control<QWidget>(*dialog, "btnConferir"); buttons.size() < 3; w = w->nextInFocusChain())
        if (qobject_cast<QPushButton*>(w)) buttons << w->objectName();
    QCOMPARE(buttons, (QStringList{"btnConferir", "btnMostrarResposta", "btnFechar"}));
}

void AnswerCheckTest::the_examples_are_no_samples_answer() {
    // Each box's example, checked as the answer to every sample in its place:
    // the order is wrong, and so is the blocked set for every valid order.
    const QStringList samples = QDir(EXEMPLOS).entryList({"*.json"}, QDir::Files);
    QVERIFY(samples.size() >= 5);
    for (const QString& name : samples) {
        if (name.startsWith("banqueiro_")) continue;  // they open in the banker's window
        QVERIFY(window_->open_scenario(QDir(EXEMPLOS).filePath(name)));
        window_->findChild<QAction*>("acaoConferirResposta")->trigger();
        QDialog* dialog = check_dialog(*window_);
        const auto example = [&](const char* box_name) {
            auto* box_widget = control<QLineEdit>(*dialog, box_name);
            box_widget->clear();  // the example of an empty box
            const QString text = box_widget->placeholderText();
            return text.startsWith("ex.: ") ? text.mid(5) : "(sem exemplo) " + text;
        };
        const QString blocked = example("txtBloqueados");
        const QStringList verdict = answer(*window_, example("txtOrdem"), &blocked).split('\n');
        QVERIFY2(verdict.size() == 2 && verdict[0].startsWith("Resposta errada: passo "), qPrintable(name));
        QCOMPARE(verdict[1], QString("Os bloqueados da resposta também estão errados."));
    }
    QCOMPARE(boxes_->shown.size(), 0);
}

void AnswerCheckTest::a_deadlock_with_its_blocked_set_and_recovery() {
    // The textbook case in deadlock: D = (2 1 0 0), nothing fits.
    run_scenario(*window_, 4, 3, {"4", "2", "3", "1"}, {"0", "0", "1", "0", "2", "0", "0", "1", "0", "1", "2", "0"},
                 {"2", "0", "0", "1", "1", "0", "1", "0", "2", "1", "0", "1"});
    const QString recovery_result =
        "Para encerrar o deadlock: encerrar P1 (depois P2 e P3 executam); ou P2 (depois P1 e P3 executam); ou P3 "
        "(depois P2 e P1 executam).\nEncerrando sempre o bloqueado de maior número: P3.";
    const QString all = "1 2 3";
    QCOMPARE(answer(*window_, "", &all), "Resposta correta.\nO cenário tem 1 ordem válida.\n" + recovery_result);
    const QString dois = "2";
    QCOMPARE(answer(*window_, "", &dois), QString("Resposta errada: P1, P2 e P3 ficam bloqueados (a resposta diz: P2)."));
    click(*check_dialog(*window_), "btnMostrarResposta");
    QCOMPARE(control<QPlainTextEdit>(*check_dialog(*window_), "txtResposta")->toPlainText(),
             "Resposta errada: P1, P2 e P3 ficam bloqueados (a resposta diz: P2).\n"
             "Resposta esperada: nenhum processo executa; P1, P2 e P3 ficam bloqueados.\n"
             "O cenário tem 1 ordem válida.\n" + recovery_result);
    // A wrong order with the right blocked set: the recovery waits for the button, as it names the blocked.
    QCOMPARE(answer(*window_, "3", &all), QString("Resposta errada: passo 1: P3 pede 1 de R4, não há nenhum disponível.\n"
                                                  "Os bloqueados da resposta estão certos."));
}

void AnswerCheckTest::an_unfilled_grid_is_refused_as_its_step_refuses_it() {
    choose(*window_, 2, 2);
    type_into(*window_, "txtR1", "3");
    type_into(*window_, "txtR2", "2");
    click(*window_, "btnOkRecExist");
    const WindowView before = view_without_dialog(*window_);

    QCOMPARE(answer(*window_, "1 2"), QString());
    QVERIFY(boxes_->wait_for(1));
    QCOMPARE(boxes_->shown.front().text, QString("Matriz não foi preenchida"));
    QCOMPARE(view_without_dialog(*window_), before);
    // Checked by a click this time: once the box is closed, the answer is typed again in its box.
    QDialog* dialog = check_dialog(*window_);
    QTest::mouseClick(control<QPushButton>(*dialog, "btnConferir"), Qt::LeftButton);
    QVERIFY(boxes_->wait_for(2));
    QVERIFY(QTest::qWaitFor([&] { return dialog->isActiveWindow(); }));
    QCOMPARE(QApplication::focusWidget(), control<QWidget>(*dialog, "txtOrdem"));
}

void AnswerCheckTest::an_answer_that_is_not_numbers_is_explained() {
    run_worked_example(*window_);
    QCOMPARE(answer(*window_, "P2 p1"), QString("Resposta correta.\nO cenário tem 1 ordem válida."));
    const QString forms = QString::fromUtf8(calculo::NotationForms.data(), static_cast<qsizetype>(calculo::NotationForms.size()));
    QCOMPARE(answer(*window_, "2 > 1"), "Ordem de execução: \">\" não é um processo; " + forms + ".");
    const QString wrong = "um";
    QCOMPARE(answer(*window_, "2 1", &wrong), "Bloqueados: \"um\" não é um processo; " + forms + ".");
    const QString twice = "P1, 1";
    QCOMPARE(answer(*window_, "2 1", &twice), QString("Bloqueados: P1 aparece duas vezes."));
    QCOMPARE(boxes_->shown.size(), 0);
}

void AnswerCheckTest::the_boxes_are_read_again_at_each_check() {
    run_worked_example(*window_);
    QCOMPARE(answer(*window_, "2 1"), QString("Resposta correta.\nO cenário tem 1 ordem válida."));
    // With the dialog still open, P1 now asks for nothing: both orders fit.
    box(*window_, "txtReq1")->setText("0");
    box(*window_, "txtReq2")->setText("0");
    // This order fails in the unchanged example because P1 asks for too much of R1. It passes now
    // without btnFinalizaMR being pressed again, so the check reads the boxes and not the last
    // run.
    QCOMPARE(answer(*window_, "1 2"), QString("Resposta correta.\nO cenário tem 2 ordens válidas."));
}

void AnswerCheckTest::menus_and_ctrl_k_open_it() {
    QAction* action = window_->findChild<QAction*>("acaoConferirResposta");
    QVERIFY(action);
    QCOMPARE(action->text(), QString("Conferir minha resposta…"));
    QCOMPARE(action->shortcut(), QKeySequence("Ctrl+K"));
    QVERIFY(window_->actions().contains(action));
    QVERIFY(control(*window_, "ListBox3")->actions().contains(action));

    // From a box, where a line edit could take Ctrl+K for itself.
    choose(*window_, 2, 2);
    QCOMPARE(QApplication::focusWidget()->objectName(), QString("txtR1"));
    // Sent to the focused line edit, not to the window, so that the shortcut has to win over the
    // edit's own handling of the key.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_K, Qt::ControlModifier);
    QDialog* dialog = check_dialog(*window_);
    QVERIFY(dialog && dialog->isVisible());
    QVERIFY(QTest::qWaitFor([&] { return dialog->isActiveWindow(); }));
    QCOMPARE(QApplication::focusWidget()->objectName(), QString("txtOrdem"));
}

QTEST_MAIN(AnswerCheckTest)
#include "conferir_test.moc"

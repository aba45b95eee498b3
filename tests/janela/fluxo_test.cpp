// The input workflow typed and clicked through the window: the worked
// example, the deadlock case, the key filter and length limits, the access
// keys, clearing, the refusals and the restart.

#include <algorithm>

#include <QClipboard>
#include <QFile>
#include <QGroupBox>
#include <QMenu>
#include <QMimeData>
#include <QLabel>
#include <QListWidget>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include "calculo/recusa.h"
#include "message_boxes.h"
#include "window_view.h"
#include "window_driver.h"
#include "window_test.h"

namespace {

// Reads the expected transcript as UTF-8 and cuts it at line feeds. A final line feed would leave
// one empty string at the end, which is dropped so that the list can be compared with the window's
// transcript line for line. If the file cannot be opened, qFatal ends the whole test program,
// since a comparison against nothing would tell nothing.
QStringList worked_example_lines() {
    QFile file_name(TRANSCRICAO);
    if (!file_name.open(QIODevice::ReadOnly)) qFatal("cannot read %s", TRANSCRICAO);
    QStringList lines = QString::fromUtf8(file_name.readAll()).split('\n');
    if (lines.back().isEmpty()) lines.removeLast();
    return lines;
}

// Builds object names from a family and box numbers: "txtLinha" with {1, 7} gives txtLinha1 and
// txtLinha7. The numbers keep the order given, which matters to expect_visible().
QStringList names(const char* family, std::initializer_list<int> ks) {
    QStringList n;
    for (int k : ks) n.append(family + QString::number(k));
    return n;
}

}  // namespace

// Plays the window's three steps as a user would: existing resources E in txtR, allocation C in
// txtLinha, requests R in txtReq, each closed by its own button. A test picks the dimensions with
// choose(), fills boxes, clicks and then reads widgets, state() and the message boxes recorded in
// boxes_. Both grids number their 30 boxes six to a row whatever the dimensions, so row p, column
// r is box (p - 1) * 6 + r, and a 2 x 2 block is boxes 1, 2, 7 and 8. Qt Test runs the slots,
// repeating a test for each row its _data slot adds.
class FlowTest : public WindowTest {
    Q_OBJECT

private slots:
    void init();

    void worked_example_step_by_step();
    void deadlock_shows_the_warning();
    void long_lines_scroll_into_view();
    void existing_resource_keys_data();
    void existing_resource_keys();
    void grid_boxes_take_anything_data();
    void grid_boxes_take_anything();
    void access_keys();
    void tab_skips_what_cannot_take_the_focus();
    void clearing_in_the_middle_of_a_step();
    void clearing_after_a_run();
    void refusals_change_nothing_data();
    void refusals_change_nothing();
    void restart_locks_the_later_steps();
    void cells_outside_the_dimensions_do_not_count();
    void grid_visibility_data();
    void grid_visibility();
    void next_scenario_by_keyboard();
    void existing_resources_take_only_digits_data();
    void existing_resources_take_only_digits();
    void option_groups_by_keyboard();
    void warning_goes_with_its_transcript();
    void texts_fit_data();
    void texts_fit();

private:
    // Finds a control by object name. The default type is enough for checks on enabling and
    // visibility; a test that needs text or a checked state names the concrete class.
    template <class T = QWidget>
    T* c(const QString& name_text) const { return control<T>(*window_, name_text); }
    // Asks whether the control would show if the window did, so the answer depends on the control
    // and its parents inside the window, not on the window being on screen.
    bool visible(const QString& name_text) const { return c(name_text)->isVisibleTo(window_.get()); }
    // Uses the window's own focus widget, which stays known even when the window is not the active
    // one. With no focus widget the result is an empty string rather than a null access.
    QString focus() const { return window_->focusWidget() ? window_->focusWidget()->objectName() : QString(); }
    void expect_visible(const QString& family, const QStringList& shown) const;
};

// Qt Test calls this before every test and every data row. The base set-up runs first; then the
// recorded message boxes are dropped, so that a test can count them from 0. The guard covers a
// base set-up that leaves no recorder.
void FlowTest::init() {
    WindowTest::init();
    if (boxes_) boxes_->shown.clear();
}

// Exactly the boxes of the family that are named are visible.
void FlowTest::expect_visible(const QString& family, const QStringList& shown) const {
    QStringList seen_ones;
    // Walks the whole 6 x 5 grid in rising order, so the expected names must rise too. Hidden
    // boxes outside the current dimensions are checked as well. The comparison below leaves just
    // this helper when it fails; the calling test goes on.
    for (int k = 1; k <= 30; ++k)
        if (visible(family + QString::number(k))) seen_ones.append(family + QString::number(k));
    QCOMPARE(seen_ones, shown);
}

void FlowTest::worked_example_step_by_step() {
    // Two resources and two processes. The resource boxes beyond the second, and their labels,
    // must stay hidden.
    choose(*window_, 2, 2);
    QCOMPARE(window_->state().QtdeRecursos, 2);
    QCOMPARE(window_->state().QtdeProcessos, 2);
    QVERIFY(visible("txtR1") && visible("lblRec2") && visible("txtR2"));
    QVERIFY(!visible("txtR3") && !visible("lblRec3"));
    QVERIFY(c("FrameRecExistente")->isEnabled() && c("btnNovo")->isEnabled());
    QCOMPARE(focus(), QString("txtR1"));

    type_into(*window_, "txtR1", "3");
    type_into(*window_, "txtR2", "2");
    click(*window_, "btnOkRecExist");
    // Finishing a step locks its own frame and opens the next one; the request frame has to wait
    // for the allocation.
    QVERIFY(!c("FrameRecExistente")->isEnabled());
    QVERIFY(c("FrameAloCorrente")->isEnabled());
    QVERIFY(!c("FrameRequisicoes")->isEnabled());
    // The vector counts from 1 and still equals E here, because nothing has been allocated yet.
    QCOMPARE(window_->state().VetorD[1], 3);
    QCOMPARE(window_->state().VetorD[2], 2);
    expect_visible("txtLinha", names("txtLinha", {1, 2, 7, 8}));
    expect_visible("txtReq", names("txtReq", {1, 2, 7, 8}));
    QCOMPARE(focus(), QString("txtLinha1"));

    type_grid(*window_, "txtLinha", 2, {"1", "0", "1", "1"});
    click(*window_, "btnFinalizaMC");
    QVERIFY(!c("FrameAloCorrente")->isEnabled());
    QVERIFY(c("FrameRequisicoes")->isEnabled());
    // D is E minus the column sums of C: 3 - (1 + 1) = 1 and 2 - (0 + 1) = 1.
    QCOMPARE(c<QLabel>("LabelVD")->text(), QString("D = (  1   1   )"));
    // Cells are stored as the typed text, process first and resource second. The opposite cell,
    // row 1 and column 2, holds "0", so swapped indices would be noticed.
    QCOMPARE(window_->state().MatrizC[2][1], std::string("1"));
    QCOMPARE(focus(), QString("txtReq1"));

    // With D = (1, 1), process 1 asks for (2, 2) and has to wait, while process 2 asks for (1, 0)
    // and can run. Its release brings D to (2, 2), which is then enough for process 1.
    type_grid(*window_, "txtReq", 2, {"2", "2", "1", "0"});
    click(*window_, "btnFinalizaMR");
    QCOMPARE(transcript(*window_), worked_example_lines());
    QVERIFY(!visible("lblDeaLock"));
    QVERIFY(!c("FrameRequisicoes")->isEnabled());
    // The caption keeps the D from before the run, whereas the vector has moved on: with both
    // processes finished everything is released and it equals E = (3, 2) again.
    QCOMPARE(c<QLabel>("LabelVD")->text(), QString("D = (  1   1   )"));
    QCOMPARE(window_->state().VetorD[1], 3);
    QCOMPARE(window_->state().VetorD[2], 2);
    QCOMPARE(boxes_->shown.size(), 0);
}

void FlowTest::deadlock_shows_the_warning() {
    // One resource, two processes: E = 1 and process 1 holds 1, so D = 0. Both processes ask for
    // 1, neither can start, and the transcript stops straight after D.
    run_scenario(*window_, 1, 2, {"1"}, {"1", "0"}, {"1", "1"});
    QCOMPARE(transcript(*window_), (QStringList{"« RECURSO DISPONIVEL »", "D = (  0  )", "",
                                                "##############################",
                                                "#     PROCESSO INTERROMPIDO      #",
                                                "##############################"}));
    QVERIFY(visible("lblDeaLock"));
    // The deadlock is reported by the label alone, with no message box to answer.
    QCOMPARE(boxes_->shown.size(), 0);
}

void FlowTest::long_lines_scroll_into_view() {
    // Process 1 runs and the listing shows process 2's request as typed, far
    // wider than the list; the scroll bar must reach the end of that line.
    const QString long_one = QString(60, '0') + "5";
    // The long request stands in the second row, in txtReq7, because the first boxes of row 1 take
    // just two characters. D = 2 - 1 = 1 lets process 1 run; the 60 zeros add width without
    // changing the value 5.
    run_scenario(*window_, 1, 2, {"2"}, {"1", "0"}, {"1", long_one});
    const auto lines = transcript(*window_);
    QVERIFY(lines.contains("      (" + long_one + "   )"));
    auto* list = control<QListWidget>(*window_, "ListBox3");
    // Measured in the list's own font. The check that follows makes sure the line really is wider
    // than the view, since otherwise the scroll bar test would pass without proving anything.
    int widest = 0;
    for (const QString& line : lines) widest = std::max(widest, list->fontMetrics().horizontalAdvance(line));
    QVERIFY(widest > list->viewport()->width());
    // The list lays its lines out after the click has returned.
    QTRY_VERIFY(list->horizontalScrollBar()->maximum() + list->viewport()->width() >= widest);
}

void FlowTest::existing_resource_keys_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("enters");  // how often the box saw Enter
    QTest::newRow("digits") << "12" << "12" << 0;
    // Refused keys are skipped one by one and the rest of the typing goes on, so the 7 still
    // arrives. Pasted text is treated differently: one bad character refuses the whole of it.
    QTest::newRow("letters and signs refused") << "a-.+ 7x" << "7" << 0;
    QTest::newRow("two characters at most") << "123" << "12" << 0;
    QTest::newRow("Enter passes") << "4\r5" << "45" << 1;
    QTest::newRow("Backspace passes") << "9\b8" << "8" << 0;
    // In the character table "/" comes just before "0" and ":" just after "9", so this row catches
    // a range check that is off by one at either end.
    QTest::newRow("the ends of the digits") << "/0:9" << "09" << 0;
}

void FlowTest::existing_resource_keys() {
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    QFETCH(int, enters);
    // Six resources, so that all six boxes are on screen and can be typed into.
    choose(*window_, 6, 1);
    for (int r = 1; r <= 6; ++r) {
        const QString name_text = QStringLiteral("txtR%1").arg(r);
        // The spy must be connected before the typing, or the Enter would be missed. A new one for
        // each box starts its count at 0.
        QSignalSpy enter(box(*window_, name_text), &QLineEdit::returnPressed);
        type_into(*window_, name_text, typed);
        QCOMPARE(box(*window_, name_text)->text(), expected);
        QCOMPARE(enter.count(), enters);
    }
    QCOMPARE(boxes_->shown.size(), 0);
}

void FlowTest::grid_boxes_take_anything_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");
    const QString long_text(200, '7');
    for (const char* family_name : {"txtLinha", "txtReq"}) {
        // Boxes 1 and 3 are the two ends of the range limited to two characters, 4 and 30 the two
        // ends of the unlimited one. The sign counts towards the limit, so "-1x" becomes "-1".
        for (int k : {1, 3})
            QTest::addRow("%s%d limited", family_name, k) << family_name + QString::number(k) << "-1x" << "-1";
        for (int k : {4, 30})
            QTest::addRow("%s%d unlimited", family_name, k) << family_name + QString::number(k) << "ab-+.,* " + long_text
                                                        << "ab-+.,* " + long_text;
    }
}

void FlowTest::grid_boxes_take_anything() {
    QFETCH(QString, name);
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    // The full 6 x 5 size, so that box 30 is on screen too.
    choose(*window_, 6, 5);
    click(*window_, "btnOkRecExist");
    // The request boxes open only after an accepted allocation, and an empty one is refused. A 1
    // in the last cell, row 5 and column 6, is enough to get through and leaves the box under test
    // untouched.
    if (name.startsWith("txtReq")) {
        type_into(*window_, "txtLinha30", "1");
        click(*window_, "btnFinalizaMC");
    }
    type_into(*window_, name, typed);
    QCOMPARE(box(*window_, name)->text(), expected);
}

void FlowTest::access_keys() {
    // Alt+L does nothing while "&Limpar" is disabled: the grids stay and
    // the focus stays in the grid.
    click(*window_, "btnCriar");
    // Clearing disables "&Limpar" but leaves the resource step open, and its "Ok" then shows the
    // grid without enabling the button again. That gives a visible grid together with a disabled
    // "&Limpar".
    click(*window_, "btnNovo");
    click(*window_, "btnOkRecExist");
    QCOMPARE(focus(), QString("txtLinha1"));
    QTest::keyClick(window_->focusWidget(), Qt::Key_L, Qt::AltModifier);
    // A button's access key clicks it with a short delay, so an unwanted click would come after
    // the key call returns. Checking at once would pass too early. The tests for keys that do work
    // poll with QTRY for the same reason.
    QTest::qWait(300);
    QVERIFY(!c("btnNovo")->isEnabled());
    QCOMPARE(focus(), QString("txtLinha1"));
    QVERIFY(visible("txtLinha1"));
    QCOMPARE(box(*window_, "txtLinha1")->text(), QString());

    QTest::keyClick(window_.get(), Qt::Key_O, Qt::AltModifier);
    QTRY_VERIFY(visible("txtR1"));
    QTRY_COMPARE(focus(), QString("txtR1"));
    // No option was clicked, so these are the window's starting choices: 4 resources and 3
    // processes.
    QCOMPARE(window_->state().QtdeRecursos, 4);
    QCOMPARE(window_->state().QtdeProcessos, 3);

    // From inside a box as well.
    QTest::keyClick(box(*window_, "txtR1"), Qt::Key_L, Qt::AltModifier);
    QTRY_VERIFY(!c("btnNovo")->isEnabled());
    QTRY_COMPARE(focus(), QString("btnCriar"));

    // The answer is arranged before the key that brings up the box, because the box waits for one
    // once it is open.
    boxes_->click("Cancelar");
    QTest::keyClick(window_.get(), Qt::Key_S, Qt::AltModifier);
    // The click from the access key is delayed, so the box has to be waited for before its title
    // is read.
    QVERIFY(boxes_->wait_for(1));
    QCOMPARE(boxes_->shown[0].title, QString("Atenção !!"));
}

void FlowTest::tab_skips_what_cannot_take_the_focus() {
    choose(*window_, 2, 3);
    // Nine Tab presses make ten entries. The last equals the first, which shows that the round is
    // closed and has nine stops. Three processes is Option9 (6 + 3) and two resources is Option2.
    QStringList path{focus()};
    for (int step = 0; step < 9; ++step) {
        QTest::keyClick(window_->focusWidget(), Qt::Key_Tab);
        path.append(focus());
    }
    // The grids are hidden and their frames disabled; labels and frames
    // never take the focus; the option groups follow "&Sair", highest index
    // first, each stopping once at its checked button; then the list and
    // round to "&Ok".
    QCOMPARE(path, (QStringList{"txtR1", "txtR2", "btnOkRecExist", "btnNovo", "btnSair", "Option9", "Option2",
                                   "ListBox3", "btnCriar", "txtR1"}));
}

void FlowTest::clearing_in_the_middle_of_a_step() {
    choose(*window_, 2, 2);
    type_into(*window_, "txtR1", "3");
    click(*window_, "btnOkRecExist");
    type_into(*window_, "txtLinha1", "5");
    // A copy, not a reference, so the comparison after the click sees what changed. It is taken
    // after the typing so that only the clearing lies between the two.
    const auto state = window_->state();

    click(*window_, "btnNovo");
    expect_visible("txtLinha", {});
    expect_visible("txtReq", {});
    // Clearing hides the grids but does not lock the step in progress: its frame and its
    // "Finalizar" stay enabled.
    QVERIFY(c("FrameAloCorrente")->isEnabled());
    QVERIFY(c("btnFinalizaMC")->isEnabled());
    QVERIFY(!c("btnNovo")->isEnabled());
    QVERIFY(visible("txtR1") && visible("txtR2"));
    QCOMPARE(focus(), QString("btnCriar"));
    QVERIFY(window_->state() == state);

    // The step can still be finished: the hidden cell counts.
    click(*window_, "btnFinalizaMC");
    QCOMPARE(boxes_->shown.size(), 0);
    // txtR2 was left empty and counts as 0. D = 3 - 5 = -2 for the first resource and 0 for the
    // second: a negative D is accepted, and its minus takes the place of the space before a
    // positive number.
    QCOMPARE(c<QLabel>("LabelVD")->text(), QString("D = ( -2   0   )"));
    expect_visible("txtReq", names("txtReq", {1, 2, 7, 8}));
}

void FlowTest::clearing_after_a_run() {
    run_scenario(*window_, 1, 2, {"1"}, {"1", "0"}, {"1", "1"});
    QVERIFY(visible("lblDeaLock"));
    const auto state = window_->state();

    click(*window_, "btnNovo");
    // The outputs of the run go: the transcript, the D caption and the warning. Unlike clearing in
    // the middle of a step, no step frame is enabled afterwards, as the run has already locked the
    // last one.
    QCOMPARE(transcript(*window_), QStringList());
    QCOMPARE(c<QLabel>("LabelVD")->text(), QString());
    QVERIFY(!visible("lblDeaLock"));
    expect_visible("txtLinha", {});
    expect_visible("txtReq", {});
    for (const char* frame : {"FrameRecExistente", "FrameAloCorrente", "FrameRequisicoes"})
        QVERIFY(!c(frame)->isEnabled());
    QVERIFY(!c("btnNovo")->isEnabled());
    QCOMPARE(focus(), QString("btnCriar"));
    // Clearing touches what is on screen and not the stored scenario.
    QVERIFY(window_->state() == state);

    // The next scenario finds the texts typed before.
    click(*window_, "btnCriar");
    click(*window_, "btnOkRecExist");
    // One resource and two processes: column 1 of rows 1 and 2, which is boxes 1 and 7.
    expect_visible("txtLinha", names("txtLinha", {1, 7}));
    QCOMPARE(box(*window_, "txtLinha1")->text(), QString("1"));
    QCOMPARE(box(*window_, "txtReq7")->text(), QString("1"));
}

void FlowTest::refusals_change_nothing_data() {
    QTest::addColumn<int>("m");
    QTest::addColumn<QStringList>("E");
    QTest::addColumn<QStringList>("C");  // row by row, m to a row, 2 rows; row 1 takes 2 characters
    QTest::addColumn<QStringList>("R");  // empty: the allocation step is refused
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("fault");  // the box that takes the focus after the message, or none
    // The expected texts come from the same table as the program's messages, so these rows check
    // which refusal is raised and not its wording.
    const QString empty_one = QString::fromUtf8(calculo::message(calculo::Recusa::NaoPreenchida).data());
    const QString outside = QString::fromUtf8(calculo::message(calculo::Recusa::ForaDoLimite).data());

    QTest::newRow("allocation empty") << 2 << QStringList{"3", "2"} << QStringList{"", "", "", ""} << QStringList{}
                                      << empty_one << QString();
    QTest::newRow("allocation of zeros") << 2 << QStringList{"3", "2"} << QStringList{"0", "0", "0", "0"}
                                         << QStringList{} << empty_one << QString();
    // 3 and -3 in the same column add up to 0. Having text in the boxes is not enough; the test
    // for "filled" looks at the sum.
    QTest::newRow("allocation cancelling out") << 2 << QStringList{"3", "2"} << QStringList{"3", "", "-3", ""}
                                               << QStringList{} << empty_one << QString();
    QTest::newRow("allocation rounding to 0") << 2 << QStringList{"3", "2"} << QStringList{"0.4", "0.4", "", ""}
                                              << QStringList{} << empty_one << QString();
    // Each value fits on its own, but 1 + 32767 = 32768 passes the 16-bit limit of 32767. The box
    // at fault is the one whose value takes the sum over, txtLinha7.
    QTest::newRow("allocation total too big") << 2 << QStringList{"3", "2"} << QStringList{"1", "", "32767", ""}
                                              << QStringList{} << outside << QString("txtLinha7");
    // The allocation total of -32700 is in range; it is the subtraction that is not: 99 - (-32700)
    // = 32799, above 32767.
    QTest::newRow("D too big") << 1 << QStringList{"99"} << QStringList{"", "-32700"} << QStringList{} << outside
                               << QString("txtLinha7");
    QTest::newRow("requests empty") << 2 << QStringList{"3", "2"} << QStringList{"1", "0", "1", "1"}
                                    << QStringList{"", "", "", ""} << empty_one << QString();
    // Boxes 2 and 8, one above the other, hold 2 and -2, so the requests add up to 0 and count as
    // not filled.
    QTest::newRow("requests cancelling out") << 2 << QStringList{"3", "2"} << QStringList{"1", "0", "1", "1"}
                                             << QStringList{"", "2", "", "-2"} << empty_one << QString();
    QTest::newRow("request total too big") << 2 << QStringList{"3", "2"} << QStringList{"1", "0", "1", "1"}
                                           << QStringList{"1", "", "32767", ""} << outside << QString("txtReq7");
    // Everything passes before the run: D = 99 + 32000 = 32099 and the requests total -700.
    // Granting process 2 its request then gives 32099 + 700 = 32799, out of range, so the refusal
    // comes from within the run and must leave no part of a new transcript behind.
    QTest::newRow("run leaves the range") << 1 << QStringList{"99"} << QStringList{"", "-32000"}
                                          << QStringList{"", "-700"} << outside << QString("txtReq7");
}

void FlowTest::refusals_change_nothing() {
    QFETCH(int, m);
    QFETCH(QStringList, E);
    QFETCH(QStringList, C);
    QFETCH(QStringList, R);
    QFETCH(QString, message);
    QFETCH(QString, fault);

    // A transcript and a warning on screen from an earlier run, which a
    // refusal must leave alone too.
    run_scenario(*window_, 1, 1, {"1"}, {"2"}, {"1"});
    // D = 1 - 2 = -1 cannot meet the request of 1, so this run ends in the warning and six
    // transcript lines: heading, D, a blank and the three banner lines.
    QVERIFY(visible("lblDeaLock"));
    QCOMPARE(transcript(*window_).size(), 6);

    choose(*window_, m, 2);
    // Texts outlive a scenario, even in boxes that are now hidden. Emptying all six keeps the
    // earlier run's values out of this row's input.
    for (int r = 1; r <= 6; ++r) box(*window_, QStringLiteral("txtR%1").arg(r))->clear();
    for (int r = 0; r < E.size(); ++r) type_into(*window_, QStringLiteral("txtR%1").arg(r + 1), E[r]);
    click(*window_, "btnOkRecExist");
    for (int k = 1; k <= 30; ++k) box(*window_, QStringLiteral("txtLinha%1").arg(k))->clear();
    type_grid(*window_, "txtLinha", m, C);
    QString button = "btnFinalizaMC";
    // A row with requests is about the last step, so its allocation must first be accepted without
    // a message. A row without them is refused at the allocation step itself.
    if (!R.isEmpty()) {
        click(*window_, button);
        QCOMPARE(boxes_->shown.size(), 0);
        for (int k = 1; k <= 30; ++k) box(*window_, QStringLiteral("txtReq%1").arg(k))->clear();
        type_grid(*window_, "txtReq", m, R);
        button = "btnFinalizaMR";
    }
    // The button gets the focus before the view is taken. Otherwise the click itself would move
    // the focus and show up as a change made by the refusal.
    c(button)->setFocus();
    // Everything take_view() records here must be the same after the refusal, apart from the focus
    // in the rows that name a box.
    const WindowView before = take_view(*window_);

    boxes_->click("OK");
    click(*window_, button);
    QCOMPARE(boxes_->shown.size(), 1);
    QCOMPARE(boxes_->shown[0].text, message);
    QCOMPARE(boxes_->shown[0].title, QString("DeadLock"));
    QCOMPARE(boxes_->shown[0].icon, QMessageBox::NoIcon);
    QCOMPARE(boxes_->shown[0].buttons, QStringList{"OK"});

    // A value out of range: the box it comes from takes the focus, to be
    // put right at once.
    WindowView expected = before;
    if (!fault.isEmpty()) expected.focus = fault;
    // The differences come back as texts, so a failing row says what changed instead of just that
    // something did.
    const QStringList changed_flag = differences(expected, take_view(*window_));
    QVERIFY2(changed_flag.isEmpty(), qPrintable(changed_flag.join("; ")));
}

void FlowTest::restart_locks_the_later_steps() {
    // "&Ok" after the allocation step: the request step is locked again, so
    // its "Finalizar" cannot run on E without the allocation subtracted.
    choose(*window_, 2, 2);
    type_into(*window_, "txtR1", "3");
    type_into(*window_, "txtR2", "2");
    click(*window_, "btnOkRecExist");
    type_grid(*window_, "txtLinha", 2, {"1", "0", "1", "1"});
    click(*window_, "btnFinalizaMC");
    type_grid(*window_, "txtReq", 2, {"2", "2", "1", "0"});
    QVERIFY(c("FrameRequisicoes")->isEnabled());

    // At this point the vector holds D = (1, 1), with the allocation already subtracted.
    click(*window_, "btnCriar");
    QVERIFY(c("FrameRecExistente")->isEnabled());
    QVERIFY(!c("FrameAloCorrente")->isEnabled());
    QVERIFY(!c("FrameRequisicoes")->isEnabled());
    click(*window_, "btnOkRecExist");
    QVERIFY(c("FrameAloCorrente")->isEnabled());
    QVERIFY(!c("FrameRequisicoes")->isEnabled());
    // The button's frame is locked, so the click has no effect and the transcript stays empty.
    click(*window_, "btnFinalizaMR");
    QCOMPARE(transcript(*window_), QStringList());

    // "&Ok" in the middle of the allocation step locks that step too.
    click(*window_, "btnCriar");
    QVERIFY(!c("FrameAloCorrente")->isEnabled());
    QCOMPARE(focus(), QString("txtR1"));

    // Going through every step again gives the worked example.
    click(*window_, "btnOkRecExist");
    // The boxes still hold the texts typed earlier, so clicks alone repeat the scenario. The
    // matching transcript also shows that E is read afresh: subtracting C a second time from (1,
    // 1) would give (-1, 0).
    click(*window_, "btnFinalizaMC");
    click(*window_, "btnFinalizaMR");
    QCOMPARE(transcript(*window_), worked_example_lines());
    // A second run replaces the transcript of the first.
    click(*window_, "btnCriar");
    click(*window_, "btnOkRecExist");
    click(*window_, "btnFinalizaMC");
    click(*window_, "btnFinalizaMR");
    QCOMPARE(transcript(*window_), worked_example_lines());
    QCOMPARE(boxes_->shown.size(), 0);
}

void FlowTest::cells_outside_the_dimensions_do_not_count() {
    // Texts left in boxes of a larger scenario, now hidden.
    choose(*window_, 4, 3);
    click(*window_, "btnOkRecExist");
    // Box 4 is row 1, column 4, and box 13 is row 3, column 1. In the later 2 x 2 scenario one
    // lies outside by its column and the other by its row. The same goes for txtReq3 in column 3.
    type_into(*window_, "txtLinha4", "5");
    type_into(*window_, "txtLinha13", "7");
    click(*window_, "btnFinalizaMC");
    type_into(*window_, "txtReq3", "9");
    click(*window_, "btnNovo");

    choose(*window_, 2, 2);
    type_into(*window_, "txtR1", "3");
    type_into(*window_, "txtR2", "2");
    click(*window_, "btnOkRecExist");
    boxes_->click("OK");
    click(*window_, "btnFinalizaMC");  // nothing typed in range: not filled
    QCOMPARE(boxes_->shown.size(), 1);
    QCOMPARE(boxes_->shown[0].text, QString::fromUtf8(calculo::message(calculo::Recusa::NaoPreenchida).data()));

    // A refused step stays open, so the block can be filled in and finished without starting
    // again.
    type_grid(*window_, "txtLinha", 2, {"1", "0", "1", "1"});
    click(*window_, "btnFinalizaMC");
    QCOMPARE(c<QLabel>("LabelVD")->text(), QString("D = (  1   1   )"));
    boxes_->click("OK");
    click(*window_, "btnFinalizaMR");
    // The recorder keeps the earlier box, so the second refusal is found at index 1. Seeing it
    // proves that the 9 left in txtReq3 was not counted.
    QCOMPARE(boxes_->shown.size(), 2);
    QCOMPARE(boxes_->shown[1].text, QString::fromUtf8(calculo::message(calculo::Recusa::NaoPreenchida).data()));
    type_grid(*window_, "txtReq", 2, {"2", "2", "1", "0"});
    click(*window_, "btnFinalizaMR");
    QCOMPARE(transcript(*window_), worked_example_lines());
}

void FlowTest::grid_visibility_data() {
    QTest::addColumn<int>("m");
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("ok");
    QTest::addColumn<QList<int>>("shown");
    // Each row starts from the block of m = 4, n = 3 on screen.
    QTest::newRow("1 x 1 keeps the rest") << 1 << 1 << 1 << QList<int>{1, 2, 3, 4, 7, 8, 9, 10, 13, 14, 15, 16};
    // The list is built by a lambda called on the spot, since it is every box from 1 to 30.
    QTest::newRow("6 x 5") << 6 << 5 << 1 << [] {
        QList<int> all_of_them;
        for (int k = 1; k <= 30; ++k) all_of_them.append(k);
        return all_of_them;
    }();
    // 0 ignores the dimensions and hides the whole grid, including boxes outside the 2 x 2 block.
    QTest::newRow("0 hides all") << 2 << 2 << 0 << QList<int>{};
    // Any value here other than 0 and 1 hides just the current block: for m = 2, n = 1 boxes 1 and
    // 2 go, and the rest of the 4 x 3 block stays.
    QTest::newRow("2 hides the block only") << 2 << 1 << 2 << QList<int>{3, 4, 7, 8, 9, 10, 13, 14, 15, 16};
    QTest::newRow("-1 hides the block only") << 2 << 1 << -1 << QList<int>{3, 4, 7, 8, 9, 10, 13, 14, 15, 16};
}

void FlowTest::grid_visibility() {
    QFETCH(int, m);
    QFETCH(int, n);
    QFETCH(int, ok);
    QFETCH(QList<int>, shown);
    choose(*window_, 4, 3);
    window_->HabilitaMC(1);
    window_->HabilitaMR(1);
    // Choosing new dimensions leaves the old grid on screen, so the call after it works on 4 x 3
    // boxes with the new m and n.
    choose(*window_, m, n);
    window_->HabilitaMC(static_cast<std::int16_t>(ok));
    QStringList expected_values;
    for (int k : shown) expected_values.append(QStringLiteral("txtLinha%1").arg(k));
    expect_visible("txtLinha", expected_values);
    // The request grid keeps its 4 x 3 block in every row, because HabilitaMC() acts on the
    // allocation grid alone.
    expect_visible("txtReq", names("txtReq", {1, 2, 3, 4, 7, 8, 9, 10, 13, 14, 15, 16}));
}

namespace {

// Types into whatever has the focus, one key after another.
void keys(const QString& text) {
    for (const QChar c : text) {
        // Asked again for every character, because Tab, Enter or the program itself may have moved
        // the focus since the last one.
        QWidget* focused = QApplication::focusWidget();
        if (c == '\t')
            QTest::keyClick(focused, Qt::Key_Tab);
        else if (c == '\n')
            QTest::keyClick(focused, Qt::Key_Return);
        else
            QTest::keyClicks(focused, QString(c));
    }
}

}  // namespace

// After the worked example, the next scenario typed by keyboard alone, as
// a student does: each box the program moves to holds the earlier text, all
// of it selected, so the new value replaces it.
void FlowTest::next_scenario_by_keyboard() {
    // Leaves the worked example's texts in the boxes; the selections checked below are those old
    // values.
    run_worked_example(*window_);
    // Option4 stands for four resources and Option9 for three processes, as the process options
    // start at Option7.
    click(*window_, "Option4");
    click(*window_, "Option9");
    click(*window_, "btnCriar");
    QCOMPARE(focus(), QString("txtR1"));
    QCOMPARE(box(*window_, "txtR1")->selectedText(), QString("3"));
    keys("4\t2\t3\t1\t\n");  // E, then Tab to "Ok", which Enter presses
    QCOMPARE(focus(), QString("txtLinha1"));
    QCOMPARE(box(*window_, "txtLinha1")->selectedText(), QString("1"));
    // C row by row; Tab passes over the hidden boxes and ends on "Finalizar".
    keys("0\t0\t1\t0\t2\t0\t0\t1\t0\t1\t2\t0\t\n");
    // The columns of C add up to (2, 1, 3, 1), and E = (4, 2, 3, 1) minus that is (2, 1, 0, 0).
    QCOMPARE(c<QLabel>("LabelVD")->text(), QString("D = (  2   1   0   0   )"));
    QCOMPARE(focus(), QString("txtReq1"));
    QCOMPARE(box(*window_, "txtReq1")->selectedText(), QString("2"));
    keys("2\t0\t0\t1\t1\t0\t1\t0\t2\t1\t0\t0\t\n");
    const QStringList lines = transcript(*window_);
    QCOMPARE(lines.last(), QString("PROCESSO FINALIZADOS COM SUCESSO #"));
    // Process 3 runs first, then 2 and 1.
    QStringList order;
    // A line such as "« 3º PROCESSO EM EXECUÇÃO »" has its number at position 2; three characters
    // make "3º " and trimming drops the blank. Process 3 is the one whose request (2, 1, 0, 0)
    // fits D; its release gives (2, 2, 2, 0), enough for process 2, and then (4, 2, 2, 1) for
    // process 1.
    for (const QString& line : lines)
        if (line.endsWith(QString::fromUtf8("PROCESSO EM EXECUÇÃO »"))) order.append(line.mid(2, 3).trimmed());
    QCOMPARE(order, (QStringList{QString::fromUtf8("3º"), QString::fromUtf8("2º"), QString::fromUtf8("1º")}));
    QVERIFY(!visible("lblDeaLock"));
    // The run has locked the frame of the focused button: the transcript has
    // the focus, so the arrows read it at once, and Tab leads on to "&Ok".
    QCOMPARE(focus(), QString("ListBox3"));
    auto* list = c<QListWidget>("ListBox3");
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Down);
    // Rows count from 0, so two steps down from the first line end on row 2.
    QCOMPARE(list->currentRow(), 2);
    QTest::keyClick(list, Qt::Key_Tab);
    QCOMPARE(focus(), QString("btnCriar"));
    QCOMPARE(boxes_->shown.size(), 0);
}

void FlowTest::existing_resources_take_only_digits_data() {
    QTest::addColumn<QString>("route");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");  // over "12", all selected; a drop lands at the end
    for (const char* path : {"Ctrl+V", "Shift+Insert", "menu", "drop"}) {
        // A drop is added to the "12" instead of replacing the selection. The box takes two
        // characters, so even a plain "5" has no room and the text must stay as it was.
        const bool releases = path == QString("drop");
        QTest::addRow("%s -9", path) << path << "-9" << "12";
        // The 3 is not picked out of "3x": text that arrives as a whole is taken or refused as a
        // whole.
        QTest::addRow("%s 3x", path) << path << "3x" << "12";
        QTest::addRow("%s blank", path) << path << " 4" << "12";
        QTest::addRow("%s 5", path) << path << "5" << (releases ? "12" : "5");  // a drop on a full box
        QTest::addRow("%s 78", path) << path << "78" << (releases ? "12" : "78");
    }
}

void FlowTest::existing_resources_take_only_digits() {
    QFETCH(QString, route);
    QFETCH(QString, text);
    QFETCH(QString, expected);
    choose(*window_, 2, 2);
    QLineEdit* box_widget = box(*window_, "txtR1");
    type_into(*window_, "txtR1", "12");
    // Everything is selected so that an accepted paste replaces "12" and the two-character limit
    // does not get in its way.
    box_widget->selectAll();
    QGuiApplication::clipboard()->setText(text);
    if (route == "Ctrl+V") {
        QTest::keyClick(box_widget, Qt::Key_V, Qt::ControlModifier);
    } else if (route == "Shift+Insert") {
        QTest::keyClick(box_widget, Qt::Key_Insert, Qt::ShiftModifier);
    } else if (route == "menu") {
        // createStandardContextMenu() hands the menu over to the caller, so the pointer deletes
        // it.
        std::unique_ptr<QMenu> menu(box_widget->createStandardContextMenu());
        // The paste entry is recognised by the shortcut written after the tab in its text, which
        // works whatever language the menu is in.
        const QString shortcut = '\t' + QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
        for (QAction* a : menu->actions())
            if (a->text().endsWith(shortcut)) a->trigger();
    } else {
        QMimeData data;
        data.setText(text);
        const QPoint point = box_widget->rect().center();
        // The enter event comes before the drop, as in a real drag, with the same point and data.
        // The data object stays owned by this block and outlives both events.
        QDragEnterEvent enters_key(point, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(box_widget, &enters_key);
        QDropEvent releases(point, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(box_widget, &releases);
    }
    QCOMPARE(box_widget->text(), expected);
    // What the box holds is what the step reads.
    click(*window_, "btnOkRecExist");
    // A refused text must not reach the calculation either: with the box still at "12", the first
    // resource is 12.
    QCOMPARE(window_->state().VetorD[1], expected.toInt());
}

void FlowTest::option_groups_by_keyboard() {
    // Backwards from "&Ok": the list, then each group at its checked button.
    QCOMPARE(focus(), QString("btnCriar"));
    // Returns the new focus along with the key press, so each step backwards reads as one
    // comparison.
    const auto go_back = [this] {
        QTest::keyClick(window_->focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        return focus();
    };
    QCOMPARE(go_back(), QString("ListBox3"));
    QCOMPARE(go_back(), QString("Option4"));
    // An arrow key moves within a group and checks the button it lands on, so no separate key is
    // needed to choose it.
    QTest::keyClick(window_->focusWidget(), Qt::Key_Right);
    QCOMPARE(focus(), QString("Option5"));
    QVERIFY(c<QRadioButton>("Option5")->isChecked());
    QCOMPARE(go_back(), QString("Option9"));
    QTest::keyClick(window_->focusWidget(), Qt::Key_Up);
    QTest::keyClick(window_->focusWidget(), Qt::Key_Up);
    QCOMPARE(focus(), QString("Option7"));
    QTest::keyClick(window_->focusWidget(), Qt::Key_Up);  // round to the last
    QCOMPARE(focus(), QString("Option11"));
    QVERIFY(c<QRadioButton>("Option11")->isChecked());
    QVERIFY(!c<QRadioButton>("Option9")->isChecked());
    // Forwards again: from the processes to the resources, at its new check.
    QTest::keyClick(window_->focusWidget(), Qt::Key_Tab);
    QCOMPARE(focus(), QString("Option5"));
    QTest::keyClick(window_->focusWidget(), Qt::Key_O, Qt::AltModifier);
    QTRY_COMPARE(focus(), QString("txtR1"));
    // The choices made with the arrows are the ones the step reads: Option5 is 5 resources and
    // Option11 is 11 - 6 = 5 processes.
    QCOMPARE(window_->state().QtdeRecursos, 5);
    QCOMPARE(window_->state().QtdeProcessos, 5);
}

void FlowTest::warning_goes_with_its_transcript() {
    const auto clear_boxes = [this] {
        // Empties every line edit of the window, hidden ones included, so that the next scenario
        // is not typed into old texts.
        for (auto* box_widget : window_->findChildren<QLineEdit*>()) box_widget->clear();
    };
    run_scenario(*window_, 1, 2, {"1"}, {"1", "0"}, {"1", "1"});
    QVERIFY(visible("lblDeaLock"));
    // The next run finishes every process without "&Limpar" in between.
    clear_boxes();
    // With E = 2, D is 1: process 1 runs and releases its unit, D becomes 2 and process 2 can run.
    // The warning of the run before must go with the transcript it belonged to.
    run_scenario(*window_, 1, 2, {"2"}, {"1", "0"}, {"1", "1"});
    QCOMPARE(transcript(*window_).last(), QString("PROCESSO FINALIZADOS COM SUCESSO #"));
    QVERIFY(!visible("lblDeaLock"));
    clear_boxes();
    run_scenario(*window_, 1, 2, {"1"}, {"1", "0"}, {"1", "1"});
    QVERIFY(visible("lblDeaLock"));
    QCOMPARE(boxes_->shown.size(), 0);
}

void FlowTest::texts_fit_data() {
    QTest::addColumn<QString>("E");
    QTest::addColumn<QString>("C");  // every allocation cell of the first row
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("last");
    // 99 - 1 = 98 in all six columns. The other row turns it round, 1 - 99 = -98, where the minus
    // makes the values as wide as two digits allow.
    QTest::newRow("two-digit D, every process finishing")
        << "99" << "1" << "D = (  98   98   98   98   98   98   )" << "PROCESSO FINALIZADOS COM SUCESSO #";
    QTest::newRow("negative two-digit D, interrupted")
        << "1" << "99" << "D = ( -98  -98  -98  -98  -98  -98   )" << "##############################";
}

// With the window's face the banners and the success line fit the list's
// width beside its vertical scroll bar, and D with six two-digit values
// stays on one line.
void FlowTest::texts_fit() {
    QFETCH(QString, E);
    QFETCH(QString, C);
    QFETCH(QString, caption);
    QFETCH(QString, last);
    choose(*window_, 6, 5);
    for (int r = 1; r <= 6; ++r) type_into(*window_, QStringLiteral("txtR%1").arg(r), E);
    click(*window_, "btnOkRecExist");
    // Six values fill just the first row; the other processes hold nothing.
    type_grid(*window_, "txtLinha", 6, QStringList(6, C));
    click(*window_, "btnFinalizaMC");
    auto* vector_line = c<QLabel>("LabelVD");
    QCOMPARE(vector_line->text(), caption);
    // Measures the height a text needs when wrapped to the label's inner width. If the caption
    // needs no more than the single letter "D", it stays on one line.
    const auto height = [vector_line](const QString& text_value) {
        return vector_line->fontMetrics()
            .boundingRect(QRect(QPoint(), vector_line->contentsRect().size()), Qt::AlignCenter | Qt::TextWordWrap, text_value)
            .height();
    };
    QCOMPARE(height(caption), height("D"));

    // An empty request grid would be refused, so one cell is filled. With D at 98 the 1 is met and
    // every process finishes; at -98 not even a request of 0 fits and the run is interrupted.
    type_into(*window_, "txtReq1", "1");
    click(*window_, "btnFinalizaMR");
    QCOMPARE(transcript(*window_).last(), last);
    auto* list = c<QListWidget>("ListBox3");
    // The width left once the frame on both sides and a vertical scroll bar are taken off. The bar
    // is counted even when the transcript is too short to show it.
    const int visible_part = list->width() - 2 * list->frameWidth() -
                        list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list);
    QVERIFY2(list->sizeHintForColumn(0) <= visible_part,
             qPrintable(QString("%1 pixels in %2").arg(list->sizeHintForColumn(0)).arg(visible_part)));
    // Only a long transcript brings up the vertical bar. It then takes its share of the width, and
    // the horizontal bar must still have nothing to scroll. The layout happens later, hence the
    // polling.
    if (list->count() > 40) {
        QTRY_VERIFY(list->verticalScrollBar()->isVisible());
        QCOMPARE(list->horizontalScrollBar()->maximum(), 0);
    }
    QCOMPARE(boxes_->shown.size(), 0);
}

// Supplies main() with an application object for the widgets. As the class with Q_OBJECT is
// defined in a source file, its generated moc code has to be included after it.
QTEST_MAIN(FlowTest)
#include "fluxo_test.moc"

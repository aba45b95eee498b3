// The banker's window driven as a student drives it: Ctrl+B from the main
// window, typing, Tab and the buttons; its transcript against deadlock-cli's
// for the same file; its files; and the main window left as it was.

#include <QAccessible>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include "calculo/grade.h"
#include "janela/janela_banqueiro.h"
#include "message_boxes.h"
#include "toolkit/end.h"
#include "window_driver.h"
#include "window_test.h"
#include "window_view.h"

namespace {

// The textbook's state: five processes, three resource types.
const QStringList TextbookE{"10", "5", "7"};
// One row per process, three columns. The columns add up to 7, 2 and 5, so E = (10, 5, 7) leaves D
// = (3, 3, 2), the line the typed test expects. A change in one of these lists has to be carried
// into the others.
const QStringList TextbookC{"0", "1", "0", "2", "0", "0", "3", "0", "2", "2", "1", "1", "0", "0", "2"};
const QStringList TextbookMax{"7", "5", "3", "3", "2", "2", "9", "0", "2", "2", "2", "2", "4", "3", "3"};
// Max minus C cell by cell: P1 has 7 - 0, 5 - 1, 3 - 0, which gives 7, 4, 3. It is written out,
// not computed, so that the window's own derivation is checked against fixed numbers.
const QStringList TextbookNeed{"7", "4", "3", "1", "2", "2", "6", "0", "0", "0", "1", "1", "4", "3", "1"};

// The window active, as the keys need it; the offscreen platform activates
// no window by itself.
janela::BankerWindow* activated(janela::BankerWindow* banker) {
    QApplication::setActiveWindow(banker);
    return banker;
}

QString sample(const char* name) { return QDir(EXEMPLOS).filePath(name); }

// What deadlock-cli prints for a scenario file.
QStringList cli_transcript(const QString& file_name) {
    QProcess cli;
    cli.start(DEADLOCK_CLI, {file_name});
    // A run that fails to start or exceeds 30 seconds comes back as one telling line, so the
    // caller's comparison fails with that text in its report.
    if (!cli.waitForFinished(30000)) return {"deadlock-cli did not finish"};
    QStringList lines = QString::fromUtf8(cli.readAllStandardOutput()).split('\n');
    // Output that ends in a line break splits into one empty piece too many: "a\nb\n" gives "a",
    // "b" and "". Only that last piece goes, so blank lines inside the output still count.
    if (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();
    return lines;
}

// Dragged onto the box and let go there, which leaves it to its window.
void drop(QWidget* target, QMimeData& data) {
    // The events only point to the data, which stays the caller's and must outlive this call. The
    // enter event has to come first: Qt remembers the widget that accepted it and delivers the
    // drop there. A failed check in here returns from this helper alone, and the calling test goes
    // on.
    const QPoint middle = target->rect().center();
    QDragEnterEvent enters(middle, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enters);
    QVERIFY(enters.isAccepted());
    QDropEvent releases(middle, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &releases);
}

// Takes the text shown for each item, not its accessible text, which on the first item also
// carries the verdict and would never match the command line's output.
QStringList lines_of(const QListWidget& list) {
    QStringList lines;
    for (int k = 0; k < list.count(); ++k) lines.append(list.item(k)->text());
    return lines;
}

// The cells of rows 1..n, columns 1..m of a family of boxes, row by row.
QStringList grid_texts(const QWidget& window, const QString& family, int m, int n) {
    // The numbers leave room for six boxes in a row however many columns are in use: row 2 starts
    // at 7, and row 5, column 3 is 4 * 6 + 3 = 27. The result has the same order as the Textbook
    // lists, so the two compare directly.
    QStringList cells;
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= m; ++j) cells.append(box(window, family + QString::number(calculo::box_number(i, j)))->text());
    return cells;
}

}  // namespace

// Qt Test runs each private slot as a test, with init before it, and fills a test's rows from the
// slot of the same name ending in _data. The helpers below are plain methods so that they are not
// run as tests.
class BankerTest : public WindowTest {
    Q_OBJECT

private slots:
    void init();
    void ctrl_b_opens_it_once();
    void typed_textbook_case_is_safe_data();
    void typed_textbook_case_is_safe();
    void samples_run_as_deadlock_cli_data();
    void samples_run_as_deadlock_cli();
    void tab_follows_the_reading_order();
    void boxes_take_what_the_main_window_takes();
    void refusals_point_at_the_box_data();
    void refusals_point_at_the_box();
    void open_and_save_round_trip();
    void each_kind_of_file_opens_in_its_window();
    void a_file_given_at_start_stands_in_front();
    void clear_and_close();
    void every_control_is_named();

private:
    // Null when the window was not made or not exposed in time, so callers check the result before
    // using it.
    janela::BankerWindow* open_banker();
    // The window a file opened in, made the active one.
    janela::BankerWindow* shown_banker();
    // With needs true the needs are typed and Max is derived, otherwise the other way round. Both
    // go into the same txtDig boxes, and the option chosen tells the window which grid they hold.
    void type_textbook(janela::BankerWindow& banker, bool needs);
};

// The base set-up runs first because it provides the window and the message boxes. Emptying the
// record lets a test demand that no box was shown, or find its own message at index 0. The pointer
// is tested since a failed base set-up still returns here.
void BankerTest::init() {
    WindowTest::init();
    if (boxes_) boxes_->shown.clear();  // the welcome box
}

// Goes through the real shortcut, then looks the window up by object name among the main window's
// children. Waiting until it is exposed comes before activating it, as the key presses that follow
// need a window on screen.
janela::BankerWindow* BankerTest::open_banker() {
    QTest::keyClick(window_.get(), Qt::Key_B, Qt::ControlModifier);
    auto* banker = window_->findChild<janela::BankerWindow*>("JanelaBanqueiro");
    if (!banker || !QTest::qWaitForWindowExposed(banker)) return nullptr;
    return activated(banker);
}

// Sends no Ctrl+B, so a window found here was brought up by opening the file itself. A window that
// exists but is hidden counts as not shown.
janela::BankerWindow* BankerTest::shown_banker() {
    auto* banker = window_->findChild<janela::BankerWindow*>("JanelaBanqueiro");
    if (!banker || !banker->isVisible()) return nullptr;
    return activated(banker);
}

// The sizes and the kind of grid are chosen before btnCriar is pressed, and the values are typed
// last. The method also works on a window that already holds another scenario, as in the round
// trip test.
void BankerTest::type_textbook(janela::BankerWindow& banker, bool needs) {
    click(banker, "optRecursos3");
    click(banker, "optProcessos5");
    click(banker, needs ? "optNecessidades" : "optMaximo");
    click(banker, "btnCriar");
    // Typed over what the boxes held, as after Tab, which selects a box's text.
    for (QLineEdit* b : banker.findChildren<QLineEdit*>()) b->selectAll();
    for (int r = 0; r < 3; ++r) type_into(banker, QStringLiteral("txtE%1").arg(r + 1), TextbookE[r]);
    type_grid(banker, "txtC", 3, TextbookC);
    type_grid(banker, "txtDig", 3, needs ? TextbookNeed : TextbookMax);
}

void BankerTest::ctrl_b_opens_it_once() {
    // Not made until it is asked for.
    QVERIFY(!window_->findChild<janela::BankerWindow*>());
    // Taken before the first Ctrl+B, so the comparison at the end covers both the making of the
    // window and the second request for it.
    const WindowView main_before = take_view(*window_);
    janela::BankerWindow* banker = open_banker();
    QVERIFY(banker && banker->isVisible());
    QCOMPARE(banker->windowTitle(), QString("DeadLock - Algoritmo do banqueiro"));
    QCOMPARE(banker->focusWidget()->objectName(), QString("btnCriar"));
    // Asked again, the same window comes to the front.
    window_->activateWindow();
    QApplication::setActiveWindow(window_.get());
    QTest::keyClick(window_.get(), Qt::Key_B, Qt::ControlModifier);
    // A second instance would not show up in findChild, which returns just one match, so all of
    // them are counted.
    QCOMPARE(window_->findChildren<janela::BankerWindow*>().size(), 1);
    const QStringList changed = differences(main_before, take_view(*window_));
    QVERIFY2(changed.isEmpty(), qPrintable(changed.join("; ")));
    QCOMPARE(boxes_->shown.size(), 0);
}

// The same state is entered from either side, and both rows must end in the same transcript,
// verdict and count.
void BankerTest::typed_textbook_case_is_safe_data() {
    QTest::addColumn<bool>("needs");
    QTest::newRow("Max typed, the needs derived") << false;
    QTest::newRow("the needs typed, Max derived") << true;
}

void BankerTest::typed_textbook_case_is_safe() {
    QFETCH(bool, needs);
    janela::BankerWindow* banker = open_banker();
    QVERIFY(banker);
    type_textbook(*banker, needs);
    // From the last box typed, Tab along the derived grid to the button, and Space.
    box(*banker, "txtDig27")->setFocus(Qt::TabFocusReason);
    // Sixteen presses: the first enters txtCalc1, the fifteenth reaches the last of the 5 * 3
    // derived cells, and the sixteenth leaves the grid for the button. Other sizes would need
    // another count.
    for (int k = 0; k <= 15; ++k) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->objectName(), QString("btnVerificar"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);

    // The other grid, derived, beside the typed one.
    QCOMPARE(grid_texts(*banker, "txtCalc", 3, 5), needs ? TextbookMax : TextbookNeed);
    // The derived grid can be reached by Tab, so that it can be read, but must not accept typing.
    QVERIFY(box(*banker, "txtCalc1")->isReadOnly());
    QCOMPARE(control<QGroupBox>(*banker, "FrameCalculada")->title(),
             QString(needs ? "Máximo (Max = C + N)" : "Necessidades (N = Max - C)"));
    // E minus what is allocated: 10 - 7, 5 - 2 and 7 - 5.
    QCOMPARE(control<QLabel>(*banker, "LabelVD")->text(), QString("D = (  3   3   2   )"));
    QVERIFY(control<QLabel>(*banker, "lblAviso")->isHidden());

    // The transcript is deadlock-cli's for the same state, whichever grid was typed.
    const auto& list = banker->transcript();
    QTemporaryDir folder;
    const QString file_name = folder.filePath("livro.json");
    // The state goes to deadlock-cli through the window's own save, so the comparison also covers
    // what was written. The folder is deleted when it leaves scope, and so has to live until the
    // command has run.
    QVERIFY(banker->save_scenario(file_name));
    QCOMPARE(lines_of(list), cli_transcript(file_name));
    // From D = (3, 3, 2), P2 needs (1, 2, 2) and gives back its share, leaving (5, 3, 2). P4 then
    // leaves (7, 4, 3), exactly what P1 needs. P1 leaves (7, 5, 3), P3 (10, 5, 5), and P5 brings
    // it back to E.
    QVERIFY(lines_of(list).contains("Sequência segura: P2, P4, P1, P3, P5"));
    // Heard as the list takes the focus: the verdict with its first line.
    QCOMPARE(banker->focusWidget(), &list);
    QVERIFY2(list.item(0)->data(Qt::AccessibleTextRole).toString().startsWith(
                 "Estado seguro: sequência P2, P4, P1, P3, P5. "),
             qPrintable(list.item(0)->data(Qt::AccessibleTextRole).toString()));
    QCOMPARE(banker->last_run()->outcome.sequence_count, std::size_t{16});
    QCOMPARE(boxes_->shown.size(), 0);
}

void BankerTest::samples_run_as_deadlock_cli_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("ask");
    QTest::addColumn<QString>("warning");
    QTest::addColumn<QString>("said");
    QTest::newRow("textbook, state") << "banqueiro_livro.json" << false << ""
                                     << "Estado seguro: sequência P2, P4, P1, P3, P5";
    QTest::newRow("textbook, P2's request granted")
        << "banqueiro_livro.json" << true << ""
        << "Pedido de P2 atendido: o estado continua seguro, sequência P2, P4, P1, P3, P5";
    // P2's granted (1, 0, 2) has left D = (2, 3, 0). Giving P1 its (0, 2, 0) would leave (2, 1,
    // 0), which covers no one's needs: P2 still lacks 2 of R2 and P4 lacks 1 of R3.
    QTest::newRow("after it, P1's request refused")
        << "banqueiro_livro_recusado.json" << true << "RECUSADO" << "Pedido de P1 recusado: o estado ficaria inseguro";
}

void BankerTest::samples_run_as_deadlock_cli() {
    QFETCH(QString, file);
    QFETCH(bool, ask);
    QFETCH(QString, warning);
    QFETCH(QString, said);
    QVERIFY(window_->open_scenario(sample(qPrintable(file))));
    janela::BankerWindow* banker = shown_banker();
    QVERIFY(banker);
    click(*banker, ask ? "btnPedir" : "btnVerificar");

    // The file without its request is the state that "Verificar estado" checks.
    QTemporaryDir folder;
    QString checked = sample(qPrintable(file));
    if (!ask) {
        checked = folder.filePath("estado.json");
        // The request boxes are emptied only after the click, so the transcript under test comes
        // from the sample as opened. The saved copy then has no request, and deadlock-cli checks
        // the state alone, as btnVerificar does.
        for (QLineEdit* request_box : banker->findChildren<QLineEdit*>(QRegularExpression("^txtPedido"))) request_box->clear();
        QVERIFY(banker->save_scenario(checked));
    }
    QCOMPARE(lines_of(banker->transcript()), cli_transcript(checked));
    const auto* label = control<QLabel>(*banker, "lblAviso");
    QCOMPARE(label->isVisible(), !warning.isEmpty());
    if (!warning.isEmpty()) QCOMPARE(label->text(), warning);
    const QString first = banker->transcript().item(0)->data(Qt::AccessibleTextRole).toString();
    // The added full stop and space pin the end of the verdict, so a longer sequence that merely
    // begins the same way does not pass.
    QVERIFY2(first.contains(said + ". "), qPrintable(first));
    QCOMPARE(boxes_->shown.size(), 0);
}

void BankerTest::tab_follows_the_reading_order() {
    janela::BankerWindow* banker = open_banker();
    QVERIFY(banker);
    click(*banker, "optRecursos2");
    click(*banker, "optProcessos2");
    click(*banker, "btnCriar");
    // Two by two keeps the list short and still crosses from one row to the next, hence the jump
    // from 2 to 7. Boxes outside the chosen size must be skipped, and each group of radio buttons
    // is a single stop, at its chosen button.
    const QStringList expected{"optRecursos2", "optProcessos2", "btnCriar", "txtE1", "txtE2", "optMaximo",
                               "btnFechar", "btnNovo", "txtC1", "txtC2", "txtC7", "txtC8", "txtDig1", "txtDig2",
                               "txtDig7", "txtDig8", "txtCalc1", "txtCalc2", "txtCalc7", "txtCalc8", "btnVerificar",
                               "optPedido1", "txtPedido1", "txtPedido2", "btnPedir", "lstTranscricao"};
    control(*banker, "optRecursos2")->setFocus(Qt::TabFocusReason);
    QStringList reached;
    for (qsizetype k = 0; k < expected.size(); ++k) {
        // The name is noted before Tab is pressed, so the list begins with the starting control,
        // and the last press is the one that has to wrap round.
        reached.append(QApplication::focusWidget()->objectName());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    QCOMPARE(reached, expected);
    // Round again to the start.
    QCOMPARE(QApplication::focusWidget()->objectName(), expected.front());
}

void BankerTest::boxes_take_what_the_main_window_takes() {
    janela::BankerWindow* banker = open_banker();
    QVERIFY(banker);
    click(*banker, "btnCriar");
    // The letter, the minus sign and the point are refused, which leaves 1, 2 and 3, and the box
    // is full after two digits.
    type_into(*banker, "txtE1", "a-1.23");
    QCOMPARE(box(*banker, "txtE1")->text(), QString("12"));
    QCOMPARE(box(*banker, "txtE1")->maxLength(), box(*window_, "txtR1")->maxLength());
    // The grids and the request take any text, as the main window's grids do, up to the same limit.
    for (const char* name : {"txtC1", "txtDig5", "txtPedido2"}) {
        type_into(*banker, name, "x-1.5");
        QCOMPARE(box(*banker, name)->text(), QString("x-1.5"));
        QCOMPARE(box(*banker, name)->maxLength(), 32767);
    }
    QCOMPARE(box(*window_, "txtLinha4")->maxLength(), 32767);
}

void BankerTest::refusals_point_at_the_box_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    // An empty name stands for clearing the whole Max grid, and btnVerificar as the focus means
    // that it stays on the button. Empty cells count as 0. P1 would then need 0 - 1 of R2, yet the
    // message is the one for an unfilled grid, so that check must come before the one for negative
    // needs.
    QTest::newRow("Max all 0") << "" << "" << "Matriz não foi preenchida" << "btnVerificar";
    // Box 13 is row 3, column 1. P3 holds 3 of R1, so a Max of 1 gives a need of 1 - 3 = -2.
    QTest::newRow("P3 holds more than its Max") << "txtDig13" << "1" << "Necessidade negativa" << "txtDig13";
    // The processes hold 2 of R2 between them, so with none existing D would be 0 - 2 = -2.
    QTest::newRow("more allocated than exists") << "txtE2" << "0" << "Disponível negativo" << "txtE2";
    QTest::newRow("a value out of range") << "txtC7" << "40000" << "Valor fora do limite" << "txtC7";
    QTest::newRow("a negative request") << "txtPedido1" << "-1" << "Pedido negativo" << "txtPedido1";
}

void BankerTest::refusals_point_at_the_box() {
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    janela::BankerWindow* banker = open_banker();
    QVERIFY(banker);
    // Starts from a state that is accepted, so the single change made next is the sole cause of
    // the refusal.
    type_textbook(*banker, false);
    if (name.isEmpty()) {
        for (QLineEdit* cell : banker->findChildren<QLineEdit*>(QRegularExpression("^txtDig"))) cell->clear();
    } else {
        box(*banker, name)->selectAll();
        type_into(*banker, name, text);
    }
    const char* button = name.startsWith("txtPedido") ? "btnPedir" : "btnVerificar";
    // Typing may have left the focus in the very box that the refusal should point at. Moving it
    // to the button first makes the last check show that the refusal moved it.
    control(*banker, button)->setFocus();
    click(*banker, button);
    QVERIFY(boxes_->wait_for(1));
    QVERIFY2(boxes_->shown[0].text.startsWith(message), qPrintable(boxes_->shown[0].text));
    QCOMPARE(boxes_->shown[0].title, QString("DeadLock"));
    QCOMPARE(banker->transcript().count(), 0);
    // A refused input must leave no partial result: neither transcript lines nor a stored run.
    QVERIFY(!banker->last_run());
    QCOMPARE(banker->focusWidget()->objectName(), focus == "btnVerificar" ? QString(button) : focus);
}

void BankerTest::open_and_save_round_trip() {
    QTemporaryDir folder;
    for (const char* name : {"banqueiro_livro.json", "banqueiro_livro_recusado.json"}) {
        QVERIFY(window_->open_scenario(sample(name)));
        auto* banker = window_->findChild<janela::BankerWindow*>("JanelaBanqueiro");
        const QString saved = folder.filePath(name);
        QVERIFY(banker->save_scenario(saved));
        // The whole text of the file must come back, so layout and key order count as well as the
        // values.
        QCOMPARE(read_file(saved), read_file(sample(name)));
    }
    // The needs typed, saved and opened again: the same boxes, the choice kept.
    auto* banker = window_->findChild<janela::BankerWindow*>("JanelaBanqueiro");
    type_textbook(*banker, true);
    const QString saved = folder.filePath("necessidades.json");
    QVERIFY(banker->save_scenario(saved));
    QVERIFY(read_file(saved).contains("\"necessidades\""));
    // Clearing and then choosing the other kind of grid means that optNecessidades can be checked
    // again only because the file says so.
    click(*banker, "btnNovo");
    click(*banker, "optMaximo");
    QVERIFY(window_->open_scenario(saved));
    QVERIFY(control<QRadioButton>(*banker, "optNecessidades")->isChecked());
    QCOMPARE(grid_texts(*banker, "txtDig", 3, 5), TextbookNeed);
    QCOMPARE(grid_texts(*banker, "txtC", 3, 5), TextbookC);
    QCOMPARE(boxes_->shown.size(), 0);
}

void BankerTest::each_kind_of_file_opens_in_its_window() {
    // Opened from the banker's window, a detection scenario goes to the main window.
    QVERIFY(window_->open_scenario(sample("banqueiro_livro.json")));
    auto* banker = window_->findChild<janela::BankerWindow*>("JanelaBanqueiro");
    const auto before = banker->scenario();
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(sample("exemplo_resolvido.json"))});
    drop(box(*banker, "txtE1"), data);
    // These values come from the detection file, so the drop passed from the banker's window to
    // the main one, and the next check shows that the banker's own scenario was not touched.
    QCOMPARE(window_->state().QtdeRecursos, 2);
    QCOMPARE(box(*window_, "txtR1")->text(), QString("3"));
    QCOMPARE(banker->scenario(), before);
    // And an avoidance scenario dropped onto the main window goes to the banker's.
    click(*banker, "btnNovo");
    data.setUrls({QUrl::fromLocalFile(sample("banqueiro_livro_recusado.json"))});
    drop(box(*window_, "txtR1"), data);
    QVERIFY(banker->scenario());
    QCOMPARE(banker->scenario()->pedido->processo, 1);
    // P2's holding of R1 is 2 in the textbook and 3 once its request for 1 more was granted, which
    // tells this file from the one opened first.
    QCOMPARE(box(*banker, "txtC7")->text(), QString("3"));
    QCOMPARE(box(*window_, "txtR1")->text(), QString("3"));
    QCOMPARE(boxes_->shown.size(), 0);
}

void BankerTest::a_file_given_at_start_stands_in_front() {
    // As the program opens a file named on its command line: before the window shows.
    window_.reset();
    boxes_->click("OK");
    janela::FrmPrincipal main_window;
    QVERIFY(main_window.open_scenario(sample("banqueiro_livro.json")));
    main_window.show();
    QVERIFY(boxes_->wait_for(1));
    QCOMPARE(boxes_->shown[0].text, QString(" Bem vindo ao programa de calculo DEADLOCK"));
    auto* banker = main_window.findChild<janela::BankerWindow*>("JanelaBanqueiro");
    QVERIFY(banker);
    // Once welcomed, the banker's window is the active one, its first E box ready.
    QTRY_COMPARE(QApplication::activeWindow(), banker);
    QCOMPARE(banker->focusWidget()->objectName(), QString("txtE1"));
}

void BankerTest::clear_and_close() {
    bool ended = false;
    // Ending the program is replaced by setting a flag, so the test can tell that btnFechar closes
    // just this window. The previous action is put back at the end for the tests that follow.
    const auto previous = toolkit::set_end_action([&ended] { ended = true; });
    QVERIFY(window_->open_scenario(sample("banqueiro_livro_recusado.json")));
    janela::BankerWindow* banker = shown_banker();
    QVERIFY(banker);
    // A refused request fills the transcript, D, the derived grid and the warning, so that btnNovo
    // has something to clear in each of them.
    click(*banker, "btnPedir");
    QVERIFY(control(*banker, "lblAviso")->isVisible());
    click(*banker, "btnNovo");
    QCOMPARE(banker->transcript().count(), 0);
    QCOMPARE(control<QLabel>(*banker, "LabelVD")->text(), QString());
    QVERIFY(control(*banker, "lblAviso")->isHidden());
    // QStringList(15) is fifteen empty strings, one for each cell of the 5 by 3 grid.
    QCOMPARE(grid_texts(*banker, "txtCalc", 3, 5), QStringList(15));
    QVERIFY(!banker->scenario() && !banker->last_run());
    QVERIFY(!control(*banker, "btnVerificar")->isEnabled());
    QVERIFY(!control(*banker, "FramePedido")->isEnabled());
    QCOMPARE(banker->windowTitle(), QString("DeadLock - Algoritmo do banqueiro"));
    QCOMPARE(QApplication::focusWidget()->objectName(), QString("btnCriar"));
    // The typed texts stay for the next scenario, as the main window's do.
    QCOMPARE(box(*banker, "txtC7")->text(), QString("3"));

    // Closing hides it; the program goes on and the boxes keep their texts.
    click(*banker, "btnFechar");
    QVERIFY(!banker->isVisible());
    QVERIFY(window_->isVisible());
    QVERIFY(!ended);
    // The pointer from before the closing is still used: the window was hidden, not deleted, and
    // Ctrl+B shows the same one again.
    QTest::keyClick(window_.get(), Qt::Key_B, Qt::ControlModifier);
    QVERIFY(banker->isVisible());
    QCOMPARE(box(*banker, "txtC7")->text(), QString("3"));
    toolkit::set_end_action(previous);
    QCOMPARE(boxes_->shown.size(), 0);
}

void BankerTest::every_control_is_named() {
    janela::BankerWindow* banker = open_banker();
    QVERIFY(banker);
    QStringList names;
    for (const QWidget* w : banker->findChildren<QWidget*>()) {
        // Names starting with qt_ belong to parts that Qt builds inside its own widgets, such as
        // the viewport of a list. These and the unnamed ones are left out.
        if (w->objectName().isEmpty() || w->objectName().startsWith("qt_")) continue;
        names.append(w->objectName());
        const QAccessibleInterface* a = QAccessible::queryAccessibleInterface(const_cast<QWidget*>(w));
        QVERIFY2(a && !a->text(QAccessible::Name).isEmpty(), qPrintable(w->objectName()));
    }
    names.removeDuplicates();
    // The pattern picks the same widgets as the loop: a name that is not empty and does not start
    // with qt_. With duplicates removed the counts agree only if each name is unique, which the
    // lookups by name in these tests depend on.
    QCOMPARE(names.size(), banker->findChildren<QWidget*>(QRegularExpression("^(?!qt_).")).size());
}

// Supplies main with its QApplication and runs the slots. The moc file is included below because
// the Q_OBJECT class is declared in this source and not in a header.
QTEST_MAIN(BankerTest)
#include "banqueiro_test.moc"

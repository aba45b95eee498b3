// The graph window: opened from the main window, following its boxes before
// a run and its transcript after one, moving the transcript's line, saving
// its picture, and telling each step to assistive technology.

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QFile>
#include <QImage>
#include <QListWidget>
#include <QSettings>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>

#include "grafo/run_graph.h"
#include "janela/graph_picture.h"
#include "janela/janela_grafo.h"
#include "message_boxes.h"
#include "window_driver.h"
#include "window_test.h"

namespace {

// ListBox3 is the transcript of the main window, whose current row decides which step the graph
// shows.
QListWidget* list_of(const QWidget& window) { return control<QListWidget>(window, "ListBox3"); }

// What a screen reader says of the picture, which has the window's focus.
QString said(const janela::GraphWindow* g) { return g->findChild<QWidget*>("grafo")->accessibleDescription(); }

}  // namespace

// Each test drives the main window the way a user would and then checks the graph window from
// outside: its step, its graph and the description given to a screen reader. Row and step are tied
// both ways, so some tests move the list and read the step, while others press keys in the graph
// window and read the list.
class GraphTest : public WindowTest {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void ctrl_g_and_both_menus_open_it();
    void before_a_run_it_follows_the_typing();
    void the_transcripts_line_is_the_step();
    void left_and_right_move_the_transcripts_line();
    void limpar_goes_back_to_the_boxes();
    void saves_svg_and_png();
    // Qt Test runs a slot ending in _data first and then calls the slot of the same name once for
    // each row, so the two names must stay in step.
    void a_picture_qt_cannot_read_is_not_saved_data();
    void a_picture_qt_cannot_read_is_not_saved();
    void remembers_its_place();
    void escape_closes_it_and_the_focus_goes_back();
    void one_picture_before_and_after_the_run();

private:
    janela::GraphWindow* open_graph();

    // Holds both the settings and the saved pictures, and is removed with its contents when the
    // test object is destroyed.
    QTemporaryDir folder_;
};

void GraphTest::initTestCase() {
    QVERIFY(folder_.isValid());
    // The path applies to QSettings objects created afterwards, so it is set here, before init()
    // opens the first window.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder_.filePath("config"));
}

void GraphTest::init() {
    WindowTest::init();
    QVERIFY(window_);
    // Tests count the message boxes shown, so whatever opening the window left there must not be
    // included.
    boxes_->shown.clear();
}

// Gives null when the window is not found or does not reach the screen in time, so callers check
// the result before using it.
janela::GraphWindow* GraphTest::open_graph() {
    window_->show_graph();
    auto* g = window_->findChild<janela::GraphWindow*>("JanelaGrafo");
    if (g && !QTest::qWaitForWindowExposed(g)) return nullptr;
    return g;
}

void GraphTest::ctrl_g_and_both_menus_open_it() {
    QVERIFY(!window_->findChild<QWidget*>("JanelaGrafo"));  // nothing until it is asked for
    for (const QWidget* w : {static_cast<QWidget*>(window_.get()), static_cast<QWidget*>(list_of(*window_))}) {
        auto* a = w->findChild<QAction*>("acaoMostrarGrafo", Qt::FindDirectChildrenOnly);
        // The list must not own a second action of this name: it carries the window's action, and
        // one object serves both menus.
        QVERIFY(!a || w == window_.get());
        QVERIFY(w->actions().contains(window_->findChild<QAction*>("acaoMostrarGrafo")));
    }
    // Ctrl+G from a box.
    choose(*window_, 2, 2);
    // The key goes to a text box, not to the window, to show that the shortcut works while the
    // user is typing.
    QTest::keyClick(box(*window_, "txtR1"), Qt::Key_G, Qt::ControlModifier);
    auto* g = window_->findChild<janela::GraphWindow*>("JanelaGrafo");
    QVERIFY(g);
    QTRY_VERIFY(g->isVisible());
    QVERIFY(g->isWindow());
    QCOMPARE(g->windowTitle(), QString("Grafo de alocação"));
    QCOMPARE(g->accessibleName(), QString("Grafo de alocação"));
    // Closing it changes nothing in the main window; it opens again.
    const QStringList before = transcript(*window_);
    g->close();
    QVERIFY(window_->isVisible());
    QCOMPARE(transcript(*window_), before);
    // The same pointer comes back, so closing must hide the window rather than delete it.
    QCOMPARE(open_graph(), g);
    QVERIFY(g->isVisible());
    QCOMPARE(boxes_->shown.size(), 0);
}

void GraphTest::before_a_run_it_follows_the_typing() {
    janela::GraphWindow* g = open_graph();
    QVERIFY(g);
    QVERIFY(!g->graph());  // no dimensions chosen yet
    QVERIFY(said(g).contains("Ok"));
    choose(*window_, 2, 2);
    type_into(*window_, "txtR1", "3");
    // The graph may catch up after the typing, so this waits for it instead of comparing at once.
    QTRY_VERIFY(g->graph());
    QCOMPARE(g->graph()->caption(0), std::string("O cenário das caixas, antes da execução"));
    // Nothing is allocated yet, so D equals E; giving P1 one unit below brings D to 3 - 1 = 2.
    QTRY_VERIFY(said(g).contains("R1 com E = 3 e D = 3"));
    click(*window_, "btnOkRecExist");
    type_into(*window_, "txtLinha1", "1");
    QTRY_VERIFY(said(g).contains("R1 com E = 3 e D = 2"));
    QVERIFY(said(g).contains("P1: aguarda; detém 1 de R1"));
    // An allocation is drawn from the resource to the process holding it, labelled with the number
    // of units.
    QVERIFY(g->graph()->dot(0).find("R1 -> P1 [label=\"1\"") != std::string::npos);
}

void GraphTest::the_transcripts_line_is_the_step() {
    janela::GraphWindow* g = open_graph();
    QVERIFY(g);
    run_worked_example(*window_);
    QListWidget* list = list_of(*window_);
    QTRY_VERIFY(g->graph() && g->graph()->last_step() == 5);
    // When a run ends the graph stands at the scenario before it, not at the last step.
    QCOMPARE(g->step(), 0);
    // Line 4 names process 2 running: step 1; its finishing, line 13: step 2.
    const struct {
        int line, step;
        const char* description;
    } cases[] = {
        {3, 1, "Passo 1 de 5: 2º processo em execução."},
        {12, 2, "Passo 2 de 5: 2º processo finalizado."},
        {30, 3, "Passo 3 de 5: 1º processo em execução."},
        {49, 5, "Passo 5 de 5: fim: todos os processos terminaram."},
        {1, 0, "Passo 0 de 5: o cenário antes da execução."},
    };
    for (const auto& test_case : cases) {
        list->setFocus();
        list->setCurrentRow(test_case.line);
        QCOMPARE(g->step(), test_case.step);
        QVERIFY2(said(g).contains(test_case.description), qPrintable(said(g)));
    }
    // The arrow keys in the list move it too.
    list->setCurrentRow(2);
    // Row 2 is just above the line naming process 2 as running, so one press down enters step 1.
    QTest::keyClick(list, Qt::Key_Down);
    QCOMPARE(g->step(), 1);
    QVERIFY(said(g).contains("P2: em execução, recebeu o que pedia; detém 2 de R1 e 1 de R2."));
}

void GraphTest::left_and_right_move_the_transcripts_line() {
    janela::GraphWindow* g = open_graph();
    QVERIFY(g);
    run_worked_example(*window_);
    QListWidget* list = list_of(*window_);
    QTRY_VERIFY(g->graph() && g->graph()->last_step() == 5);
    g->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(g));
    // Keys go to the widget with the focus inside the graph window, or to the window itself if
    // there is none.
    QWidget* focus = g->focusWidget() ? g->focusWidget() : g;
    QTest::keyClick(focus, Qt::Key_Right);
    QCOMPARE(g->step(), 1);
    QCOMPARE(list->currentItem()->text(), QString("«  2º PROCESSO EM EXECUÇÃO »"));
    QTest::keyClick(focus, Qt::Key_Right);
    QCOMPARE(list->currentItem()->text(), QString("«  2º SENDO FINALIZADO »"));
    QTest::keyClick(focus, Qt::Key_End);
    QCOMPARE(g->step(), 5);
    // The transcript moves to the line of the step reached, so the keys and the list cannot
    // disagree.
    QCOMPARE(list->currentItem()->text(), QString("PROCESSO FINALIZADOS COM SUCESSO #"));
    QTest::keyClick(focus, Qt::Key_Right);  // stays at the end
    QCOMPARE(g->step(), 5);
    QTest::keyClick(focus, Qt::Key_Left);
    QCOMPARE(g->step(), 4);
    QCOMPARE(list->currentItem()->text(), QString("«  1º SENDO FINALIZADO »"));
    QTest::keyClick(focus, Qt::Key_Home);
    QCOMPARE(g->step(), 0);
    // Home reaches the very first row, not merely some row belonging to step 0.
    QCOMPARE(list->currentRow(), 0);
}

void GraphTest::limpar_goes_back_to_the_boxes() {
    janela::GraphWindow* g = open_graph();
    QVERIFY(g);
    run_worked_example(*window_);
    QTRY_VERIFY(g->graph() && g->graph()->last_step() == 5);
    // A new start with other boxes leaves the run's graph while its transcript stays.
    choose(*window_, 2, 2);
    type_into(*window_, "txtR1", "9");
    // The next checks expect no change, and a waiting check would pass at once. The pause gives a
    // late update time to arrive and be noticed.
    QTest::qWait(20);
    QCOMPARE(g->graph()->last_step(), 5);
    QVERIFY(said(g).contains("R1 com E = 3"));
    click(*window_, "btnNovo");
    QTRY_COMPARE(g->graph()->caption(0), std::string("O cenário das caixas, antes da execução"));
    // The 9 typed while the run's graph was showing appears now, so Limpar must leave the boxes'
    // contents in place.
    QVERIFY(said(g).contains("R1 com E = 9"));
}

void GraphTest::saves_svg_and_png() {
    janela::GraphWindow* g = open_graph();
    QVERIFY(g);
    run_worked_example(*window_);
    QTRY_VERIFY(g->graph() && g->graph()->last_step() == 5);
    // Row 3 belongs to step 1, which is why the saved file is searched for "Passo 1 de 5".
    list_of(*window_)->setCurrentRow(3);
    const QString svg = folder_.filePath("grafo.svg"), png = folder_.filePath("grafo.png");
    QVERIFY(g->save_graph(svg));
    // The file name's ending chooses the format.
    QVERIFY(g->save_graph(png));
    QSvgRenderer parsed(svg);
    QVERIFY(parsed.isValid());
    QVERIFY(parsed.defaultSize().width() > 100);
    QFile file_name(svg);
    QVERIFY(file_name.open(QIODevice::ReadOnly));
    QVERIFY(file_name.readAll().contains("Passo 1 de 5: 2º processo em execução"));
    const QImage image(png);
    QVERIFY(!image.isNull());
    QCOMPARE(image.size(), parsed.defaultSize() * 2);
    // A white corner shows that the PNG has a painted ground, not a transparent one.
    QCOMPARE(image.pixelColor(0, 0), QColor(Qt::white));
    // A failed save leaves the old file and says so.
    QVERIFY(!g->save_graph(folder_.filePath("nao/existe.svg")));
    QCOMPARE(boxes_->shown.size(), 1);
    QVERIFY(boxes_->shown.front().text.startsWith("Não foi possível salvar o grafo:"));
    // Ctrl+S is the graph window's own action.
    auto* save_action = g->findChild<QAction*>("acaoSalvarGrafo");
    QVERIFY(save_action && g->actions().contains(save_action));
    QCOMPARE(save_action->shortcut(), QKeySequence(QKeySequence::Save));
    // Under this policy Qt builds the context menu from the widget's actions, so being in that
    // list also puts saving in the menu.
    QCOMPARE(g->contextMenuPolicy(), Qt::ActionsContextMenu);
}

void GraphTest::a_picture_qt_cannot_read_is_not_saved_data() {
    QTest::addColumn<QByteArray>("svg");
    QTest::addColumn<bool>("readable");
    const QByteArray head = R"(<svg xmlns="http://www.w3.org/2000/svg" width="30pt" height="20pt">)";
    const QByteArray drawn = head + R"(<rect x="5" y="5" width="10" height="5" fill="black"/></svg>)";
    QTest::newRow("drawn") << drawn << true;
    QTest::newRow("a character XML cannot hold") << head + "<text>Prova &#1; A</text></svg>" << false;
    // The last 20 characters are the fill attribute, the end of the rectangle's tag and the
    // closing svg tag, so the text stops inside an open tag.
    QTest::newRow("cut short") << drawn.left(drawn.size() - 20) << false;
    QTest::newRow("empty") << QByteArray() << false;
    // Well-formed XML, but with no area there is nothing to draw.
    QTest::newRow("no size") << QByteArray(R"(<svg xmlns="http://www.w3.org/2000/svg" width="0" height="0"/>)") << false;
    QTest::newRow("not a picture") << QByteArray("<html><body>grafo</body></html>") << false;
}

void GraphTest::a_picture_qt_cannot_read_is_not_saved() {
    QFETCH(QByteArray, svg);
    QFETCH(bool, readable);
    // Both formats are asked for because asking for SVG must also refuse unreadable input, not
    // just hand the bytes back.
    const QByteArray as_svg = janela::graph_picture(svg, false), as_png = janela::graph_picture(svg, true);
    if (!readable) {
        QCOMPARE(as_svg, QByteArray());
        QCOMPARE(as_png, QByteArray());
        return;
    }
    QCOMPARE(as_svg, svg);
    const QImage image = QImage::fromData(as_png, "PNG");
    // Compared with the renderer's own size because the header gives points, whose size in pixels
    // Qt decides.
    QCOMPARE(image.size(), QSvgRenderer(svg).defaultSize() * 2);
    QCOMPARE(image.pixelColor(0, 0), QColor(Qt::white));
    // A third of the way in lies inside the rectangle, which spans 5 to 15 across and 5 to 10
    // down. If a point is one unit, the spot is 10 and about 6.7; at 96 dots an inch it is about
    // 13.3 and 8.9.
    QCOMPARE(image.pixelColor(image.width() / 3, image.height() / 3), QColor(Qt::black));
}

void GraphTest::remembers_its_place() {
    janela::GraphWindow* g = open_graph();
    QVERIFY(g);
    g->setGeometry(40, 50, 640, 360);
    g->close();
    // The old main window and its graph window go before the new one opens, so the size can only
    // come back through the settings. The pointer g is dead from here until open_graph() sets it
    // again.
    window_.reset();
    window_ = open_window(*boxes_);
    QVERIFY(window_);
    g = open_graph();
    // The position is left out, since a window manager may place windows as it likes.
    QCOMPARE(g->size(), QSize(640, 360));
}

void GraphTest::escape_closes_it_and_the_focus_goes_back() {
    choose(*window_, 2, 2);
    QLineEdit* e = box(*window_, "txtR2");
    // The focus is placed before the graph opens, so there is a known box for it to return to.
    e->setFocus();
    janela::GraphWindow* g = open_graph();
    QVERIFY(g);
    QTest::keyClick(g, Qt::Key_Escape);
    QVERIFY(!g->isVisible());
    QTRY_COMPARE(QApplication::activeWindow(), window_.get());
    QCOMPARE(QApplication::focusWidget(), e);
}

void GraphTest::one_picture_before_and_after_the_run() {
    janela::GraphWindow* g = open_graph();
    QVERIFY(g);
    choose(*window_, 2, 2);
    for (const auto& [name, text] : {std::pair{"txtR1", "3"}, {"txtR2", "2"}}) type_into(*window_, name, text);
    click(*window_, "btnOkRecExist");
    type_grid(*window_, "txtLinha", 2, {"1", "0", "1", "1"});
    click(*window_, "btnFinalizaMC");
    type_grid(*window_, "txtReq", 2, {"2", "2", "1", "0"});
    QTRY_VERIFY(g->graph() && g->graph()->last_step() == 0);
    // Copied now, because the run replaces this graph with its own.
    const std::string before = g->graph()->picture(0);
    click(*window_, "btnFinalizaMR");
    // With a pair of values to each process, 1 of R1 and 1 of R2 are free. P2 asks for 1 and 0,
    // runs and finishes, leaving 2 and 2, just what P1 asks for. Two steps for each process and
    // one for the end make 5.
    QTRY_VERIFY(g->graph() && g->graph()->last_step() == 5);
    QCOMPARE(g->step(), 0);
    // The comparison is of the whole text, so even a changed order or layout at the start of a run
    // would fail it.
    QCOMPARE(g->graph()->picture(0), before);
    // Another scenario opened: the graph is its own at once.
    QVERIFY(window_->open_scenario(EXEMPLOS "/tres_processos_deadlock.json"));
    // Opening a scenario drops the run's graph at once, unlike choosing new dimensions, which
    // keeps it until Limpar.
    QTRY_VERIFY(g->graph() && g->graph()->last_step() == 0);
    QCOMPARE(g->graph()->caption_lines(0).front(), std::string("Três processos em deadlock: o 3º pede também o recurso 4"));
}

QTEST_MAIN(GraphTest)
#include "grafo_test.moc"

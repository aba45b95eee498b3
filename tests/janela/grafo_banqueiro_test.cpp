// The graph window beside the banker's window: opened by its Ctrl+G,
// following its boxes before a run and its transcript after one, its keys
// moving the transcript's line, each step told to assistive technology.

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QListWidget>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include "grafo/run_graph.h"
#include "janela/janela_banqueiro.h"
#include "janela/janela_grafo.h"
#include "window_driver.h"
#include "window_test.h"

namespace {

QString said(const janela::GraphWindow* g) { return g->findChild<QWidget*>("grafo")->accessibleDescription(); }
QString sample(const char* name) { return QDir(EXEMPLOS).filePath(name); }

// Typed over what the box holds, as after Tab, which selects its text.
void retype(const QWidget& window, const QString& name, const QString& text) {
    box(window, name)->selectAll();
    type_into(window, name, text);
}

}  // namespace

class BankerGraphTest : public WindowTest {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void ctrl_g_opens_its_own_graph_window();
    void before_a_run_it_follows_the_boxes();
    void the_transcripts_line_is_the_step_data();
    void the_transcripts_line_is_the_step();
    void its_keys_move_the_transcripts_line_data();
    void its_keys_move_the_transcripts_line();
    void escape_goes_back_to_the_bankers_window();

private:
    // The banker's window with the sample open, its run shown (Pedir or Verificar estado).
    janela::BankerWindow* banker_with(const char* file, const char* button);
    janela::GraphWindow* open_graph(janela::BankerWindow& banker);

    QTemporaryDir folder_;
};

void BankerGraphTest::initTestCase() {
    QVERIFY(folder_.isValid());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder_.filePath("config"));
}

void BankerGraphTest::init() {
    WindowTest::init();
    QVERIFY(window_);
    boxes_->shown.clear();
}

janela::BankerWindow* BankerGraphTest::banker_with(const char* file, const char* button) {
    if (!window_->open_scenario(sample(file))) return nullptr;
    auto* banker = window_->findChild<janela::BankerWindow*>("JanelaBanqueiro");
    if (!banker || !banker->isVisible()) return nullptr;
    QApplication::setActiveWindow(banker);
    click(*banker, button);
    return banker;
}

janela::GraphWindow* BankerGraphTest::open_graph(janela::BankerWindow& banker) {
    QTest::keyClick(&banker.transcript(), Qt::Key_G, Qt::ControlModifier);
    auto* g = banker.findChild<janela::GraphWindow*>("JanelaGrafoBanqueiro");
    if (!g || !QTest::qWaitForWindowExposed(g)) return nullptr;
    return g;
}

void BankerGraphTest::ctrl_g_opens_its_own_graph_window() {
    janela::BankerWindow* banker = banker_with("banqueiro_livro.json", "btnPedir");
    QVERIFY(banker);
    auto* action = banker->findChild<QAction*>("acaoMostrarGrafo");
    QVERIFY(action);
    QVERIFY(banker->actions().contains(action));
    QVERIFY(banker->transcript().actions().contains(action));
    QVERIFY(!banker->findChild<QWidget*>("JanelaGrafoBanqueiro"));  // nothing until it is asked for
    janela::GraphWindow* g = open_graph(*banker);
    QVERIFY(g);
    QVERIFY(g->isWindow());
    QCOMPARE(g->windowTitle(), QString("Grafo do banqueiro"));
    QCOMPARE(g->findChild<QWidget*>("grafo")->accessibleName(), QString("Grafo do banqueiro"));
    QVERIFY(g->graph());
    QCOMPARE(g->graph()->last_step(), 24);
    // The main window's own graph window is another, and follows the main window.
    QVERIFY(!window_->findChild<QWidget*>("JanelaGrafo"));
    window_->show_graph();
    auto* main_graph = window_->findChild<janela::GraphWindow*>("JanelaGrafo");
    QVERIFY(main_graph && main_graph != g);
    QVERIFY(!main_graph->graph());
    QCOMPARE(g->graph()->last_step(), 24);
}

void BankerGraphTest::before_a_run_it_follows_the_boxes() {
    janela::BankerWindow* banker = banker_with("banqueiro_livro.json", "btnCriar");
    QVERIFY(banker);
    janela::GraphWindow* g = open_graph(*banker);
    QVERIFY(g);
    QVERIFY(g->graph());
    QCOMPARE(g->graph()->caption(0), std::string("O estado das caixas, antes da verificação"));
    QVERIFY2(said(g).contains("P1: aguarda; detém 1 de R2; ainda pode pedir 7 de R1, 4 de R2 e 3 de R3."),
             qPrintable(said(g)));
    // Typing follows: P1's maximum of R1 from 7 to 8.
    retype(*banker, "txtDig1", "8");
    QTRY_VERIFY(said(g).contains("ainda pode pedir 8 de R1"));
    // A state the core refuses (a need below 0: P1 holds 1 of R2) has no graph, and says what to do.
    retype(*banker, "txtDig2", "0");
    QTRY_VERIFY(!g->graph());
    QVERIFY(said(g).contains("Preencha"));
    // The run replaces the boxes' graph, and "Limpar" brings back the message.
    retype(*banker, "txtDig2", "5");
    click(*banker, "btnVerificar");
    QTRY_VERIFY(g->graph() && g->graph()->last_step() == 11);
    click(*banker, "btnNovo");
    QTRY_VERIFY(!g->graph());
    QVERIFY(said(g).contains("Ok"));
}

void BankerGraphTest::the_transcripts_line_is_the_step_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("last");
    QTest::newRow("the state") << "banqueiro_livro.json" << "btnVerificar" << 11;
    QTest::newRow("a request granted") << "banqueiro_livro.json" << "btnPedir" << 24;
    QTest::newRow("a request refused") << "banqueiro_livro_recusado.json" << "btnPedir" << 15;
}

// Each step shows at the line it begins at, and says what deadlock-cli's graph says of it.
void BankerGraphTest::the_transcripts_line_is_the_step() {
    QFETCH(QString, file);
    QFETCH(QString, button);
    QFETCH(int, last);
    janela::BankerWindow* banker = banker_with(qPrintable(file), qPrintable(button));
    QVERIFY(banker);
    janela::GraphWindow* g = open_graph(*banker);
    QVERIFY(g);
    QTRY_VERIFY(g->graph() && g->graph()->last_step() == last);
    QListWidget& list = banker->transcript();
    for (int step = last; step >= 0; --step) {
        list.setCurrentRow(g->graph()->first_line(step));
        QCOMPARE(g->step(), step);
        QCOMPARE(said(g), QString::fromStdString(g->graph()->description(step)));
        QVERIFY(said(g).contains(QString("Passo %1 de %2: ").arg(step).arg(last)));
    }
    // A line inside a step is that step: the line after "« PEDIDO DO  2º PROCESSO »".
    if (last == 24) {
        list.setCurrentRow(g->graph()->first_line(12) + 1);
        QCOMPARE(g->step(), 12);
        QVERIFY(said(g).contains("pede agora 1 de R1 e 2 de R3"));
    }
}

void BankerGraphTest::its_keys_move_the_transcripts_line_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("last");
    QTest::addColumn<QString>("last_line");    // where End takes the transcript
    QTest::addColumn<QString>("before_last");  // and Left from there
    QTest::newRow("granted") << "banqueiro_livro.json" << 24 << "PEDIDO ATENDIDO" << "«  5º SENDO FINALIZADO »";
    QTest::newRow("refused") << "banqueiro_livro_recusado.json" << 15
                             << "Motivo: com o pedido atendido o estado seria inseguro (P1, P2, P3, P4 e P5 não terminariam)"
                             << "##############################";
}

void BankerGraphTest::its_keys_move_the_transcripts_line() {
    QFETCH(QString, file);
    QFETCH(int, last);
    QFETCH(QString, last_line);
    QFETCH(QString, before_last);
    janela::BankerWindow* banker = banker_with(qPrintable(file), "btnPedir");
    QVERIFY(banker);
    janela::GraphWindow* g = open_graph(*banker);
    QVERIFY(g);
    QTRY_VERIFY(g->graph() && g->graph()->last_step() == last);
    QListWidget& list = banker->transcript();
    QApplication::setActiveWindow(g);
    QWidget* focus = g->focusWidget() ? g->focusWidget() : g;
    QTest::keyClick(focus, Qt::Key_Home);
    QCOMPARE(list.currentRow(), 0);
    QTest::keyClick(focus, Qt::Key_Right);
    QCOMPARE(g->step(), 1);
    QCOMPARE(list.currentItem()->text(), QString("«  2º PROCESSO EM EXECUÇÃO »"));
    QTest::keyClick(focus, Qt::Key_End);
    QCOMPARE(g->step(), last);
    QCOMPARE(list.currentItem()->text(), last_line);
    QTest::keyClick(focus, Qt::Key_Right);  // stays at the end
    QCOMPARE(g->step(), last);
    QTest::keyClick(focus, Qt::Key_Left);
    QCOMPARE(g->step(), last - 1);
    QCOMPARE(list.currentItem()->text(), before_last);
}

void BankerGraphTest::escape_goes_back_to_the_bankers_window() {
    janela::BankerWindow* banker = banker_with("banqueiro_livro.json", "btnVerificar");
    QVERIFY(banker);
    janela::GraphWindow* g = open_graph(*banker);
    QVERIFY(g);
    QTest::keyClick(g, Qt::Key_Escape);
    QVERIFY(!g->isVisible());
    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(banker));
    QVERIFY(banker->isVisible());
}

QTEST_MAIN(BankerGraphTest)
#include "grafo_banqueiro_test.moc"

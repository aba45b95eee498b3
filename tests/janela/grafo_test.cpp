// The graph window: opened from the main window, following its boxes before
// a run and its transcript after one, moving the transcript's line, saving
// its picture, and telling each step to assistive technology.

#include <QAction>
#include <QFile>
#include <QImage>
#include <QListWidget>
#include <QSettings>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>

#include "grafo/run_graph.h"
#include "janela/janela_grafo.h"
#include "message_boxes.h"
#include "window_driver.h"

namespace {

QListWidget* list_of(const QWidget& window) { return control<QListWidget>(window, "ListBox3"); }

}  // namespace

class GraphTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void ctrl_g_and_both_menus_open_it();
    void before_a_run_it_follows_the_typing();
    void the_transcripts_line_is_the_step();
    void left_and_right_move_the_transcripts_line();
    void limpar_goes_back_to_the_boxes();
    void saves_svg_and_png();
    void remembers_its_place();

private:
    janela::GraphWindow* open_graph();

    std::unique_ptr<MessageBoxes> boxes_;
    std::unique_ptr<janela::FrmPrincipal> janela_;
    QTemporaryDir pasta_;
};

void GraphTest::initTestCase() {
    QVERIFY(pasta_.isValid());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, pasta_.filePath("config"));
}

void GraphTest::init() {
    boxes_ = std::make_unique<MessageBoxes>();
    janela_ = open_window(*boxes_);
    QVERIFY(janela_);
    boxes_->shown.clear();
}

void GraphTest::cleanup() {
    janela_.reset();
    boxes_.reset();
}

janela::GraphWindow* GraphTest::open_graph() {
    janela_->show_graph();
    auto* g = janela_->findChild<janela::GraphWindow*>("JanelaGrafo");
    if (g && !QTest::qWaitForWindowExposed(g)) return nullptr;
    return g;
}

void GraphTest::ctrl_g_and_both_menus_open_it() {
    QVERIFY(!janela_->findChild<QWidget*>("JanelaGrafo"));  // nothing until it is asked for
    for (const QWidget* w : {static_cast<QWidget*>(janela_.get()), static_cast<QWidget*>(list_of(*janela_))}) {
        auto* a = w->findChild<QAction*>("acaoMostrarGrafo", Qt::FindDirectChildrenOnly);
        QVERIFY(!a || w == janela_.get());
        QVERIFY(w->actions().contains(janela_->findChild<QAction*>("acaoMostrarGrafo")));
    }
    // Ctrl+G from a box.
    choose(*janela_, 2, 2);
    QTest::keyClick(box(*janela_, "txtR1"), Qt::Key_G, Qt::ControlModifier);
    auto* g = janela_->findChild<janela::GraphWindow*>("JanelaGrafo");
    QVERIFY(g);
    QTRY_VERIFY(g->isVisible());
    QVERIFY(g->isWindow());
    QCOMPARE(g->windowTitle(), QString("Grafo de alocação"));
    QCOMPARE(g->accessibleName(), QString("Grafo de alocação"));
    // Closing it changes nothing in the main window; it opens again.
    const QStringList antes = transcript(*janela_);
    g->close();
    QVERIFY(janela_->isVisible());
    QCOMPARE(transcript(*janela_), antes);
    QCOMPARE(open_graph(), g);
    QVERIFY(g->isVisible());
    QCOMPARE(boxes_->shown.size(), 0);
}

void GraphTest::before_a_run_it_follows_the_typing() {
    janela::GraphWindow* g = open_graph();
    QVERIFY(g);
    QVERIFY(!g->graph());  // no dimensions chosen yet
    QVERIFY(g->accessibleDescription().contains("Ok"));
    choose(*janela_, 2, 2);
    type_into(*janela_, "txtR1", "3");
    QTRY_VERIFY(g->graph());
    QCOMPARE(g->graph()->caption(0), std::string("O cenário das caixas, antes da execução"));
    QTRY_VERIFY(g->accessibleDescription().contains("R1 com E = 3 e D = 3"));
    click(*janela_, "btnOkRecExist");
    type_into(*janela_, "txtLinha1", "1");
    QTRY_VERIFY(g->accessibleDescription().contains("R1 com E = 3 e D = 2"));
    QVERIFY(g->accessibleDescription().contains("P1: aguarda; detém 1 de R1"));
    QVERIFY(g->graph()->dot(0).find("R1 -> P1 [label=\"1\"") != std::string::npos);
}

void GraphTest::the_transcripts_line_is_the_step() {
    janela::GraphWindow* g = open_graph();
    QVERIFY(g);
    run_worked_example(*janela_);
    QListWidget* lista = list_of(*janela_);
    QTRY_VERIFY(g->graph() && g->graph()->last_step() == 5);
    QCOMPARE(g->step(), 0);
    // Line 4 names process 2 running: step 1; its finishing, line 13: step 2.
    const struct {
        int linha, passo;
        const char* descricao;
    } casos[] = {
        {3, 1, "Passo 1 de 5: 2º processo em execução."},
        {12, 2, "Passo 2 de 5: 2º processo finalizado."},
        {30, 3, "Passo 3 de 5: 1º processo em execução."},
        {49, 5, "Passo 5 de 5: fim: todos os processos terminaram."},
        {1, 0, "Passo 0 de 5: o cenário antes da execução."},
    };
    for (const auto& caso : casos) {
        lista->setFocus();
        lista->setCurrentRow(caso.linha);
        QCOMPARE(g->step(), caso.passo);
        QVERIFY2(g->accessibleDescription().contains(caso.descricao), qPrintable(g->accessibleDescription()));
    }
    // The arrow keys in the list move it too.
    lista->setCurrentRow(2);
    QTest::keyClick(lista, Qt::Key_Down);
    QCOMPARE(g->step(), 1);
    QVERIFY(g->accessibleDescription().contains("P2: em execução, recebeu o que pedia; detém 2 de R1 e 1 de R2."));
}

void GraphTest::left_and_right_move_the_transcripts_line() {
    janela::GraphWindow* g = open_graph();
    QVERIFY(g);
    run_worked_example(*janela_);
    QListWidget* lista = list_of(*janela_);
    QTRY_VERIFY(g->graph() && g->graph()->last_step() == 5);
    g->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(g));
    QWidget* foco = g->focusWidget() ? g->focusWidget() : g;
    QTest::keyClick(foco, Qt::Key_Right);
    QCOMPARE(g->step(), 1);
    QCOMPARE(lista->currentItem()->text(), QString("«  2º PROCESSO EM EXECUÇÃO »"));
    QTest::keyClick(foco, Qt::Key_Right);
    QCOMPARE(lista->currentItem()->text(), QString("«  2º SENDO FINALIZADO »"));
    QTest::keyClick(foco, Qt::Key_End);
    QCOMPARE(g->step(), 5);
    QCOMPARE(lista->currentItem()->text(), QString("PROCESSO FINALIZADOS COM SUCESSO #"));
    QTest::keyClick(foco, Qt::Key_Right);  // stays at the end
    QCOMPARE(g->step(), 5);
    QTest::keyClick(foco, Qt::Key_Left);
    QCOMPARE(g->step(), 4);
    QCOMPARE(lista->currentItem()->text(), QString("«  1º SENDO FINALIZADO »"));
    QTest::keyClick(foco, Qt::Key_Home);
    QCOMPARE(g->step(), 0);
    QCOMPARE(lista->currentRow(), 0);
}

void GraphTest::limpar_goes_back_to_the_boxes() {
    janela::GraphWindow* g = open_graph();
    QVERIFY(g);
    run_worked_example(*janela_);
    QTRY_VERIFY(g->graph() && g->graph()->last_step() == 5);
    // A new start with other boxes leaves the run's graph while its transcript stays.
    choose(*janela_, 2, 2);
    type_into(*janela_, "txtR1", "9");
    QTest::qWait(20);
    QCOMPARE(g->graph()->last_step(), 5);
    QVERIFY(g->accessibleDescription().contains("R1 com E = 3"));
    click(*janela_, "btnNovo");
    QTRY_COMPARE(g->graph()->caption(0), std::string("O cenário das caixas, antes da execução"));
    QVERIFY(g->accessibleDescription().contains("R1 com E = 9"));
}

void GraphTest::saves_svg_and_png() {
    janela::GraphWindow* g = open_graph();
    QVERIFY(g);
    run_worked_example(*janela_);
    QTRY_VERIFY(g->graph() && g->graph()->last_step() == 5);
    list_of(*janela_)->setCurrentRow(3);
    const QString svg = pasta_.filePath("grafo.svg"), png = pasta_.filePath("grafo.png");
    QVERIFY(g->save_graph(svg));
    QVERIFY(g->save_graph(png));
    QSvgRenderer lido(svg);
    QVERIFY(lido.isValid());
    QVERIFY(lido.defaultSize().width() > 100);
    QFile arquivo(svg);
    QVERIFY(arquivo.open(QIODevice::ReadOnly));
    QVERIFY(arquivo.readAll().contains("Passo 1 de 5: 2º processo em execução"));
    const QImage imagem(png);
    QVERIFY(!imagem.isNull());
    QCOMPARE(imagem.size(), lido.defaultSize() * 2);
    QCOMPARE(imagem.pixelColor(0, 0), QColor(Qt::white));
    // A failed save leaves the old file and says so.
    QVERIFY(!g->save_graph(pasta_.filePath("nao/existe.svg")));
    QCOMPARE(boxes_->shown.size(), 1);
    QVERIFY(boxes_->shown.front().text.startsWith("Não foi possível salvar o grafo:"));
    // Ctrl+S is the graph window's own action.
    auto* salvar = g->findChild<QAction*>("acaoSalvarGrafo");
    QVERIFY(salvar && g->actions().contains(salvar));
    QCOMPARE(salvar->shortcut(), QKeySequence(QKeySequence::Save));
    QCOMPARE(g->contextMenuPolicy(), Qt::ActionsContextMenu);
}

void GraphTest::remembers_its_place() {
    janela::GraphWindow* g = open_graph();
    QVERIFY(g);
    g->setGeometry(40, 50, 640, 360);
    g->close();
    janela_.reset();
    janela_ = open_window(*boxes_);
    QVERIFY(janela_);
    g = open_graph();
    QCOMPARE(g->size(), QSize(640, 360));
}

QTEST_MAIN(GraphTest)
#include "grafo_test.moc"

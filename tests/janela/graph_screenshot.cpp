// Renders the graph window, at its default size beside the main window,
// after the run of a scenario file, at one of its steps; an avoidance
// scenario opens in the banker's window, whose request ("Pedir") is run.
// Usage: janela_grafo_screenshot SCENARIO.json STEP|fim FILE.png
// (run with QT_QPA_PLATFORM=offscreen).

#include <QAction>
#include <QApplication>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <cstdio>

#include "janela/janela_banqueiro.h"
#include "janela/janela_grafo.h"
#include "message_boxes.h"
#include "window_driver.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s SCENARIO.json STEP|fim FILE.png\n", argv[0]);
        return 2;
    }
    MessageBoxes boxes;
    const auto window = open_window(boxes);
    if (!window || !window->open_scenario(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "the scenario did not open\n");
        return 1;
    }
    janela::GraphWindow* graph = nullptr;
    if (auto* banker = window->findChild<janela::BankerWindow*>("JanelaBanqueiro"); banker && banker->isVisible()) {
        click(*banker, "btnPedir");
        banker->findChild<QAction*>("acaoMostrarGrafo")->trigger();
        graph = banker->findChild<janela::GraphWindow*>("JanelaGrafoBanqueiro");
    } else {
        for (const char* button : {"btnOkRecExist", "btnFinalizaMC", "btnFinalizaMR"}) click(*window, button);
        window->show_graph();
        graph = window->findChild<janela::GraphWindow*>("JanelaGrafo");
    }
    if (!graph || !QTest::qWaitForWindowExposed(graph) || !graph->graph()) {
        std::fprintf(stderr, "the graph window did not open\n");
        return 1;
    }
    const QString step = QString::fromLocal8Bit(argv[2]);
    QTest::keyClick(graph, Qt::Key_Home);
    if (step == "fim") QTest::keyClick(graph, Qt::Key_End);
    else
        for (int k = 0; k < step.toInt(); ++k) QTest::keyClick(graph, Qt::Key_Right);
    QTest::qWait(100);
    const QPixmap image = graph->screen()->grabWindow(graph->winId());
    if (!image.save(QString::fromLocal8Bit(argv[3]))) {
        std::fprintf(stderr, "cannot write %s\n", argv[3]);
        return 1;
    }
    return 0;
}

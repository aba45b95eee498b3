// The graph window's step switch, against its floor in the same run:
// - grafo/measured: Right in the graph window, for 5 processes x 6 resource
//   types after a run, until the graph of the next step is repainted: the
//   transcript's line moved, the caption and the description written, the
//   SVG read by Qt SVG and painted. Each iteration starts from a graph made
//   anew at step 0, and lets the window draw the steps beside it with
//   Graphviz while it waits, as it does between two keys;
// - grafo/floor: the same redraw with Qt SVG alone: the same SVG read and
//   painted into a widget of the same size.
// Offscreen unless QT_QPA_PLATFORM says otherwise.

#include <benchmark/benchmark.h>

#include <QKeyEvent>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QSvgRenderer>

#include "grafo/run_graph.h"
#include "janela/frm_principal.h"
#include "janela/janela_grafo.h"
#include "window_bench.h"

namespace {

// The main window after the run, with the graph window shown beside it.
class AfterRun {
public:
    AfterRun() {
        window_.installEventFilter(&welcome_);
        type_scenario(window_);
        control<QPushButton>(window_, "btnFinalizaMR")->click();
        window_.show_graph();
        graph_ = control<janela::GraphWindow>(window_, "JanelaGrafo");
        wait_exposed(*graph_);
        QCoreApplication::processEvents();
    }

    janela::GraphWindow& graph() { return *graph_; }
    QWidget& view() { return *control(*graph_, "grafo"); }
    QListWidget& list() { return *control<QListWidget>(window_, "ListBox3"); }

private:
    HoldWelcome welcome_;
    janela::FrmPrincipal window_;
    janela::GraphWindow* graph_ = nullptr;
};

void step_switch(benchmark::State& st) {
    start_application();
    BoxGuard boxes;
    AfterRun windows;
    if (!windows.graph().graph() || windows.graph().graph()->last_step() != 11)
        return st.SkipWithError("the run does not have 11 steps");
    for (auto _ : st) {
        st.PauseTiming();
        windows.list().setCurrentRow(0);
        windows.graph().follow();  // a graph made anew: no step drawn yet but 0
        QCoreApplication::processEvents();
        st.ResumeTiming();
        QKeyEvent right_side(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
        QCoreApplication::sendEvent(&windows.view(), &right_side);
        windows.view().repaint();
    }
    if (windows.graph().step() != 1) st.SkipWithError("Right did not show step 1");
    if (boxes.shown) st.SkipWithError("a message box came up");
}

// The picture alone, painted as the graph window paints it.
class SvgOnly : public QWidget {
public:
    QSvgRenderer renderer;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        QSizeF size = renderer.defaultSize();
        size.scale(QSizeF(this->size()), Qt::KeepAspectRatio);
        renderer.render(&p, QRectF(QPointF((width() - size.width()) / 2, (height() - size.height()) / 2), size));
    }
};

void svg_only(benchmark::State& st) {
    start_application();
    AfterRun windows;
    const QByteArray svg = QByteArray::fromStdString(windows.graph().graph()->picture(1));
    SvgOnly w;
    w.resize(windows.view().size());
    w.show();
    wait_exposed(w);
    for (auto _ : st) {
        w.renderer.load(svg);
        w.repaint();
    }
}

BENCHMARK(step_switch)->Name("grafo/measured")->Unit(benchmark::kMillisecond)->MinTime(0.2);
BENCHMARK(svg_only)->Name("grafo/floor")->Unit(benchmark::kMillisecond)->MinTime(0.2);

}  // namespace

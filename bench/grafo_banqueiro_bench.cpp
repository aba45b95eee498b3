// The banker's graph window's step switch, against its floor in the same
// run, as bench_grafo measures the detection's: its arrows (each need, and
// the request beside it) are more than a detection's, and each step takes
// longer to place and draw.
// - grafo_banqueiro/measured: Right in the banker's graph window after
//   "Pedir" on five processes and six resource types, until the graph of
//   the next step is repainted: the transcript's line moved, the caption and
//   the description written, the SVG read by Qt SVG and painted. Each
//   iteration starts from a graph made anew at step 0, and lets the window
//   draw the steps beside it with Graphviz while it waits, as between keys;
// - grafo_banqueiro/floor: the same redraw with Qt SVG alone.
// Offscreen unless QT_QPA_PLATFORM says otherwise.

#include <benchmark/benchmark.h>

#include <QAction>
#include <QKeyEvent>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QSvgRenderer>

#include <variant>

#include "cenario/read.h"
#include "grafo/run_graph.h"
#include "janela/frm_principal.h"
#include "janela/janela_banqueiro.h"
#include "janela/janela_grafo.h"
#include "window_bench.h"

namespace {

// A generated avoidance state whose request is granted: every need and the
// request drawn, 24 steps.
constexpr const char* Scenario =
    R"({"recursos":6,"processos":5,"existentes":["5","9","1","8","1","1"],)"
    R"("alocacao":[["1","0","0","0","0","0"],["1","0","0","1","1","0"],["1","2","0","1","0","0"],["0","0","0","2","0","0"],["0","1","0","1","0","0"]],)"
    R"("maximo":[["5","7","0","3","0","0"],["2","2","0","3","1","1"],["4","7","0","3","0","0"],["3","0","1","2","1","1"],["5","5","0","3","0","1"]],)"
    R"("pedido":{"processo":2,"quantidades":["1","2","0","0","0","0"]}})";

// The banker's window after "Pedir", with its graph window shown beside it.
class AfterRun {
public:
    AfterRun() {
        window_.installEventFilter(&welcome_);
        const auto scenario = cenario::read_scenario(Scenario);
        if (!std::holds_alternative<cenario::Scenario>(scenario)) return;
        banker_ = &window_.show_banker();
        if (!banker_->take_scenario(std::get<cenario::Scenario>(scenario), {}).empty()) return;
        control<QPushButton>(*banker_, "btnPedir")->click();
        control<QAction>(*banker_, "acaoMostrarGrafo")->trigger();
        graph_ = control<janela::GraphWindow>(*banker_, "JanelaGrafoBanqueiro");
        wait_exposed(*graph_);
        QCoreApplication::processEvents();
    }

    bool ready() const { return graph_ && graph_->graph() && graph_->graph()->last_step() == 24; }
    janela::GraphWindow& graph() { return *graph_; }
    QWidget& view() { return *control(*graph_, "grafo"); }
    QListWidget& list() { return banker_->transcript(); }

private:
    HoldWelcome welcome_;
    janela::FrmPrincipal window_;
    janela::BankerWindow* banker_ = nullptr;
    janela::GraphWindow* graph_ = nullptr;
};

void step_switch(benchmark::State& st) {
    start_application();
    BoxGuard boxes;
    AfterRun windows;
    if (!windows.ready()) return st.SkipWithError("the banker's graph window does not show the run's 24 steps");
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
    if (!windows.ready()) return st.SkipWithError("the banker's graph window does not show the run's 24 steps");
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

BENCHMARK(step_switch)->Name("grafo_banqueiro/measured")->Unit(benchmark::kMillisecond)->MinTime(0.2);
BENCHMARK(svg_only)->Name("grafo_banqueiro/floor")->Unit(benchmark::kMillisecond)->MinTime(0.2);

}  // namespace

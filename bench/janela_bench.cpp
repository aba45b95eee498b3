// The window's benchmarks, each against its floor in the same run:
// - pedido: the request step ("Finalizar" of the request grid: copy the grid,
//   run, 179 lines into ListBox3, the frame locked, the focus to the list)
//   for n = 5, m = 6 with every process finishing, against ListBox3
//   receiving the same 179 lines through the same output and the focus;
//   both until the window has been repainted, which is what the student
//   waits for;
// - janela: building and showing FrmPrincipal until the window system has
//   exposed it, against a window of the same size holding the same controls
//   made plainly.
// Offscreen unless QT_QPA_PLATFORM says otherwise, so that the figures
// compare across machines.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <memory>
#include <string>
#include <vector>

#include "janela/control_table.h"
#include "janela/frm_principal.h"
#include "janela/window_output.h"
#include "toolkit/twips.h"
#include "window_bench.h"

namespace {

// A shown window with the scenario typed in, at the request step.
class RequestStep {
public:
    RequestStep() {
        window_.installEventFilter(&welcome_);
        type_scenario(window_);
    }

    // The step locks its frame, so each run needs the three steps before it
    // again: "&Ok", the existing resources' "Ok" and the allocation's
    // "Finalizar", which find the same texts in the boxes. Then the request
    // button takes the focus, as a mouse press gives it, and the window
    // settles.
    void again() {
        create_->click();
        ok_rec_exist_->click();
        finish_mc_->click();
        finish_mr_->setFocus();
        QCoreApplication::processEvents();
    }

    janela::FrmPrincipal& window() { return window_; }
    QListWidget& list() { return *control<QListWidget>(window_, "ListBox3"); }
    QLabel& warning() { return *control<QLabel>(window_, "lblDeaLock"); }
    QPushButton& request_button() { return *finish_mr_; }

private:
    HoldWelcome welcome_;
    janela::FrmPrincipal window_;
    QPushButton* create_ = control<QPushButton>(window_, "btnCriar");
    QPushButton* ok_rec_exist_ = control<QPushButton>(window_, "btnOkRecExist");
    QPushButton* finish_mc_ = control<QPushButton>(window_, "btnFinalizaMC");
    QPushButton* finish_mr_ = control<QPushButton>(window_, "btnFinalizaMR");
};

// Both request benchmarks take the window back to the request step outside
// the timed part of every iteration, so that each times its own work on the
// same window in the same state: a list of 179 lines and whatever the three
// steps before left in the caches. A click is the button's own, which emits
// what a mouse click emits. Both end with the window repainted at once, as
// the next pass of events would repaint it for the student.
void request_step(benchmark::State& st) {
    start_application();
    BoxGuard boxes;
    RequestStep step;
    QPushButton& finish_action = step.request_button();
    finish_action.click();
    if (step.list().count() != kLines || step.warning().isVisibleTo(&step.window()))
        return st.SkipWithError("the scenario does not finish every process in 179 lines");
    for (auto _ : st) {
        st.PauseTiming();
        step.again();
        if (!finish_action.isEnabled()) return st.SkipWithError("the request step cannot be pressed again");
        st.ResumeTiming();
        finish_action.click();
        step.window().repaint();
    }
    if (boxes.shown) st.SkipWithError("a message box came up");
    if (finish_action.isEnabled()) st.SkipWithError("the last click did not run the request step");
}

void request_lines_only(benchmark::State& st) {
    start_application();
    BoxGuard boxes;
    RequestStep step;
    step.request_button().click();
    std::vector<std::string> lines;
    for (int k = 0; k < step.list().count(); ++k) lines.push_back(step.list().item(k)->text().toStdString());
    if (lines.size() != kLines) return st.SkipWithError("the scenario does not write 179 lines");
    janela::WindowOutput output(step.list(), step.warning());
    calculo::SaidaCalculo* s = &output;
    for (auto _ : st) {
        st.PauseTiming();
        step.again();
        st.ResumeTiming();
        benchmark::DoNotOptimize(s);  // through the interface, as in the run
        s->Clear();
        for (const auto& line : lines) s->AddItem(line);
        step.list().setFocus();
        step.window().repaint();
    }
    if (boxes.shown) st.SkipWithError("a message box came up");
}

// Each iteration builds and shows a window, waits until it is exposed (and
// so drawn once), and destroys it outside the timed part.
template <class Build>
void show_until_exposed(benchmark::State& st, Build build) {
    start_application();
    BoxGuard boxes;
    for (auto _ : st) {
        std::unique_ptr<QWidget> w = build();
        w->show();
        wait_exposed(*w);
        st.PauseTiming();
        w.reset();
        QCoreApplication::processEvents();
        st.ResumeTiming();
    }
    if (boxes.shown) st.SkipWithError("a message box came up");
}

void main_window(benchmark::State& st) {
    HoldWelcome welcome_text;
    show_until_exposed(st, [&] {
        auto w = std::make_unique<janela::FrmPrincipal>();
        w->installEventFilter(&welcome_text);
        return w;
    });
}

// The floor: the controls of the window's table as Qt's own widgets of the
// same kinds, with the same captions, places, sizes and hidden, disabled and
// checked flags, and nothing more (no fonts, colours, edges, length limits,
// key filter, tab order or names). Plain QWidgets would draw nothing, so no
// window with these controls could come near them; against the same kinds
// the ratio is what the window's own code adds.
struct PlainControl {
    janela::Kind kind;
    QString caption;
    QRect place;
    int parent;  // index of the container, -1 for the window
    bool hidden, disabled, checked;
};

std::vector<PlainControl> plain_controls() {
    std::vector<PlainControl> list_widget;
    QStringList name_list;
    for (const janela::Control& c : janela::all_controls()) {
        list_widget.push_back({c.kind, c.caption, toolkit::pixels(c.left, c.top, c.width, c.height),
                         static_cast<int>(name_list.indexOf(c.container)), c.hidden, c.disabled, c.checked});
        name_list.append(c.name);
    }
    return list_widget;
}

QWidget* plain_widget(const PlainControl& c, QWidget* parent) {
    switch (c.kind) {
    case janela::Kind::Frame:
        return new QGroupBox(c.caption, parent);
    case janela::Kind::EtchedFrame:
        return new QFrame(parent);
    case janela::Kind::Option: {
        auto* option = new QRadioButton(c.caption, parent);
        option->setChecked(c.checked);
        return option;
    }
    case janela::Kind::Button:
        return new QPushButton(c.caption, parent);
    case janela::Kind::TextBox:
        return new QLineEdit(parent);
    case janela::Kind::Label:
    case janela::Kind::WarningLabel:
    case janela::Kind::VectorLabel:
        return new QLabel(c.caption, parent);
    case janela::Kind::List:
        return new QListWidget(parent);
    }
    return nullptr;
}

void plain_window(benchmark::State& st) {
    const std::vector<PlainControl> control_widgets = plain_controls();
    const QRect area = toolkit::pixels(janela::ClientLeft, janela::ClientTop, janela::ClientWidth, janela::ClientHeight);
    const auto build = [&] {
        auto w = std::make_unique<QWidget>();
        w->setGeometry(area);
        std::vector<QWidget*> done_ones;
        done_ones.reserve(control_widgets.size());
        for (const PlainControl& c : control_widgets) {
            QWidget* control_widget = plain_widget(c, c.parent < 0 ? w.get() : done_ones[c.parent]);
            control_widget->setGeometry(c.place);
            if (c.hidden) control_widget->hide();
            if (c.disabled) control_widget->setEnabled(false);
            done_ones.push_back(control_widget);
        }
        return w;
    };
    start_application();
    const auto widgets = janela::FrmPrincipal().findChildren<QWidget*>().size();
    if (build()->findChildren<QWidget*>().size() != widgets)
        return st.SkipWithError("the plain window does not have as many widgets as FrmPrincipal");
    show_until_exposed(st, build);
}

BENCHMARK(request_step)->Name("pedido/measured")->Unit(benchmark::kMicrosecond)->MinTime(0.05);
BENCHMARK(request_lines_only)->Name("pedido/floor")->Unit(benchmark::kMicrosecond)->MinTime(0.05);
BENCHMARK(main_window)->Name("janela/measured")->Unit(benchmark::kMillisecond);
BENCHMARK(plain_window)->Name("janela/floor")->Unit(benchmark::kMillisecond);

}  // namespace

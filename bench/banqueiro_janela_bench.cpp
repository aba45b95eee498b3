// The banker's window, each benchmark against its floor in the same run and
// under its bound:
// - banqueiro_abrir: Ctrl+B's work the first time, building the window and
//   showing it until the window system has exposed it (under 100 ms),
//   against a window of the same size holding the same controls made plainly;
// - banqueiro_verificar and banqueiro_pedir: "Verificar estado" and "Pedir"
//   on the textbook's five processes and three resource types (read the
//   boxes, run, the transcript into the list, D, the derived grid, the focus
//   to the list) until the window is repainted (under 16 ms), against the
//   list receiving the same lines through the same output, then the same
//   repaint;
// - banqueiro_tecla: a digit typed into a box of the allocation grid until
//   the box is repainted (under 16 ms), against the same key in a plain
//   QLineEdit.
// Offscreen unless QT_QPA_PLATFORM says otherwise.

#include <benchmark/benchmark.h>

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "calculo/grade.h"
#include "janela/banker_table.h"
#include "janela/frm_principal.h"
#include "janela/janela_banqueiro.h"
#include "janela/window_output.h"
#include "toolkit/twips.h"
#include "window_bench.h"

namespace {

constexpr std::array<const char*, 3> TextbookE{"10", "5", "7"};
constexpr std::array<const char*, 15> TextbookC{"0", "1", "0", "2", "0", "0", "3", "0", "2", "2", "1", "1", "0", "0", "2"};
constexpr std::array<const char*, 15> TextbookMax{"7", "5", "3", "3", "2", "2", "9", "0", "2",
                                                  "2", "2", "2", "4", "3", "3"};

// The milliseconds of each iteration, against the bound the student must not wait past.
class Bound {
public:
    Bound(benchmark::State& st, double milliseconds) : st_(st), bound_(milliseconds) {}
    void add(std::chrono::steady_clock::duration d) { total_ += d; }
    void check() {
        const double each = std::chrono::duration<double, std::milli>(total_).count() / double(st_.iterations());
        st_.counters["ms"] = each;
        if (each >= bound_) st_.SkipWithError("over its bound");
    }

private:
    benchmark::State& st_;
    double bound_;
    std::chrono::steady_clock::duration total_{};
};

// The main window shown, its welcome held back.
class MainShown {
public:
    MainShown() {
        window_.installEventFilter(&welcome_);
        window_.show();
        wait_exposed(window_);
    }
    janela::FrmPrincipal& window() { return window_; }

private:
    HoldWelcome welcome_;
    janela::FrmPrincipal window_;
};

void open_first_time(benchmark::State& st) {
    start_application();
    BoxGuard boxes;
    Bound bound(st, 100);
    for (auto _ : st) {
        st.PauseTiming();
        auto main_window = std::make_unique<MainShown>();
        QCoreApplication::processEvents();
        st.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        janela::BankerWindow& banker = main_window->window().show_banker();
        wait_exposed(banker);
        bound.add(std::chrono::steady_clock::now() - start);
        st.PauseTiming();
        main_window.reset();
        QCoreApplication::processEvents();
        st.ResumeTiming();
    }
    bound.check();
    if (boxes.shown) st.SkipWithError("a message box came up");
}

void open_plain(benchmark::State& st) {
    start_application();
    BoxGuard boxes;
    const auto build = [] {
        auto w = std::make_unique<QWidget>();
        w->resize(toolkit::pixels(janela::BankerClientWidth), toolkit::pixels(janela::BankerClientHeight));
        QHash<QString, QWidget*> made;
        for (const janela::Control& c : janela::banker_controls()) {
            QWidget* parent = c.container.isEmpty() ? w.get() : made.value(c.container);
            QWidget* plain = nullptr;
            switch (c.kind) {
            case janela::Kind::Frame: plain = new QGroupBox(c.caption, parent); break;
            case janela::Kind::EtchedFrame: plain = new QFrame(parent); break;
            case janela::Kind::Option: plain = new QRadioButton(c.caption, parent); break;
            case janela::Kind::Button: plain = new QPushButton(c.caption, parent); break;
            case janela::Kind::TextBox: plain = new QLineEdit(parent); break;
            case janela::Kind::Label:
            case janela::Kind::WarningLabel:
            case janela::Kind::VectorLabel: plain = new QLabel(c.caption, parent); break;
            case janela::Kind::List: plain = new QListWidget(parent); break;
            }
            plain->setGeometry(toolkit::pixels(c.left, c.top, c.width, c.height));
            if (c.hidden) plain->hide();
            if (c.disabled) plain->setEnabled(false);
            made.insert(c.name, plain);
        }
        return w;
    };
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

// The banker's window shown with the textbook's state typed in and P2's
// request (1, 0, 2) in the request row.
class Textbook {
public:
    Textbook() : banker_(main_.window().show_banker()) {
        wait_exposed(banker_);
        control<QPushButton>(banker_, "btnCriar")->click();
        for (int r = 1; r <= 3; ++r) box(QStringLiteral("txtE%1").arg(r))->setText(TextbookE[r - 1]);
        for (int c = 0; c < 15; ++c) {
            const int k = calculo::box_number(c / 3 + 1, c % 3 + 1);
            box(QStringLiteral("txtC%1").arg(k))->setText(TextbookC[c]);
            box(QStringLiteral("txtDig%1").arg(k))->setText(TextbookMax[c]);
        }
        control<QRadioButton>(banker_, "optPedido2")->setChecked(true);
        for (int r = 1; r <= 3; ++r) box(QStringLiteral("txtPedido%1").arg(r))->setText(r == 2 ? "0" : r == 1 ? "1" : "2");
        QCoreApplication::processEvents();
    }
    janela::BankerWindow& banker() { return banker_; }
    QLineEdit* box(const QString& name) { return control<QLineEdit>(banker_, name); }
    QPushButton& button(const char* name) { return *control<QPushButton>(banker_, name); }

private:
    MainShown main_;
    janela::BankerWindow& banker_;
};

void press(benchmark::State& st, const char* button_name) {
    start_application();
    BoxGuard boxes;
    Textbook textbook;
    QPushButton& button = textbook.button(button_name);
    Bound bound(st, 16);
    for (auto _ : st) {
        st.PauseTiming();
        button.setFocus();  // as a mouse press gives it
        QCoreApplication::processEvents();
        st.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        button.click();
        textbook.banker().repaint();
        bound.add(std::chrono::steady_clock::now() - start);
    }
    bound.check();
    if (boxes.shown || !textbook.banker().last_run()) st.SkipWithError("the run was refused");
}

void press_floor(benchmark::State& st, const char* button_name) {
    start_application();
    BoxGuard boxes;
    Textbook textbook;
    textbook.button(button_name).click();
    auto& list = textbook.banker().transcript();
    std::vector<std::string> lines;
    for (int k = 0; k < list.count(); ++k) lines.push_back(list.item(k)->text().toStdString());
    janela::WindowOutput output(list, *control<QLabel>(textbook.banker(), "lblAviso"));
    calculo::SaidaCalculo* s = &output;
    for (auto _ : st) {
        st.PauseTiming();
        textbook.button(button_name).setFocus();
        QCoreApplication::processEvents();
        st.ResumeTiming();
        benchmark::DoNotOptimize(s);
        s->Clear();
        for (const auto& line : lines) s->AddItem(line);
        list.setFocus();
        textbook.banker().repaint();
    }
    if (boxes.shown) st.SkipWithError("a message box came up");
}

// A digit and Backspace, so that the box holds the same text at each start.
void type_key(benchmark::State& st, QLineEdit& box, QWidget& window, Bound* bound) {
    box.setFocus();
    for (auto _ : st) {
        const auto start = std::chrono::steady_clock::now();
        QKeyEvent digit(QEvent::KeyPress, Qt::Key_7, Qt::NoModifier, "7");
        QCoreApplication::sendEvent(&box, &digit);
        box.repaint();
        if (bound) bound->add(std::chrono::steady_clock::now() - start);
        st.PauseTiming();
        QKeyEvent back(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
        QCoreApplication::sendEvent(&box, &back);
        window.repaint();
        st.ResumeTiming();
    }
}

void key(benchmark::State& st) {
    start_application();
    BoxGuard boxes;
    Textbook textbook;
    Bound bound(st, 16);
    QLineEdit& box = *textbook.box("txtC8");
    type_key(st, box, textbook.banker(), &bound);
    bound.check();
    if (box.text() != "0") st.SkipWithError("the box does not hold its text again");
}

void key_plain(benchmark::State& st) {
    start_application();
    QWidget window;
    window.resize(toolkit::pixels(janela::BankerClientWidth), toolkit::pixels(janela::BankerClientHeight));
    auto* box = new QLineEdit("0", &window);
    box->setGeometry(toolkit::pixels(600, 960, 500, 285));
    window.show();
    wait_exposed(window);
    type_key(st, *box, window, nullptr);
}

BENCHMARK(open_first_time)->Name("banqueiro_abrir/measured")->Unit(benchmark::kMillisecond);
BENCHMARK(open_plain)->Name("banqueiro_abrir/floor")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(press, verificar, "btnVerificar")->Name("banqueiro_verificar/measured")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(press_floor, verificar, "btnVerificar")->Name("banqueiro_verificar/floor")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(press, pedir, "btnPedir")->Name("banqueiro_pedir/measured")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(press_floor, pedir, "btnPedir")->Name("banqueiro_pedir/floor")->Unit(benchmark::kMicrosecond);
BENCHMARK(key)->Name("banqueiro_tecla/measured")->Unit(benchmark::kMicrosecond);
BENCHMARK(key_plain)->Name("banqueiro_tecla/floor")->Unit(benchmark::kMicrosecond);

}  // namespace

// The window with the longest text every box can hold, each against the
// same work with the shortest texts of the same scenario, in the same run:
// - tecla: one character typed at the end of a box, and taken back outside
//   the timed part;
// - caixa: a repaint of that box;
// - ok, existentes, alocacao, requisicoes, limpar: each step's button
//   ("&Ok", the existing resources' "Ok", the two "Finalizar" and
//   "&Limpar") and the repaint it causes;
// - lista: a repaint of the transcript of the run, scrolled to the end of
//   its longest line.
// The scenario is the request benchmark's (n = 5, m = 6, every process
// finishes, 179 lines): each cell holds its number followed by letters up to
// the box's limit, 32767 characters or 2, which the run reads as the number
// and lists as typed, so the listing lines run to 6 x 32767 characters.
// Every measured median is to stay under a frame, 16.7 ms.
// Offscreen unless QT_QPA_PLATFORM says otherwise.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QWindow>
#include <array>
#include <memory>

#include "janela/frm_principal.h"
#include "window_bench.h"

namespace {

// The number, then letters up to the box's limit when the texts are long.
QString cell(const QLineEdit& box, const char* value, bool long_texts) {
    const QString number = QString::fromLatin1(value);
    return long_texts ? number + QString(box.maxLength() - number.size(), 'x') : number;
}

enum class Step { Ok, Existentes, Alocacao, Requisicoes, Limpar };

// A shown window whose boxes hold the scenario, long or short.
class Window {
public:
    explicit Window(bool long_texts) {
        window_.installEventFilter(&welcome_);
        window_.show();
        while (!window_.windowHandle()->isExposed()) QCoreApplication::processEvents();
        find<QRadioButton>("Option6")->setChecked(true);
        find<QRadioButton>("Option11")->setChecked(true);
        for (int r = 1; r <= 6; ++r) box("txtR", r)->setText("99");
        for (int k = 1; k <= 30; ++k) {
            box("txtLinha", k)->setText(cell(*box("txtLinha", k), C[k - 1], long_texts));
            box("txtReq", k)->setText(cell(*box("txtReq", k), R[k - 1], long_texts));
        }
        for (Step s : {Step::Ok, Step::Existentes, Step::Alocacao, Step::Requisicoes}) press(s);
        settle();
    }

    // The steps before this one, so that the button can be pressed.
    void before(Step s) {
        for (Step before_value : {Step::Ok, Step::Existentes, Step::Alocacao, Step::Requisicoes}) {
            if (before_value == s) break;
            press(before_value);
        }
        settle();
    }

    void press(Step s) {
        static constexpr std::array name_list{"btnCriar", "btnOkRecExist", "btnFinalizaMC", "btnFinalizaMR", "btnNovo"};
        find<QPushButton>(name_list[static_cast<int>(s)])->click();
    }

    // Lets the window paint what changed.
    static void settle() { QCoreApplication::processEvents(); }

    QLineEdit* box(const char* family_name, int k) { return find<QLineEdit>(qPrintable(family_name + QString::number(k))); }
    QListWidget& list() { return *find<QListWidget>("ListBox3"); }

private:
    template <class T>
    T* find(const char* name) {
        auto* w = window_.findChild<T*>(name);
        if (!w) qFatal("no control %s", name);
        return w;
    }

    HoldWelcome welcome_;
    janela::FrmPrincipal window_;
};

// Every benchmark checks that the scenario ran as it should, with no box.
bool ran(benchmark::State& st, Window& w, const BoxGuard& boxes) {
    if (boxes.shown) st.SkipWithError("a message box came up");
    else if (w.list().count() != kLines) st.SkipWithError("the run did not write its 179 lines");
    else return true;
    return false;
}

void keystroke(benchmark::State& st, bool long_texts) {
    start_application();
    BoxGuard boxes;
    Window w(long_texts);
    // One short of the limit, so that the character is taken.
    QLineEdit* box_widget = w.box("txtLinha", 30);
    if (long_texts) box_widget->setText(box_widget->text().chopped(1));
    w.press(Step::Ok);
    w.press(Step::Existentes);
    box_widget->setFocus();
    box_widget->end(false);
    const auto size = box_widget->text().size();
    for (auto _ : st) {
        QTest::keyClick(box_widget, Qt::Key_7);
        Window::settle();
        st.PauseTiming();
        QTest::keyClick(box_widget, Qt::Key_Backspace);
        Window::settle();
        st.ResumeTiming();
    }
    if (box_widget->text().size() != size) st.SkipWithError("the typed character was not taken back");
}

void box_repaint(benchmark::State& st, bool long_texts) {
    start_application();
    BoxGuard boxes;
    Window w(long_texts);
    w.press(Step::Ok);
    w.press(Step::Existentes);
    Window::settle();
    QLineEdit* box_widget = w.box("txtLinha", 30);
    for (auto _ : st) box_widget->repaint();
    if (boxes.shown) st.SkipWithError("a message box came up");
}

void step(benchmark::State& st, Step s, bool long_texts) {
    start_application();
    BoxGuard boxes;
    Window w(long_texts);
    for (auto _ : st) {
        st.PauseTiming();
        w.before(s);
        st.ResumeTiming();
        w.press(s);
        Window::settle();
    }
    if (s == Step::Limpar) w.before(Step::Limpar);
    ran(st, w, boxes);
}

void list_repaint(benchmark::State& st, bool long_texts) {
    start_application();
    BoxGuard boxes;
    Window w(long_texts);
    if (!ran(st, w, boxes)) return;
    // Scrolled to the end of the longest line, the far end of every line
    // that shows.
    QScrollBar* bar = w.list().horizontalScrollBar();
    bar->setValue(bar->maximum());
    Window::settle();
    for (auto _ : st) w.list().viewport()->repaint();
}

void pair(const char* name, void (*f)(benchmark::State&, bool)) {
    benchmark::RegisterBenchmark((name + std::string("/measured")).c_str(), f, true)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((name + std::string("/floor")).c_str(), f, false)->Unit(benchmark::kMillisecond);
}

void step_pair(const char* name, Step s) {
    benchmark::RegisterBenchmark((name + std::string("/measured")).c_str(), step, s, true)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((name + std::string("/floor")).c_str(), step, s, false)
        ->Unit(benchmark::kMillisecond);
}

const bool registered = [] {
    pair("tecla", keystroke);
    pair("caixa", box_repaint);
    step_pair("ok", Step::Ok);
    step_pair("existentes", Step::Existentes);
    step_pair("alocacao", Step::Alocacao);
    step_pair("requisicoes", Step::Requisicoes);
    step_pair("limpar", Step::Limpar);
    pair("lista", list_repaint);
    return true;
}();

}  // namespace

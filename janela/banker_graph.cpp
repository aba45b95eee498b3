// The banker's window's side of the graph window: Ctrl+G and "Mostrar
// grafo" in both its context menus, and the graph of its run or its boxes.

#include <QAction>
#include <QKeySequence>

#include <memory>

#include "graph_source.h"
#include "grafo/scenario_graph.h"
#include "janela_banqueiro.h"
#include "janela_grafo.h"

namespace janela {

namespace {

class BankerGraphSource : public GraphSource {
public:
    // Only a reference is kept and nothing is cached: every query below asks the banker's window
    // anew, so the answers follow its boxes and its last run. The banker's window must outlive
    // this source.
    explicit BankerGraphSource(const BankerWindow& banker) : banker_(banker) {}

    Names names() const override { return {"Grafo do banqueiro", "JanelaGrafoBanqueiro", "grafo_banqueiro/geometria"}; }
    QListWidget& transcript() const override { return banker_.transcript(); }
    std::optional<grafo::RunGraph> run_graph() const override {
        // Without a run the answer is empty. The next line dereferences last_run_scenario() on the
        // strength of this check alone, so a run and its scenario have to be set and cleared
        // together.
        if (!banker_.last_run()) return std::nullopt;
        return grafo::RunGraph(*banker_.last_run(), banker_.last_run_scenario()->title);
    }
    std::optional<grafo::RunGraph> boxes_graph() const override {
        const auto scenario = banker_.scenario();
        if (!scenario) return std::nullopt;
        return grafo::banker_boxes_graph(*scenario);
    }
    QString no_graph() const override {
        return banker_.scenario() ? "Preencha E, C e o máximo (ou as necessidades) para ver o grafo do estado."
                                  : "Escolha as dimensões e clique em \"Ok\" para ver o grafo do estado.";
    }

private:
    const BankerWindow& banker_;
};

}  // namespace

void BankerWindow::add_graph_action() {
    auto* show_action = new QAction("Mostrar grafo", this);
    show_action->setObjectName("acaoMostrarGrafo");
    show_action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
    connect(show_action, &QAction::triggered, this, [this] {
        // The first trigger creates the window; later ones bring the same one forward.
        if (!graph_window_) graph_window_ = new GraphWindow(*this, std::make_unique<BankerGraphSource>(*this));
        graph_window_->show();
        graph_window_->raise();
        graph_window_->activateWindow();
    });
    // add_action inserts before help_action_, which add_file_actions sets. Called after it, this
    // entry lands between the file entries and "Ajuda".
    add_action(show_action);
    // The boxes' state before a run, the run's steps after it.
    for (const auto signal : {&BankerWindow::scenario_changed, &BankerWindow::run_changed})
        connect(this, signal, this, [this] {
            // Before the graph is first opened there is no window to update, so the signal is
            // dropped.
            if (graph_window_) graph_window_->follow_later();
        });
}

}  // namespace janela

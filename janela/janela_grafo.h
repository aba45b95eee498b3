#pragma once
// The window "Grafo de alocação": the resource-allocation graph beside the
// main window. Before a run it draws the scenario the boxes hold and follows
// the typing; after a run it draws the step of the transcript's current
// line, and its arrow keys move that line.

#include <QWidget>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "cenario/scenario.h"

class QLabel;
class QSvgRenderer;

namespace grafo {
class RunGraph;
}

namespace janela {

class FrmPrincipal;
class GraphView;

class GraphWindow : public QWidget {
public:
    explicit GraphWindow(FrmPrincipal& main_widget);
    ~GraphWindow() override;

    int step() const { return step_; }
    const grafo::RunGraph* graph() const { return graph_.get(); }

    // Writes the shown step as SVG, or as PNG when the name ends in ".png",
    // through a temporary file; says what failed in a message box.
    bool save_graph(const QString& file_name);

    // Draws what the main window holds now (the boxes, or the run of its transcript).
    void follow();

    // Its keys and what each does, for the help: the keys, then the words.
    static std::vector<std::pair<QString, QString>> keys();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // The first time it opens: to the right of the main window's frame,
    // narrowed to the room there when that is wide enough, on the screen.
    void place_beside(const QRect& main_widget);
    void show_step(int step);
    void go_to_step(int step);  // moves the transcript's current line there
    void save_dialog();

    FrmPrincipal& main_;
    QLabel* caption_;
    GraphView* view_;
    std::unique_ptr<grafo::RunGraph> graph_;
    bool of_run_ = false;  // the graph is of the transcript's run, not of the boxes
    int step_ = 0;
};

}  // namespace janela

#pragma once
// The window "Grafo de alocação": the resource-allocation graph beside the
// main window (and "Grafo do banqueiro" beside the banker's window). Before
// a run it draws the scenario the boxes hold and follows the typing; after a
// run it draws the step of the transcript's current line, and its arrow keys
// move that line.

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

class GraphSource;
class GraphView;

class GraphWindow : public QWidget {
public:
    // A window of its own, owned by the window it follows.
    GraphWindow(QWidget& owner, std::unique_ptr<GraphSource> source);
    ~GraphWindow() override;

    int step() const { return step_; }
    const grafo::RunGraph* graph() const { return graph_.get(); }

    // Writes the shown step as SVG, or as PNG when the name ends in ".png",
    // through a temporary file; says what failed in a message box.
    bool save_graph(const QString& file_name);

    // Draws what the window it follows holds now (the boxes, or the run of its transcript).
    void follow();
    // Redraws once the events of the moment are done: a change of the boxes
    // or the transcript.
    void follow_later();

    // Its keys and what each does, for the help: the keys, then the words.
    static std::vector<std::pair<QString, QString>> keys();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // The first time it opens: to the right of the followed window's frame,
    // narrowed to the room there when that is wide enough, on the screen.
    void place_beside(const QRect& owner);
    void show_step(int step);
    void go_to_step(int step);  // moves the transcript's current line there
    void save_dialog();

    QWidget& owner_;
    std::unique_ptr<GraphSource> source_;
    QLabel* caption_;
    GraphView* view_;
    std::unique_ptr<grafo::RunGraph> graph_;
    bool of_run_ = false;  // the graph is of the transcript's run, not of the boxes
    int step_ = 0;
};

}  // namespace janela

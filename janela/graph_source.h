#pragma once
// What the graph window follows: a window with a transcript of a run and,
// before a run, boxes of a scenario. The main window and the banker's window
// each give one.

#include <QListWidget>
#include <QString>

#include <optional>

#include "grafo/run_graph.h"

namespace janela {

class GraphSource {
public:
    virtual ~GraphSource() = default;

    // The graph window's title (also its picture's accessible name), object
    // name and the settings key of its place.
    struct Names {
        const char* title;
        const char* object_name;
        const char* geometry_key;
    };
    virtual Names names() const = 0;

    // The transcript, whose current line is the step shown.
    virtual QListWidget& transcript() const = 0;
    // The graph of the run the transcript shows; empty while it shows none.
    virtual std::optional<grafo::RunGraph> run_graph() const = 0;
    // The graph of the boxes before a run; empty while they hold none to draw.
    virtual std::optional<grafo::RunGraph> boxes_graph() const = 0;
    // What the window says while there is no graph.
    virtual QString no_graph() const = 0;
};

}  // namespace janela

#pragma once
// The transcript as a screen reader says it; what it shows stays as it is.

#include <QString>

#include <optional>

#include "calculo/avoidance_run.h"
#include "calculo/scenario_run.h"

namespace janela {

// The outcome of a run in one sentence: "Todos os processos finalizaram:
// ordem 2, 1" or "Deadlock: os processos 1, 2 e 3 ficaram bloqueados".
QString spoken_outcome(const calculo::Result& run);

// The verdict of a banker's run in one sentence: "Estado seguro: sequência
// P2, P4, P1, P3, P5", "Estado inseguro: P1 e P3 não teriam como terminar";
// with the request it decided, what became of it: "Pedido de P1 recusado:
// o estado ficaria inseguro".
QString spoken_outcome(const calculo::AvoidanceResult& run, const std::optional<calculo::Pedido>& request);

// What a transcript line is, told from the lines before it: cheap to tell,
// so that what the line says is only built when a screen reader asks.
struct SpokenLine {
    enum Kind {
        AsShown,      // said as shown
        Blank,        // "linha em branco"
        Listing,      // a line of a matrix listing: "C, processo 2: 1, 0"
        Vector,       // a line of D: "D: 1, 1"
        Separator,    // a line of "*" or "#" alone: "separador"
        Interrupted,  // the interruption banner's middle line
        Succeeded,    // the success line
    };
    Kind kind = AsShown;
    char matrix = 0;  // Listing: 'C', 'R' or, in the banker's, 'N'
    int process = 0;  // Listing: the row

    // What the line says; empty for a line said as shown. A cell holding the
    // finished mark says "finalizado", and a row of them says it once.
    QString text(const QString& line) const;
};

// Tells the lines of a transcript in order.
class SpokenLines {
public:
    SpokenLine next(const QString& line);
    void reset() { matrix_ = 0; }

private:
    char matrix_ = 0;  // the listing under way, 'C', 'R' or 'N', or none
    int process_ = 0;
};

}  // namespace janela

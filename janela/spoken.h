#pragma once
// The transcript as a screen reader says it; what it shows stays as it is.

#include <QString>

#include "calculo/scenario_run.h"

namespace janela {

// The outcome of a run in one sentence: "Todos os processos finalizaram:
// ordem 2, 1" or "Deadlock: os processos 1, 2 e 3 ficaram bloqueados".
QString spoken_outcome(const calculo::Result& run);

// What each line of a transcript says, given the lines in order: a blank
// line says so, a line of a matrix listing names its matrix and process
// ("C, processo 2: 1, 0") and a line of D its values ("D: 1, 1"); other
// lines are said as shown (an empty text).
class SpokenLines {
public:
    QString next(const QString& line);
    void reset() { matrix_ = {}; }

private:
    QString matrix_;  // the listing under way, "C" or "R", or none
    int process_ = 0;
};

}  // namespace janela

#pragma once
// How a run ended, said in one sentence for the report.

#include <QString>

#include "calculo/scenario_run.h"

namespace relatorio {

// What the report says while the calculation has not been done.
inline const QString NotDoneYet = QStringLiteral("O cálculo ainda não foi feito.");

// "Todos os processos finalizaram na ordem P3, P2, P1." or, after a
// deadlock, the processes left blocked, those that finished before, and
// what each blocked one asks beyond D ("Deadlock: P1 e P2 ficam
// bloqueados, pois P1 pede 1 de R4 (disponível: 0); ...").
QString outcome_sentence(const calculo::Result& run_result);

}  // namespace relatorio

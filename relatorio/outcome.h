#pragma once
// How a run ended, said in one sentence for the report.

#include <QString>

#include "calculo/avoidance_run.h"
#include "calculo/scenario_run.h"

namespace relatorio {

// What the report says while the calculation has not been done.
inline const QString NotDoneYet = QStringLiteral("O cálculo ainda não foi feito.");

// "Todos os processos finalizaram na ordem P3, P2, P1." or, after a
// deadlock, the processes left blocked, those that finished before, and
// what each blocked one asks beyond D ("Deadlock: P1 e P2 ficam
// bloqueados, pois P1 pede 1 de R4 (disponível: 0); ...").
QString outcome_sentence(const calculo::Result& run_result);

// The banker's verdict on the state: "Estado seguro: sequência P2, P4, P1,
// P3, P5; o estado tem 16 sequências seguras." or "Estado inseguro: P1 e P3
// não teriam como terminar."
QString state_sentence(const calculo::AvoidanceResult& run);

// The request's decision and its reason: "Pedido de P2 (1, 0, 2) atendido:
// com o pedido atendido o estado é seguro (P2, P4, P1, P3, P5)."
QString request_sentence(const calculo::Decisao& decision, const calculo::Pedido& request, int m);

}  // namespace relatorio

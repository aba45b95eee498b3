#pragma once
// The three input steps of a scenario, in the order a user takes them. Each
// reads the box texts of its step and either commits its change to the state
// or returns the refusal and leaves the state (and the output) as it was.
// The dimensions m and n are the state's QtdeRecursos and QtdeProcessos.

#include <optional>
#include <variant>

#include "deteccao.h"
#include "estado_calculo.h"
#include "grade.h"
#include "recusa.h"

namespace calculo {

// E from the existing-resource boxes into entries 1..m of VetorD.
[[nodiscard]] std::optional<Recusa> existing_resources_step(EstadoCalculo& state, const TextosExistentes& txtR);

// The allocation grid: refused when its fill total is 0 or out of range;
// otherwise D = E minus the column sums, and the grid becomes MatrizC.
[[nodiscard]] std::optional<Recusa> allocation_step(EstadoCalculo& state, const TextosGrade& txtLinha);

// The request grid and the run: refused like the allocation grid, or when
// the run would leave the 16-bit range; otherwise the grid becomes MatrizR
// and the run rewrites the state and writes its transcript to the output.
[[nodiscard]] std::variant<Recusa, Desfecho> requests_step(EstadoCalculo& state, const TextosGrade& txtReq,
                                                               SaidaCalculo& output);

}  // namespace calculo

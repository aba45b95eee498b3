#pragma once
// Deadlock avoidance, the banker's algorithm for multiple resource types:
// whether a state is safe, every safe sequence, whether a request may be
// granted, and the transcript of it all, written the detection's way.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "deteccao.h"
#include "estado_calculo.h"
#include "grade.h"
#include "recusa.h"

namespace calculo {

// What each process may still ask for is declared as its maximum claim
// (the need is then Max - C) or as the need itself.
enum class Declaracao { Maximo, Necessidades };

// A state of the banker's algorithm.
struct EstadoBanqueiro {
    int QtdeRecursos = 0;   // m, 1..6
    int QtdeProcessos = 0;  // n, 1..5
    Vetor VetorD{};         // available: E minus the column sums of C
    Vetor existing{};       // E as read from its boxes
    Matriz MatrizC;         // current allocation, cells as typed
    Matriz MatrizN;         // need: as typed, or Max - C written by Texto_Numero

    bool operator==(const EstadoBanqueiro&) const = default;
};

// A refusal of an avoidance input, and where it lies: the input's key
// ("existentes", "alocacao", "maximo", "necessidades", "pedido"; empty for
// the run), and the row (process) and column (resource type) from 1 when
// one cell is at fault, else 0.
struct RecusaBanqueiro {
    Recusa refusal;
    std::string_view key;
    int row = 0;
    int column = 0;

    bool operator==(const RecusaBanqueiro&) const = default;
};

// The state from the texts of its boxes, each read as the detection's input
// steps read it: E, the allocation (a total of 0 is a state before any
// grant, and is accepted), then the declared grid (refused when its total is
// 0). Refused when D or a need would be below 0.
std::variant<RecusaBanqueiro, EstadoBanqueiro> avoidance_state(int m, int n, const TextosExistentes& existing,
                                                               const TextosGrade& allocation, Declaracao declared,
                                                               const TextosGrade& claims);
// The same made in the state given, a fresh one (a result's own, so that two
// grids are not moved into it); the refusal, if any.
std::optional<RecusaBanqueiro> avoidance_state(EstadoBanqueiro& state, int m, int n, const TextosExistentes& existing,
                                               const TextosGrade& allocation, Declaracao declared,
                                               const TextosGrade& claims);

// The detection state that requests, for each process, all it may still
// need: its run is the safety algorithm.
EstadoCalculo needs_as_requests(const EstadoBanqueiro& state);

// The safety algorithm: from Work = D, the lowest-numbered process whose need
// fits Work finishes and Work gains what it holds, looking again from P1.
struct Seguranca {
    bool safe = false;
    std::vector<int> sequence;  // the processes that finished, in order (all of them when safe)
    std::vector<int> stuck;     // those that could not, ascending
    // Why: each need of a process that could not that passes the Work the run stopped with.
    std::vector<Shortfall> shortfalls;
};
// Empty when Work would leave the 16-bit range.
std::optional<Seguranca> safety(const EstadoBanqueiro& state);

// Every safe sequence, ascending (the one the safety algorithm finds first);
// none for an unsafe state. At most 5! = 120.
std::vector<std::vector<int>> safe_sequences(const EstadoBanqueiro& state);
// How many there are, without listing them.
std::size_t safe_sequence_count(const EstadoBanqueiro& state);

// A request of process k (1..n), one text per resource type.
struct Pedido {
    int processo = 1;
    TextosExistentes quantidades{};

    bool operator==(const Pedido&) const = default;
};

// What becomes of a request: more than the process's need (an error), more
// than D (it waits), or granted when the state with it granted is safe and
// refused when not, the state staying as it was.
struct Decisao {
    enum Resultado { Excede, Espera, Atendido, Recusado };
    Resultado result;
    int process = 0;                   // the process that asks, from 1
    std::array<double, 7> request{};   // what it asks of each resource type, from 1
    int resource = 0;   // for Excede and Espera, the first resource type at fault
    double asked = 0;   // what the request asks of it
    double limit = 0;   // the need or D it passes
    std::optional<EstadoBanqueiro> after;      // the state with the request granted, once tested
    std::optional<Seguranca> safety_after;     // the safety of that state
    std::string reason;                        // in Portuguese, one sentence
};
// Refused when a quantity is below 0 or the grant would leave 16 bits.
std::variant<RecusaBanqueiro, Decisao> decide(const EstadoBanqueiro& state, const Pedido& request);

// The whole avoidance run on a state and, when given, a request.
struct DesfechoBanqueiro {
    Seguranca state_safety;
    std::size_t sequence_count = 0;  // every safe sequence of the state
    std::optional<Decisao> decision;

    // The record the transcript was written from, for what shows its steps:
    // the half-steps of the state's safety run and of the run with the
    // request granted, each with the transcript's line (from 0) that names
    // its process, and the lines where the transcript's other parts begin.
    RunRecord state_run;
    std::optional<RunRecord> run_after;  // when the request was tested
    std::size_t verdict_line = 0;        // "ESTADO SEGURO", or the banner of an unsafe state
    std::size_t request_line = 0;        // "« PEDIDO DO kº PROCESSO »"
    std::size_t after_line = 0;          // "« ESTADO COM O PEDIDO ATENDIDO »", when tested
    std::size_t decision_line = 0;       // "PEDIDO ATENDIDO", or the banner of the decision
    std::size_t reason_line = 0;         // "Motivo: ..."
};

// Writes the transcript to the output (Clear, then the lines): the state's
// safety run, then the request's tests and the safety run of the state with
// it granted. Nothing is written when the run is refused.
std::variant<RecusaBanqueiro, DesfechoBanqueiro> Calcula_Banqueiro(const EstadoBanqueiro& state,
                                                                   const std::optional<Pedido>& request,
                                                                   SaidaCalculo& output);
// The same with the outcome made in the one given, a fresh one (a result's
// own: it holds the state with the request granted); the refusal, if any.
std::optional<RecusaBanqueiro> Calcula_Banqueiro(const EstadoBanqueiro& state, const std::optional<Pedido>& request,
                                                 SaidaCalculo& output, DesfechoBanqueiro& outcome);

// "P2, P4, P1": a sequence as the transcript and the answers name it.
std::string sequence_text(const std::vector<int>& sequence);

}  // namespace calculo

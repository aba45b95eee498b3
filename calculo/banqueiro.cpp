/*
 * Runs the banker's algorithm over a state of available units, allocation and need, by handing the
 * need matrix to the detection's machinery as if it were the requests. The avoidance_state
 * overloads build and validate the state. Calcula_Banqueiro then computes the safety run, the
 * count of safe sequences and the decision on a request before it writes any line, so a refusal
 * leaves the output untouched. The functions that return a variant are thin wrappers over ones
 * that fill an object the caller owns and return the refusal, if any. Processes and resource types
 * are numbered from 1 throughout, with slot 0 of each array left unused.
 */
#include "banqueiro.h"

#include <array>
#include <cmath>
#include <utility>

#include "conferencia.h"
#include "conversoes.h"

namespace calculo {

namespace {

constexpr std::string_view HeaderC = "C = (";
constexpr std::string_view HeaderN = "N = (";

std::string name(int process) { return std::string("P").append(std::to_string(process)); }
std::string resource_name(int resource) { return std::string("R").append(std::to_string(resource)); }

// The numbers of the state's cells as the detection run reads them, each
// need standing for a request.
RunNumbers numbers_of(const EstadoBanqueiro& state) {
    // The need matrix takes the place of the request matrix, so a process can take its turn when
    // its whole remaining need fits what is available.
    return RunNumbers(state.QtdeRecursos, state.QtdeProcessos, state.VetorD, state.MatrizC, state.MatrizN);
}

// The safe sequences that go on from here, the processes done so far kept.
std::size_t count_from(const RunNumbers& numbers, const Vetor& D, std::array<bool, 6>& done, int left) {
    // With nobody left, the path taken is one complete sequence. A branch where some process is
    // left but none can run adds 0, so dead ends are not counted. If every turn could run at any
    // point, 3 processes would give 3 * 2 * 1 = 6.
    if (left == 0) return 1;
    std::size_t count = 0;
    for (int i = 1; i <= numbers.n; ++i) {
        if (done[static_cast<std::size_t>(i)]) continue;
        const Turn turn = take_turn(numbers, D, i);
        if (!turn.runs()) continue;
        // The mark holds only while the sequences that begin with this choice are counted. It is
        // taken back afterwards, so the next candidate sees the same set as this one did and the
        // caller gets its array back unchanged. D needs no undoing, since each level passes on a
        // new vector.
        done[static_cast<std::size_t>(i)] = true;
        count += count_from(numbers, *turn.d_after, done, left - 1);
        done[static_cast<std::size_t>(i)] = false;
    }
    return count;
}

// Turns a recorded run into the answer: the order of those that finished, the rest as stuck, and
// the needs that held them back. The record and the numbers must come from the same state, because
// the shortfalls compare the needs in one with the last availability in the other.
Seguranca safety_of(const RunRecord& record, const RunNumbers& numbers) {
    Seguranca result;
    result.safe = !record.interrupted;
    std::array<bool, 6> finished{};
    for (const int p : record.order()) {
        result.sequence.push_back(p);
        finished[static_cast<std::size_t>(p)] = true;
    }
    // Counting upwards keeps the stuck list ascending.
    for (int i = 1; i <= numbers.n; ++i)
        if (!finished[static_cast<std::size_t>(i)]) result.stuck.push_back(i);
    // The availability the run stopped with is the one after its last half-step, or the starting
    // one when no process ran at all. Comparing with the starting vector after some turns would
    // report needs that the released units had already covered.
    if (!result.stuck.empty())
        result.shortfalls = shortfalls(numbers, record.half_steps.empty() ? numbers.start : record.half_steps.back().d_after,
                                       result.stuck);
    return result;
}

// The output, counting the lines written so far: the record keeps where
// each part of the transcript begins.
class CountedOutput : public SaidaCalculo {
public:
    // Keeps a reference to the output it wraps, which must outlive it.
    explicit CountedOutput(SaidaCalculo& output) : output_(output) {}
    void Clear() override {
        // The count restarts with the output, so that lines equals the index, from 0, of the next
        // line to be written.
        output_.Clear();
        lines = 0;
    }
    void AddItem(std::string_view line) override {
        // Counting in the virtual method also covers lines that helpers write through a plain
        // SaidaCalculo reference, such as the banners, so callers need not know how many lines a
        // helper adds.
        output_.AddItem(line);
        ++lines;
    }
    void MostraDeadLock() override { output_.MostraDeadLock(); }

    std::size_t lines = 0;

private:
    SaidaCalculo& output_;
};

// The state's listings and its safety run, the detection's half-steps with
// the needs in place of the requests, each learning its line.
void write_safety_run(const EstadoBanqueiro& state, RunRecord& record, CountedOutput& output) {
    // Used for both the given state and the one with the request granted. The record must belong
    // to the state passed, as the steps are written from the two together. It ends with an empty
    // line, so the caller can go straight on with its verdict.
    const int m = state.QtdeRecursos;
    const int n = state.QtdeProcessos;
    list_matrix(state.MatrizC, m, n, HeaderC, output);
    list_matrix(state.MatrizN, m, n, HeaderN, output);
    write_steps(record, m, n, state.MatrizC, state.MatrizN, output, HeaderN, output.lines);
    output.AddItem("");
}

// "P1 e P3 não teriam como terminar".
std::string stuck_line(const std::vector<int>& stuck) {
    return process_clause(stuck, "não teria como terminar", "não teriam como terminar");
}

// Shifts the texts, held from 0, to the numbering from 1 used by the matrices: quantidades[0]
// becomes asked[1]. Entries past m stay 0.
std::array<double, 7> asked_of(const Pedido& request, int m) {
    std::array<double, 7> asked{};
    for (int j = 1; j <= m; ++j) asked[j] = Valor_Texto(request.quantidades[static_cast<std::size_t>(j - 1)]);
    return asked;
}

// Shows the tests in the order in which the decision made them, need first and D second. It reads
// the result already decided instead of comparing again, so the transcript cannot disagree with
// the decision.
void write_request_tests(const EstadoBanqueiro& state, const Pedido& request, const Decisao& decision,
                         SaidaCalculo& output) {
    const int m = state.QtdeRecursos;
    const int k = request.processo;
    std::array<double, 7> need{};
    for (int j = 1; j <= m; ++j) need[j] = Valor_Texto(state.MatrizN[k][j]);
    const std::string need_name = std::string("N").append(std::to_string(k));

    output.AddItem("");
    output.AddItem(std::string("« PEDIDO DO ").append(Texto_Numero(k)).append("º PROCESSO »"));
    output.AddItem(start_vector_line("Pedido", asked_of(request, m), m));
    output.AddItem(start_vector_line(need_name, need, m));
    const bool exceeds = decision.result == Decisao::Excede;
    output.AddItem("Pedido <= " + need_name + (exceeds ? ": não" : ": sim"));
    // A request above the need is settled there, so D is neither listed nor compared.
    if (exceeds) return;
    output.AddItem(start_vector_line("D", state.VetorD, m));
    // Atendido and Recusado both passed this test; what separates them is the safety run that
    // follows.
    output.AddItem(decision.result == Decisao::Espera ? "Pedido <= D: não" : "Pedido <= D: sim");
}

// The decision, made in the one given (a result's own, as large as a state
// when the request is tested), and the record of the safety run of the state
// with the request granted when it was tested; or the refusal.
std::optional<RecusaBanqueiro> decide_recorded(const EstadoBanqueiro& state, const Pedido& request, Decisao& decision,
                                               std::optional<RunRecord>& record_after) {
    const int m = state.QtdeRecursos;
    const int k = request.processo;
    const std::array<double, 7> asked = asked_of(request, m);
    // Every quantity is checked before any comparison, so a malformed request is refused as input
    // and not reported as exceeding or waiting. The finite test comes first because a NaN would
    // slip through the test for a negative.
    for (int j = 1; j <= m; ++j) {
        if (!std::isfinite(asked[j])) return RecusaBanqueiro{Recusa::ForaDoLimite, "pedido", 0, j};
        if (asked[j] < 0) return RecusaBanqueiro{Recusa::PedidoNegativo, "pedido", 0, j};
    }

    decision.process = k;
    decision.request = asked;
    // Setting resource to a column from 1 also serves as the signal that a test failed: the loops
    // below stop on it, and the reason is built from the values stored here.
    const auto at_fault = [&](Decisao::Resultado result, int j, double limit) {
        decision.result = result;
        decision.resource = j;
        decision.asked = asked[j];
        decision.limit = limit;
    };
    // Stops at the first column at fault. With a need of (1, 0, 2) and a request of (0, 1, 3), R2
    // is reported with asked 1 and limit 0, and R3 is not looked at.
    for (int j = 1; j <= m && decision.resource == 0; ++j)
        if (const double need = Valor_Texto(state.MatrizN[k][j]); asked[j] > need) at_fault(Decisao::Excede, j, need);
    if (decision.resource != 0) {
        decision.reason = name(k) + " pediu mais do que declarou (pede " + number_text(decision.asked) + " de " +
                          resource_name(decision.resource) + ", a necessidade é " + number_text(decision.limit) + ")";
        return std::nullopt;
    }
    // Reached only when the request is within the need, so Espera means a legitimate request that
    // lacks units for now. A request that passes both limits is therefore Excede.
    for (int j = 1; j <= m && decision.resource == 0; ++j)
        if (asked[j] > state.VetorD[j]) at_fault(Decisao::Espera, j, state.VetorD[j]);
    if (decision.resource != 0) {
        // The wording has three cases: nothing available, exactly one unit in the singular, and
        // several in the plural.
        const int available = state.VetorD[decision.resource];
        decision.reason = name(k) + " pede " + number_text(decision.asked) + " de " + resource_name(decision.resource) +
                          (available <= 0     ? ", não há nenhum disponível"
                           : available == 1 ? ", só há 1 disponível"
                                            : ", só há " + std::to_string(available) + " disponíveis");
        return std::nullopt;
    }

    // Granted for a moment: D - pedido, C_k + pedido, N_k - pedido. A cell
    // the request leaves alone keeps its text.
    EstadoBanqueiro& after = decision.after.emplace(state);
    // Units move from D to C while the need shrinks by as much, so C + N stays the same for each
    // cell. With D = 3, C = 1, N = 2 and a request of 2, the result is D = 1, C = 3, N = 0. The
    // old cells are read from the untouched state and the new ones go to its copy.
    for (int j = 1; j <= m; ++j) {
        if (asked[j] == 0) continue;
        // D is kept as integers, so the difference is rounded back to one; when that yields no
        // value the request is refused at this column.
        const auto d = Inteiro_Arredondado(after.VetorD[j] - asked[j]);
        if (!d) return RecusaBanqueiro{Recusa::ForaDoLimite, "pedido", 0, j};
        after.VetorD[j] = *d;
        after.MatrizC[k][j] = Texto_Numero(Valor_Texto(state.MatrizC[k][j]) + asked[j]);
        after.MatrizN[k][j] = Texto_Numero(Valor_Texto(state.MatrizN[k][j]) - asked[j]);
    }
    // The safety test runs on the tentative state. Its record is handed back to the caller so that
    // the transcript can show the very run on which the decision rests.
    const RunNumbers numbers_after = numbers_of(after);
    record_after = run_record(numbers_after);
    if (!record_after) return RecusaBanqueiro{Recusa::ExecucaoForaDoLimite, ""};
    const Seguranca& tested = decision.safety_after.emplace(safety_of(*record_after, numbers_after));
    // The tentative state stays in the decision even when it proves unsafe, for the transcript to
    // show; the given state is const and is not changed.
    decision.result = tested.safe ? Decisao::Atendido : Decisao::Recusado;
    decision.reason = tested.safe ? "com o pedido atendido o estado é seguro (" + sequence_text(tested.sequence) + ")"
                                  : "com o pedido atendido o estado seria inseguro (" +
                                        process_clause(tested.stuck, "não terminaria", "não terminariam") + ")";
    return std::nullopt;
}

}  // namespace

// The state is built directly inside the variant. On a refusal the assignment replaces the partly
// filled state, so the caller sees one or the other.
std::variant<RecusaBanqueiro, EstadoBanqueiro> avoidance_state(int m, int n, const TextosExistentes& existing,
                                                               const TextosGrade& allocation, Declaracao declared,
                                                               const TextosGrade& claims) {
    std::variant<RecusaBanqueiro, EstadoBanqueiro> made(std::in_place_type<EstadoBanqueiro>);
    if (const auto refusal = avoidance_state(std::get<EstadoBanqueiro>(made), m, n, existing, allocation, declared, claims))
        made = *refusal;
    return made;
}

// Fills the state in stages and returns at the first refusal, so after one the state may be partly
// filled and must not be used. The order of the stages decides which fault is reported when there
// are several: existing units, then the allocation, then the declared grid.
std::optional<RecusaBanqueiro> avoidance_state(EstadoBanqueiro& state, int m, int n, const TextosExistentes& existing,
                                               const TextosGrade& allocation, Declaracao declared,
                                               const TextosGrade& claims) {
    state.QtdeRecursos = m;
    state.QtdeProcessos = n;
    const auto E = existing_vector(state.VetorD, existing, m);
    if (!E) return RecusaBanqueiro{Recusa::ForaDoLimite, "existentes"};
    state.existing = *E;
    // No grant made yet: an allocation adding up to 0 goes on.
    const auto D = sum_matrix(allocation, m, n) ? available_vector(*E, allocation, m, n) : std::nullopt;
    if (!D) return RecusaBanqueiro{Recusa::ForaDoLimite, "alocacao"};
    // More units allocated than exist gives a negative value: E = 3 with a column of C adding up
    // to 4 makes D = -1, refused at that column with row 0, as no single process is at fault.
    for (int j = 1; j <= m; ++j)
        if ((*D)[j] < 0) return RecusaBanqueiro{Recusa::DisponivelNegativo, "alocacao", 0, j};
    state.VetorD = *D;

    const std::string_view key = declared == Declaracao::Maximo ? "maximo" : "necessidades";
    if (const auto refusal = total_refusal(sum_matrix(claims, m, n))) return RecusaBanqueiro{*refusal, key};
    // Both grids are copied as typed first; the loop below then overwrites the needs when maximums
    // were declared.
    fill_matrix(allocation, state.MatrizC);
    fill_matrix(claims, state.MatrizN);
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= m; ++j) {
            const std::string& claim = Celula(claims, i, j);
            // A maximum of 7 with 3 allocated leaves a need of 4; a maximum of 2 with 3 allocated
            // gives -1 and is refused at that cell.
            const double need =
                declared == Declaracao::Maximo ? Valor_Texto(claim) - Valor_Texto(Celula(allocation, i, j)) : Valor_Texto(claim);
            if (!std::isfinite(need)) return RecusaBanqueiro{Recusa::ForaDoLimite, key, i, j};
            if (need < 0) return RecusaBanqueiro{Recusa::NecessidadeNegativa, key, i, j};
            // A need declared directly keeps the text as typed; only a derived one is written from
            // its number.
            if (declared == Declaracao::Maximo) state.MatrizN[i][j] = Texto_Numero(need);
        }
    return std::nullopt;
}

// Copies the needs into the request matrix and leaves E behind. The result can go to whatever
// works on a detection state, as safe_sequences does with valid_orders.
EstadoCalculo needs_as_requests(const EstadoBanqueiro& state) {
    EstadoCalculo run;
    run.QtdeRecursos = state.QtdeRecursos;
    run.QtdeProcessos = state.QtdeProcessos;
    run.VetorD = state.VetorD;
    run.MatrizC = state.MatrizC;
    run.MatrizR = state.MatrizN;
    return run;
}

// An empty result means that the run could not be completed within its range, which is different
// from an unsafe state: that one comes back with safe false.
std::optional<Seguranca> safety(const EstadoBanqueiro& state) {
    const RunNumbers numbers = numbers_of(state);
    const auto record = run_record(numbers);
    if (!record) return std::nullopt;
    return safety_of(*record, numbers);
}

std::vector<std::vector<int>> safe_sequences(const EstadoBanqueiro& state) {
    // valid_orders also gives the orders that end with processes still blocked. Only those that
    // include all n processes are safe sequences, so the shorter ones are dropped; an unsafe state
    // loses them all.
    std::vector<std::vector<int>> sequences = valid_orders(needs_as_requests(state));
    std::erase_if(sequences, [&](const std::vector<int>& order) {
        return static_cast<int>(order.size()) != state.QtdeProcessos;
    });
    return sequences;
}

// Walks the same choices as the listing but keeps only a number, with no vector built for each
// sequence.
std::size_t safe_sequence_count(const EstadoBanqueiro& state) {
    const RunNumbers numbers = numbers_of(state);
    std::array<bool, 6> done{};
    return count_from(numbers, numbers.start, done, numbers.n);
}

// The record of the tentative run is needed only for a transcript, so here it is dropped on
// return.
std::variant<RecusaBanqueiro, Decisao> decide(const EstadoBanqueiro& state, const Pedido& request) {
    std::variant<RecusaBanqueiro, Decisao> decided(std::in_place_type<Decisao>);
    std::optional<RunRecord> record_after;
    if (const auto refusal = decide_recorded(state, request, std::get<Decisao>(decided), record_after)) decided = *refusal;
    return decided;
}

std::variant<RecusaBanqueiro, DesfechoBanqueiro> Calcula_Banqueiro(const EstadoBanqueiro& state,
                                                                   const std::optional<Pedido>& request,
                                                                   SaidaCalculo& output) {
    std::variant<RecusaBanqueiro, DesfechoBanqueiro> made(std::in_place_type<DesfechoBanqueiro>);
    if (const auto refusal = Calcula_Banqueiro(state, request, output, std::get<DesfechoBanqueiro>(made))) made = *refusal;
    return made;
}

// The outcome should be a fresh one: fields that do not apply, such as after_line for an untested
// request, are left as they were. It may be partly filled when a refusal is returned.
std::optional<RecusaBanqueiro> Calcula_Banqueiro(const EstadoBanqueiro& state, const std::optional<Pedido>& request,
                                                 SaidaCalculo& transcript, DesfechoBanqueiro& outcome) {
    const RunNumbers numbers = numbers_of(state);
    auto record = run_record(numbers);
    if (!record) return RecusaBanqueiro{Recusa::ExecucaoForaDoLimite, ""};
    // The safety is taken from the record before the record is moved into the outcome; the reverse
    // order would read a moved-from object.
    outcome.state_safety = safety_of(*record, numbers);
    outcome.state_run = std::move(*record);
    std::array<bool, 6> done{};
    outcome.sequence_count = count_from(numbers, numbers.start, done, numbers.n);
    // Decided before the first line is written, because the tentative run can still be refused.
    if (request) {
        if (const auto refusal = decide_recorded(state, *request, outcome.decision.emplace(), outcome.run_after))
            return refusal;
    }

    const int m = state.QtdeRecursos;
    CountedOutput output(transcript);
    output.Clear();
    output.AddItem("« RECURSO DISPONIVEL »");
    output.AddItem(start_vector_line("D", state.VetorD, m));
    write_safety_run(state, outcome.state_run, output);
    // The number of lines written so far is the index of the next one, so each position is noted
    // just before its part is written. After the title and D it would be 2, for example, and the
    // listings and steps come on top.
    outcome.verdict_line = output.lines;
    const Seguranca& safe = outcome.state_safety;
    if (safe.safe) {
        output.AddItem("ESTADO SEGURO");
        output.AddItem("Sequência segura: " + sequence_text(safe.sequence));
        output.AddItem("Sequências seguras: " + std::to_string(outcome.sequence_count));
    } else {
        write_banner("ESTADO INSEGURO", output);
        output.AddItem(stuck_line(safe.stuck));
    }
    if (!request) return std::nullopt;

    const Decisao& decision = *outcome.decision;
    // The request's part opens with an empty line, so its title lies one further on than the
    // count.
    outcome.request_line = output.lines + 1;  // after its empty line
    write_request_tests(state, *request, decision, output);
    // The tentative state exists only when both limits were passed. Its run exists then too, since
    // a run that failed has already returned as a refusal, so both can be dereferenced here.
    if (decision.after) {
        output.AddItem("");
        outcome.after_line = output.lines;
        output.AddItem("« ESTADO COM O PEDIDO ATENDIDO »");
        output.AddItem(start_vector_line("D", decision.after->VetorD, m));
        write_safety_run(*decision.after, *outcome.run_after, output);
    } else {
        // The safety run ends with an empty line of its own; without one, the decision still needs
        // this line to be set apart.
        output.AddItem("");
    }
    outcome.decision_line = output.lines;
    // Exceeding the need and leaving an unsafe state share one banner; the reason line tells them
    // apart.
    switch (decision.result) {
    case Decisao::Atendido: output.AddItem("PEDIDO ATENDIDO"); break;
    case Decisao::Espera: write_banner("O PROCESSO ESPERA", output); break;
    case Decisao::Excede:
    case Decisao::Recusado: write_banner("PEDIDO RECUSADO", output); break;
    }
    // Taken from the count, as a banner may be longer than the single line of a granted request.
    outcome.reason_line = output.lines;
    output.AddItem("Motivo: " + decision.reason);
    return std::nullopt;
}

// An empty sequence gives an empty text.
std::string sequence_text(const std::vector<int>& sequence) {
    std::string text;
    for (const int p : sequence) text.append(text.empty() ? "" : ", ").append(name(p));
    return text;
}

}  // namespace calculo

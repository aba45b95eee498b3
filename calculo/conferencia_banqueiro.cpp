/*
 * Judges a student's answers about an avoidance state and words the verdicts in Portuguese.
 * check_sequence replays the given order turn by turn over the needs put in the place of requests,
 * carrying D along, and stops at the first mistake. check_request replays nothing: it compares the
 * answer with a decision already made and finds the first test on which the two part. The
 * hint_lines and answer_lines overloads read only the verdict, so a hint can be shown while the
 * expected answer is kept back.
 */
#include "conferencia_banqueiro.h"

#include <algorithm>
#include <array>

#include "conversoes.h"
#include "execucao.h"
#include "grade.h"

namespace calculo {

namespace {

std::string name(int process) { return std::string("P").append(std::to_string(process)); }

std::string step_text(int step) { return std::string("passo ").append(std::to_string(step)).append(": "); }

std::string count_line(std::size_t count) {
    if (count == 0) return "O estado é inseguro: não tem sequência segura.";
    return count == 1 ? "O estado tem 1 sequência segura." : "O estado tem " + std::to_string(count) + " sequências seguras.";
}

// The decision's tests an answer passes before it decides: Excede fails the
// first, Espera the second, and the two others both.
int tests_passed(Decisao::Resultado result) {
    return result == Decisao::Excede ? 0 : result == Decisao::Espera ? 1 : 2;
}

// "(1, 0, 2)", a need typed as the finished mark written as it.
std::string vector_text(const std::vector<std::string>& cells) {
    // The text starts with the bracket, so a size above 1 means a cell is already written and a
    // comma is due: 1, 0 and 2 give "(1, 0, 2)".
    std::string text = "(";
    for (const std::string& cell : cells)
        text.append(text.size() > 1 ? ", " : "").append(cell == MarcaFinalizado ? "*" : number_text(Valor_Texto(cell)));
    return text + ")";
}

// Joins the two parts with nothing between them, so the caller's text brings its own blank or
// bracket. The full stop is added here, which is why reasons are kept without one.
std::string request_line(const RequestVerdict& verdict, std::string_view what, std::string_view rest) {
    return std::string("Pedido de ").append(name(verdict.process)).append(": ").append(what).append(rest).append(".");
}

}  // namespace

// An empty reason stands for "no mistake so far": it keeps the replay going, lets the check for a
// short answer run, and at the end makes the answer right. Each mistake must therefore set a text
// that is not empty.
SequenceVerdict check_sequence(const EstadoBanqueiro& state, const std::vector<int>& sequence) {
    const RunNumbers numbers(needs_as_requests(state));
    const std::vector<std::vector<int>> all = safe_sequences(state);
    SequenceVerdict verdict;
    verdict.safe_sequences = all.size();

    Vetor D = numbers.start;
    // Indexed by process number from 1, so slot 0 stays unused.
    std::array<bool, 6> done{};
    std::array<int, 6> step_of{};
    std::vector<int> kept;  // the answer's right steps
    const auto wrong_at = [&](int step, int process, std::string reason) {
        verdict.step = step;
        verdict.process = process;
        verdict.reason = std::move(reason);
    };
    for (std::size_t k = 0; k < sequence.size() && verdict.reason.empty(); ++k) {
        const int step = static_cast<int>(k) + 1;
        const int p = sequence[k];
        // The range is tested before p serves as an index into done and the rows of numbers.
        if (p < 1 || p > numbers.n) {
            wrong_at(step, p, step_text(step) + "não existe " + name(p) +
                                  (numbers.n == 1 ? " (só existe P1)" : " (os processos vão de P1 a " + name(numbers.n) + ")"));
            continue;
        }
        const auto at = static_cast<std::size_t>(p);
        if (done[at]) {
            wrong_at(step, p, step_text(step) + name(p) + " já terminou no passo " + std::to_string(step_of[at]));
            continue;
        }
        const Turn turn = take_turn(numbers, D, p);
        // A short resource and a missing d_after are different failures: the first means the need
        // does not fit into D, the second that it fits but D would leave 16 bits.
        if (turn.short_of != 0) {
            const int j = turn.short_of;
            const std::string resource = std::string("R").append(std::to_string(j));
            verdict.shortage = Shortfall{p, j, numbers.request[p][j], numbers.marked[p][j], D[j]};
            std::string text = step_text(step);
            // The mark is tested before the amounts, as a marked need does not fit however much is
            // free. The next case takes a negative D together with 0, so "só há" is followed by 1
            // or more.
            if (numbers.marked[p][j])
                text += "a necessidade de " + name(p) + " em " + resource + " é \" *\", que nunca cabe";
            else if (D[j] <= 0)
                text += name(p) + " pode pedir " + number_text(numbers.request[p][j]) + " de " + resource + ", não há nenhum disponível";
            else
                text += name(p) + " pode pedir " + number_text(numbers.request[p][j]) + " de " + resource + ", só há " +
                        std::to_string(D[j]) + (D[j] == 1 ? " disponível" : " disponíveis");
            wrong_at(step, p, std::move(text));
        } else if (!turn.d_after) {
            wrong_at(step, p, step_text(step) + name(p) + " levaria D para fora do limite (-32768 a 32767)");
        } else {
            // D moves on only after a right step. After a mistake D, done and kept still describe
            // the last right step, which the completion below relies on.
            D = *turn.d_after;
            done[at] = true;
            step_of[at] = step;
            kept.push_back(p);
        }
    }

    // Every step fitted: a sequence that stops short is wrong when another
    // process could still finish, or when it stops where the state is unsafe.
    const auto answered = static_cast<int>(sequence.size());
    // Without a mistake the steps are distinct processes in range, so n of them make a complete
    // answer. The last condition accepts an empty answer on a state with no safe sequence, the
    // student's "nenhuma".
    if (verdict.reason.empty() && answered < numbers.n && !(sequence.empty() && all.empty())) {
        int next = 0;
        std::vector<int> rest;
        for (int i = 1; i <= numbers.n; ++i)
            if (!done[static_cast<std::size_t>(i)]) {
                rest.push_back(i);
                // Looks for the lowest-numbered process that could still run; 0 means none, as
                // processes count from 1. If P2 alone is answered and P1 then fits, the mistake is
                // at step 2 and names P1.
                if (next == 0 && take_turn(numbers, D, i).runs()) next = i;
            }
        if (next != 0)
            wrong_at(answered + 1, next, step_text(answered + 1) + name(next) + " ainda poderia terminar");
        else
            wrong_at(answered + 1, 0,
                     step_text(answered + 1) +
                         process_clause(rest, "não teria como terminar", "não teriam como terminar") +
                         ": o estado é inseguro, sem sequência segura");
    }
    verdict.right = verdict.reason.empty();

    if (!all.empty()) {
        std::vector<int> completed = kept;
        // Continues from the right steps, so the expected sequence departs from the answer as late
        // as possible: kept {2} and a rest of {1, 3} give {2, 1, 3}. If the rest does not reach
        // all n processes, the first safe sequence is used instead.
        const std::vector<int> further = run_rest(numbers, D, done);
        completed.insert(completed.end(), further.begin(), further.end());
        verdict.expected = static_cast<int>(completed.size()) == numbers.n ? completed : all.front();
    }
    return verdict;
}

std::vector<std::string> hint_lines(const SequenceVerdict& verdict) {
    if (verdict.right) return {"Resposta correta.", count_line(verdict.safe_sequences)};
    return {"Resposta errada: " + verdict.reason + "."};
}

std::vector<std::string> answer_lines(const SequenceVerdict& verdict) {
    if (verdict.right) return {};
    // The expected sequence is empty when the state has no safe one, and the count line then says
    // that it is unsafe.
    return {verdict.expected.empty() ? "Resposta esperada: nenhuma." : "Resposta esperada: " + sequence_text(verdict.expected) + ".",
            count_line(verdict.safe_sequences)};
}

std::string request_answer_text(Decisao::Resultado answer) {
    switch (answer) {
    case Decisao::Atendido: return "sim, o pedido é atendido";
    case Decisao::Espera: return "não, o processo espera";
    case Decisao::Recusado: return "não, o pedido é recusado";
    case Decisao::Excede: break;
    }
    return "não, pede mais do que declarou";
}

// The decision must be the one made for this same state and request, because nothing is worked out
// again here.
RequestVerdict check_request(const EstadoBanqueiro& state, const Pedido& request, const Decisao& decision,
                             Decisao::Resultado answer) {
    RequestVerdict verdict;
    verdict.process = request.processo;
    verdict.expected = decision.result;
    verdict.expected_reason = decision.reason;
    verdict.right = answer == decision.result;
    if (verdict.right) return verdict;

    const int k = request.processo;
    std::vector<std::string> asked, need, available;
    for (int j = 1; j <= state.QtdeRecursos; ++j) {
        // The request's amounts count from 0, while the matrix and D count from 1.
        asked.push_back(request.quantidades[static_cast<std::size_t>(j - 1)]);
        need.push_back(state.MatrizN[k][j]);
        available.push_back(std::to_string(state.VetorD[j]));
    }
    // Both pass the smaller number of tests, so the next test is where they part. Answering
    // Atendido when the decision is Espera gives min(2, 1) + 1 = 2; Atendido against Recusado
    // gives 3.
    verdict.test = std::min(tests_passed(answer), tests_passed(decision.result)) + 1;
    switch (verdict.test) {
    case 1:
        // If the decision failed this test, its own reason explains it. Otherwise the decision
        // passed and the answer claimed a failure, so the text shows that the request does stay
        // within the need.
        verdict.reason = decision.result == Decisao::Excede
                             ? decision.reason
                             : "o pedido " + vector_text(asked) + " não passa da necessidade de " + name(k) + ", " +
                                   vector_text(need);
        break;
    case 2:
        verdict.reason = decision.result == Decisao::Espera
                             ? decision.reason
                             : "o pedido " + vector_text(asked) + " cabe em D = " + vector_text(available);
        break;
    // Here both passed the first two tests and differ only on safety, so the decision is either
    // Atendido or Recusado.
    default:
        verdict.reason = decision.result == Decisao::Atendido ? "com o pedido atendido o estado seria seguro"
                                                               : "com o pedido atendido o estado seria inseguro";
    }
    return verdict;
}

std::vector<std::string> hint_lines(const RequestVerdict& verdict) {
    if (verdict.right)
        return {request_line(verdict, "resposta correta (", request_answer_text(verdict.expected) + ")"),
                "Motivo: " + verdict.expected_reason + "."};
    // Gives the failed test only; the decision itself is left to answer_lines.
    return {request_line(verdict, "resposta errada: ", verdict.reason)};
}

std::vector<std::string> answer_lines(const RequestVerdict& verdict) {
    if (verdict.right) return {};
    return {request_line(verdict, "resposta esperada: ", request_answer_text(verdict.expected)),
            "Motivo: " + verdict.expected_reason + "."};
}

}  // namespace calculo

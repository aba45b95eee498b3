/*
 * Checks a student's execution order, and optionally the blocked set, against what the scenario
 * allows, and words the verdict in Portuguese. check_answer replays the order one turn at a time
 * on a running D, stops at the first wrong step, then completes the right steps into an expected
 * order. Separately, orders_from lists every valid order by backtracking, which supplies the count
 * and lets the blocked set be judged even when the order is wrong. hint_lines and answer_lines
 * only turn a finished verdict into text, the first without giving the expected order.
 */
#include "conferencia.h"

#include <algorithm>
#include <array>

#include "conversoes.h"
#include "execucao.h"
#include "words.h"

namespace calculo {

namespace {

// Appended, not "P" + text: g++ 12 at -O3 warns falsely on a literal plus a string.
std::string name(int process) { return std::string("P").append(std::to_string(process)); }

std::string orders_text(std::size_t count) {
    return count == 1 ? "O cenário tem 1 ordem válida." : "O cenário tem " + std::to_string(count) + " ordens válidas.";
}

std::string step_text(int step) { return std::string("passo ").append(std::to_string(step)).append(": "); }

// The mark is handled first because it is not a quantity to compare with what is available.
// Otherwise the sentence gives both numbers, with separate wording for none, one and several
// units.
std::string shortage_text(int step, int process, const Shortfall& shortage) {
    const std::string resource = std::string("R").append(std::to_string(shortage.resource));
    if (shortage.marked) return step_text(step) + "o pedido de " + name(process) + " em " + resource + " é \" *\", que nunca cabe";
    std::string text = step_text(step) + name(process) + " pede " + number_text(shortage.requested) + " de " + resource + ", ";
    if (shortage.available <= 0) return text + "não há nenhum disponível";
    return text + "só há " + std::to_string(shortage.available) + (shortage.available == 1 ? " disponível" : " disponíveis");
}

// Tries each process that can run next and undoes the choice afterwards, leaving done and order as
// they were received. An order is kept only where nobody can go on, so a prefix of a longer order
// is not listed. Trying the lowest number first makes the list ascending.
void orders_from(const RunNumbers& numbers, const Vetor& D, std::array<bool, 6>& done, std::vector<int>& order,
                 std::vector<std::vector<int>>& orders) {
    bool went_on = false;
    for (int i = 1; i <= numbers.n; ++i) {
        if (done[i]) continue;
        const Turn turn = take_turn(numbers, D, i);
        if (!turn.runs()) continue;
        went_on = true;
        done[i] = true;
        order.push_back(i);
        orders_from(numbers, *turn.d_after, done, order, orders);
        order.pop_back();
        done[i] = false;
    }
    if (!went_on) orders.push_back(order);
}

// The processes of 1..n that a complete order leaves out, ascending.
std::vector<int> blocked_by(const std::vector<int>& order, int n) {
    std::vector<int> blocked;
    for (int i = 1; i <= n; ++i)
        if (std::find(order.begin(), order.end(), i) == order.end()) blocked.push_back(i);
    return blocked;
}

// Order and repetition in a blocked set do not matter: 3, 1, 3 becomes 1, 3. The sorted form is
// also what the comparisons and the set difference below need.
std::vector<int> sorted_set(std::vector<int> processes) {
    std::sort(processes.begin(), processes.end());
    processes.erase(std::unique(processes.begin(), processes.end()), processes.end());
    return processes;
}

// The reason a blocked set is wrong. An answer that leaves out exactly the
// blocked processes that hold nothing follows the other convention; it is
// told which one this program follows.
std::string blocked_text(const std::vector<int>& expected, const std::vector<int>& given, const RunNumbers& numbers) {
    std::string text = process_clause(expected, "fica bloqueado", "ficam bloqueados") + " (a resposta diz: " + process_list(given);
    std::vector<int> holding_nothing;
    std::vector<int> holding;
    // Expected is ascending, so both halves are too, and holding can be compared directly with the
    // sorted answer.
    for (const int i : expected) (holds_something(numbers, i) ? holding : holding_nothing).push_back(i);
    if (!holding_nothing.empty() && given == holding) {
        text += "; " + process_clause(holding_nothing, "não detém nada", "não detêm nada") +
                ", e este programa conta entre os bloqueados quem não detém nada e não pode executar";
    }
    return text + ")";
}

std::vector<std::vector<int>> orders_of(const RunNumbers& numbers) {
    std::vector<std::vector<int>> orders;
    // When D starts negative no process may run, so there is one valid order, the empty one, and
    // not zero orders.
    if (negative_start(numbers) != 0) return {{}};
    std::array<bool, 6> done{};
    std::vector<int> order;
    orders_from(numbers, numbers.start, done, order, orders);
    return orders;
}

}  // namespace

std::vector<std::vector<int>> valid_orders(const EstadoCalculo& before) { return orders_of(RunNumbers(before)); }

std::string process_list(const std::vector<int>& processes) {
    if (processes.empty()) return "nenhum";
    std::vector<std::string> names;
    for (const int i : processes) names.push_back(name(i));
    return in_words(names);
}

std::string process_clause(const std::vector<int>& processes, std::string_view one, std::string_view many) {
    // An empty set takes the singular verb: "nenhum processo fica bloqueado".
    if (processes.empty()) return std::string("nenhum processo ").append(one);
    return process_list(processes).append(" ").append(processes.size() == 1 ? one : many);
}

std::vector<std::string> hint_lines(const Verdict& verdict) {
    if (verdict.right) return {"Resposta correta.", orders_text(verdict.valid_orders)};
    std::vector<std::string> lines = {"Resposta errada: " + verdict.reason + "."};
    // Only a wrong order leaves the blocked set untold; a right one has it in the reason.
    if (verdict.step > 0 && verdict.blocked_right)
        lines.push_back(*verdict.blocked_right ? "Os bloqueados da resposta estão certos." : "Os bloqueados da resposta também estão errados.");
    return lines;
}

std::vector<std::string> answer_lines(const Verdict& verdict) {
    if (verdict.right) return {};
    const std::vector<int>& order = verdict.expected_order;
    const std::string ran = process_clause(order, "executa", "executam") + (order.size() > 1 ? ", nessa ordem" : "");
    return {"Resposta esperada: " + ran + "; " + process_clause(verdict.expected_blocked, "fica bloqueado", "ficam bloqueados") + ".",
            orders_text(verdict.valid_orders)};
}

// At most one reason is kept, the first fault found: a wrong step, then an order that stops too
// early, then a wrong blocked set. An empty reason is what marks the answer as still right, so
// each stage tests it before going on.
Verdict check_answer(const EstadoCalculo& before, const Answer& answer) {
    const RunNumbers numbers(before);
    Verdict verdict;
    const std::vector<std::vector<int>> orders = orders_of(numbers);
    verdict.valid_orders = orders.size();

    const int negative = negative_start(numbers);
    Vetor D = numbers.start;
    std::array<bool, 6> done{};
    std::array<int, 6> step_of{};
    const auto wrong_at = [&](int step, int process, std::string reason) {
        verdict.step = step;
        verdict.process = process;
        verdict.reason = std::move(reason);
    };
    for (std::size_t k = 0; k < answer.order.size() && verdict.reason.empty(); ++k) {
        const int step = static_cast<int>(k) + 1;
        const int p = answer.order[k];
        // The range test must come first, since p comes from the answer and indexes the arrays
        // below.
        if (p < 1 || p > numbers.n) {
            wrong_at(step, p, step_text(step) + "não existe " + name(p) +
                                  (numbers.n == 1 ? " (só existe P1)" : " (os processos vão de P1 a " + name(numbers.n) + ")"));
        } else if (done[static_cast<std::size_t>(p)]) {
            wrong_at(step, p, step_text(step) + name(p) + " já executou no passo " + std::to_string(step_of[static_cast<std::size_t>(p)]));
        } else if (negative != 0) {
            wrong_at(step, p, step_text(step) + "D começa negativo em R" + std::to_string(negative) + " (" +
                                  std::to_string(numbers.start[negative]) + "): nenhum processo executa");
        } else {
            const Turn turn = take_turn(numbers, D, p);
            // A lack of units is told apart from a turn whose result would leave the range: the
            // first names the resource type and keeps the shortage, the second has no resulting D.
            if (turn.short_of != 0) {
                const int j = turn.short_of;
                verdict.shortage = Shortfall{p, j, numbers.request[p][j], numbers.marked[p][j], D[j]};
                wrong_at(step, p, shortage_text(step, p, *verdict.shortage));
            } else if (!turn.d_after) {
                wrong_at(step, p, step_text(step) + name(p) + " levaria D para fora do limite (-32768 a 32767)");
            } else {
                // State advances only on a right step, so after a fault D, done and expected_order
                // still describe the steps before it.
                D = *turn.d_after;
                done[static_cast<std::size_t>(p)] = true;
                step_of[static_cast<std::size_t>(p)] = step;
                verdict.expected_order.push_back(p);
            }
        }
    }

    // An order is complete only when no remaining process can run. The missing step is numbered
    // one past the answer: after 2 right steps it is step 3. With a negative start this is
    // skipped, and an empty order is right.
    if (verdict.reason.empty() && negative == 0)
        for (int i = 1; i <= numbers.n && verdict.reason.empty(); ++i)
            if (!done[static_cast<std::size_t>(i)] && take_turn(numbers, D, i).runs())
                wrong_at(static_cast<int>(answer.order.size()) + 1, i,
                         step_text(static_cast<int>(answer.order.size()) + 1) + name(i) + " ainda poderia executar");

    // A valid order that keeps the answer's right steps: the run's rule goes on from there.
    if (negative == 0) {
        const std::vector<int> rest = run_rest(numbers, D, done);
        verdict.expected_order.insert(verdict.expected_order.end(), rest.begin(), rest.end());
    }
    // With a negative start the expected order is empty, so all n processes count as blocked.
    verdict.expected_blocked = blocked_by(verdict.expected_order, numbers.n);

    if (answer.blocked) {
        const std::vector<int> given = sorted_set(*answer.blocked);
        if (!verdict.reason.empty()) {
            // Once the order is wrong there is no single order to hold the blocked set to, so it
            // is right if it matches what any valid order leaves blocked.
            verdict.blocked_right = std::any_of(orders.begin(), orders.end(), [&](const std::vector<int>& order) {
                return given == blocked_by(order, numbers.n);
            });
        } else if (given != verdict.expected_blocked) {
            verdict.blocked_right = false;
            std::vector<int> differ;
            // Processes found in just one of the two sets. The sets differ here, so the result is
            // not empty and its first element is the lowest: given 1, 3 against expected 3, it is
            // P1. Step 0 says that the fault is not in the order.
            std::set_symmetric_difference(given.begin(), given.end(), verdict.expected_blocked.begin(),
                                          verdict.expected_blocked.end(), std::back_inserter(differ));
            wrong_at(0, differ.front(), blocked_text(verdict.expected_blocked, given, numbers));
        } else {
            verdict.blocked_right = true;
        }
    }
    verdict.right = verdict.reason.empty();
    return verdict;
}

}  // namespace calculo

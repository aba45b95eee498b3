/*
 * Checks the answer checker against scenarios solved by hand, then against random ones. The table
 * from cases() feeds three tests: it is compared with valid_orders, with the run of
 * Calcula_DeadLock and with run_outcome, and its orders are handed back to check_answer as right
 * answers. The later tests pin the step, process and exact Portuguese sentence of a wrong answer,
 * and what hint_lines and answer_lines may tell of it. Processes, resources and steps count from
 * 1. As the second member of an answer, {} gives no blocked set, while std::vector<int>{} claims
 * that nobody is blocked.
 */
#include "calculo/conferencia.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "calculo/deteccao.h"
#include "calculo/execucao.h"
#include "cenarios_conferencia.h"

using namespace calculo;
using cenarios::state_before;

namespace {

using Orders = std::vector<std::vector<int>>;

// One solved scenario. The blocked and in_deadlock members describe the run's own order, which is
// the first of orders_list; another valid order may leave other processes blocked.
struct Case {
    const char* name;
    EstadoCalculo state;
    // Compared element by element, so the sequence matters as well: ascending, as in {1, 2, 3}
    // before {2, 1, 3}.
    Orders orders_list;           // every valid order, worked out by hand
    std::vector<int> blocked;     // as the run leaves them
    std::vector<int> in_deadlock;  // those of them that hold something
};

// The five processes of six resource types: P1..P4 each fit from the
// start and give back one more of everything, P5 needs all four first.
EstadoCalculo five_by_six() {
    const std::vector<std::string> um(6, "1");
    // Four processes hold 1 of each type, so D starts at 5 - 4 = 1 everywhere. Each of them that
    // runs adds 1, and P5's request of 5 fits only at 1 + 4 = 5.
    return state_before(std::vector<std::string>(6, "5"), {um, um, um, um, std::vector<std::string>(6, "0")},
                 {um, um, um, um, std::vector<std::string>(6, "5")});
}

std::vector<Case> cases() {
    Orders all_of_four;
    // Must start sorted: next_permutation then walks the 24 orders in ascending sequence and
    // returns false after the last. That is also the sequence in which valid_orders is expected to
    // list them.
    std::vector<int> p = {1, 2, 3, 4};
    do {
        all_of_four.push_back(p);
        all_of_four.back().push_back(5);
    } while (std::next_permutation(p.begin(), p.end()));

    // An orders_list of {{}} is one valid order with no steps, not an absence of orders; calling
    // front() on the result relies on that. In "one blocked by one resource type", D = (1 1)
    // becomes (2 1) once P1 runs, and P2 still lacks R2, 3 against 1. In "holds nothing, cannot
    // run", P2 is blocked but not deadlocked, so the last two lists differ.
    return {
        {"textbook, all finish", cenarios::three_finish(), {{3, 2, 1}}, {}, {}},
        {"two orders", cenarios::two_orders(), {{1, 2, 3}, {2, 1, 3}}, {}, {}},
        {"all three deadlocked", cenarios::three_in_deadlock(), {{}}, {1, 2, 3}, {1, 2, 3}},
        {"one blocked by one resource type", state_before({"2", "2"}, {{"1", "0"}, {"0", "1"}}, {{"1", "0"}, {"0", "3"}}),
         {{1}}, {2}, {2}},
        {"holds nothing, cannot run", state_before({"2"}, {{"2"}, {"0"}}, {{"0"}, {"3"}}), {{1}}, {2}, {}},
        {"D starts negative", state_before({"2", "3", "1"}, {{"2", "1", "1"}, {"1", "0", "0"}}, {{"0", "1", "0"}, {"1", "0", "0"}}),
         {{}}, {1, 2}, {1, 2}},
        // Half an instance rounds away when P1 runs: after it P2 no longer fits.
        {"rounding as the run rounds", state_before({"2"}, {{"0"}, {"1"}}, {{"0.5"}, {"1"}}), {{1}, {2, 1}}, {2}, {2}},
        {"five by six", five_by_six(), all_of_four, {}, {}},
    };
}

}  // namespace

TEST(ValidOrders, EveryOrderWorkedByHandAndNoOther) {
    for (const Case& test_case : cases()) {
        SCOPED_TRACE(test_case.name);
        EXPECT_EQ(valid_orders(test_case.state), test_case.orders_list);
    }
    // 4! = 24 orders, P5 last in each. The literal count also guards the permutation loop that
    // builds the expected list.
    EXPECT_EQ(valid_orders(five_by_six()).size(), 24u);
}

// The one rule of the stepping and the run itself must agree: the run's
// own order comes first, and the outcome is the run's.
TEST(ValidOrders, TheRunsOwnOrderIsTheFirstAndItsOutcomeTheRuns) {
    for (const Case& test_case : cases()) {
        SCOPED_TRACE(test_case.name);
        // The run changes the state it is given, and its final D is read from this copy below. The
        // scenario itself must stay as it started for run_outcome and valid_orders.
        EstadoCalculo copy_of = test_case.state;
        Transcricao transcript;
        const Desfecho detected = Calcula_DeadLock(copy_of, transcript);
        const RunOutcome outcome = run_outcome(test_case.state);
        EXPECT_EQ(valid_orders(test_case.state).front(), detected.order);
        EXPECT_EQ(outcome.order, detected.order);
        EXPECT_EQ(outcome.final_d, copy_of.VetorD);
        EXPECT_EQ(outcome.blocked, test_case.blocked);
        EXPECT_EQ(outcome.deadlocked, test_case.in_deadlock);
    }
}

TEST(CheckAnswer, EveryValidOrderIsRightWithTheProcessesItLeavesBlocked) {
    for (const Case& test_case : cases()) {
        SCOPED_TRACE(test_case.name);
        for (const auto& order : test_case.orders_list) {
            std::vector<int> blocked;
            // The blocked set is derived from each order rather than taken from the case, because
            // valid orders can differ in it: in the rounding case {1} leaves P2 blocked and {2, 1}
            // leaves nobody.
            for (int i = 1; i <= test_case.state.QtdeProcessos; ++i)
                if (std::find(order.begin(), order.end(), i) == order.end()) blocked.push_back(i);
            const Verdict v = check_answer(test_case.state, {order, blocked});
            EXPECT_TRUE(v.right) << v.reason;
            EXPECT_EQ(v.reason, "");
            EXPECT_EQ(v.valid_orders, test_case.orders_list.size());
            EXPECT_EQ(v.expected_order, order);
        }
    }
}

TEST(CheckAnswer, AWrongAnswerIsRefusedAtItsFirstWrongStep) {
    // An answer with the verdict it must get. The step is the position of the first wrong entry,
    // or one past the last entry when the answer stops while some process still fits, as {2, 1}
    // does at step 3.
    struct WrongAnswer {
        EstadoCalculo state;
        Answer answer;
        int step;
        int process;
        std::string reason;
        // The valid order shown as the solution. It keeps the answer's right steps and goes on
        // from there: an answer of {2, 4} expects {2, 1, 3}, not the run's own {1, 2, 3}.
        std::vector<int> expected_one;
    };
    // In the first row D = (1 1) grows to (2 1) when P1 runs, so P3 gets its 2 of R1 but not its 2
    // of R2. In the last row D goes (2 2), (3 3), (4 4), and P3 asks 5 of R1. Between them the
    // rows cover the wordings for none, one and several available, and for one or several existing
    // processes.
    const std::vector<WrongAnswer> wrong_ones = {
        {cenarios::two_orders(), {{1, 3, 2}, {}}, 2, 3, "passo 2: P3 pede 2 de R2, só há 1 disponível", {1, 2, 3}},
        {cenarios::two_orders(), {{3}, {}}, 1, 3, "passo 1: P3 pede 2 de R1, só há 1 disponível", {1, 2, 3}},
        {cenarios::three_finish(), {{2, 3, 1}, {}}, 1, 2, "passo 1: P2 pede 1 de R3, não há nenhum disponível", {3, 2, 1}},
        {cenarios::three_finish(), {{3, 1}, {}}, 2, 1, "passo 2: P1 pede 1 de R4, não há nenhum disponível", {3, 2, 1}},
        {cenarios::two_orders(), {{1, 1, 2}, {}}, 2, 1, "passo 2: P1 já executou no passo 1", {1, 2, 3}},
        {cenarios::two_orders(), {{2, 4}, {}}, 2, 4, "passo 2: não existe P4 (os processos vão de P1 a P3)", {2, 1, 3}},
        {state_before({"2"}, {{"1"}}, {{"1"}}), {{0}, {}}, 1, 0, "passo 1: não existe P0 (só existe P1)", {1}},
        {cenarios::two_orders(), {{2, 1}, {}}, 3, 3, "passo 3: P3 ainda poderia executar", {2, 1, 3}},
        {cenarios::three_finish(), {{}, {}}, 1, 3, "passo 1: P3 ainda poderia executar", {3, 2, 1}},
        {state_before({"2", "3", "1"}, {{"2", "1", "1"}, {"1", "0", "0"}}, {{"0", "1", "0"}, {"1", "0", "0"}}), {{2}, {}}, 1, 2,
         "passo 1: D começa negativo em R1 (-1): nenhum processo executa", {}},
        {state_before({"4", "4"}, {{"1", "1"}, {"1", "1"}, {"0", "0"}}, {{"2", "2"}, {"0", "0"}, {"5", "2"}}), {{2, 1, 3}, {}},
         3, 3, "passo 3: P3 pede 5 de R1, só há 4 disponíveis", {2, 1}},
    };
    for (const WrongAnswer& e : wrong_ones) {
        SCOPED_TRACE(e.reason);
        const Verdict v = check_answer(e.state, e.answer);
        EXPECT_FALSE(v.right);
        EXPECT_EQ(v.step, e.step);
        EXPECT_EQ(v.process, e.process);
        EXPECT_EQ(v.reason, e.reason);
        EXPECT_EQ(v.expected_order, e.expected_one);
    }
}

TEST(CheckAnswer, AShortRequestCarriesTheNumbersTheRunCompared) {
    // After P1 gives back its unit D = (2 1), so P3 fails on R2, not on R1 as it would at step 1.
    const Verdict v = check_answer(cenarios::two_orders(), {{1, 3}, {}});
    ASSERT_TRUE(v.shortage.has_value());
    EXPECT_EQ(v.shortage->resource, 2);
    EXPECT_EQ(v.shortage->requested, 2.0);
    EXPECT_EQ(v.shortage->available, 1);
    // A repeated process is refused before any request is at fault, so there are no numbers to
    // carry.
    EXPECT_FALSE(check_answer(cenarios::two_orders(), {{1, 1}, {}}).shortage.has_value());
}

TEST(CheckAnswer, AFinishedMarkTypedAsARequestNeverFits) {
    // P1 asks " *" of R1 with two free: it never runs, whatever D holds.
    const EstadoCalculo marked = state_before({"3", "3"}, {{"1", "0"}, {"0", "1"}}, {{" *", "1"}, {"1", "1"}});
    // D = (2 2) lets P2 run, and P1 stays blocked by the mark alone: its other request, 1 of R2,
    // would fit.
    EXPECT_TRUE(check_answer(marked, {{2}, std::vector<int>{1}}).right);
    const Verdict v = check_answer(marked, {{1}, {}});
    EXPECT_FALSE(v.right);
    EXPECT_EQ(v.reason, "passo 1: o pedido de P1 em R1 é \" *\", que nunca cabe");
    ASSERT_TRUE(v.shortage.has_value());
    EXPECT_TRUE(v.shortage->marked);
    EXPECT_EQ(v.shortage->available, 2);
}

TEST(CheckAnswer, ABlockedSetThatDiffersIsWrongAfterARightOrder) {
    const EstadoCalculo deadlock = cenarios::three_in_deadlock();
    Verdict v = check_answer(deadlock, {{}, std::vector<int>{2, 1}});
    EXPECT_FALSE(v.right);
    // Step 0 means that the order was right and only the blocked set is wrong. The process is then
    // one on which the two sets differ, here P3, missing from the answer.
    EXPECT_EQ(v.step, 0);
    EXPECT_EQ(v.process, 3);
    EXPECT_EQ(v.reason, "P1, P2 e P3 ficam bloqueados (a resposta diz: P1 e P2)");
    EXPECT_EQ(v.blocked_right, false);
    // The extra parentheses keep the macro from splitting its arguments at the commas inside the
    // braces.
    EXPECT_EQ(v.expected_blocked, (std::vector<int>{1, 2, 3}));

    // Any order and repeats are the same set.
    EXPECT_TRUE(check_answer(deadlock, {{}, std::vector<int>{3, 1, 2, 1}}).right);
    EXPECT_EQ(check_answer(cenarios::three_finish(), {{3, 2, 1}, std::vector<int>{1}}).reason,
              "nenhum processo fica bloqueado (a resposta diz: P1)");

    // The other convention leaves out a blocked process that holds nothing: the answer says which this is.
    const EstadoCalculo nothing = state_before({"2"}, {{"2"}, {"0"}}, {{"0"}, {"3"}});
    // P1 asks for 0 and runs with D = 0, which leaves D = 2 against P2's request of 3. The remark
    // on the convention is expected because P2, the process left out, holds nothing.
    EXPECT_EQ(check_answer(nothing, {{1}, std::vector<int>{}}).reason,
              "P2 fica bloqueado (a resposta diz: nenhum; P2 não detém nada, e este programa conta entre os "
              "bloqueados quem não detém nada e não pode executar)");
}

TEST(ProcessList, ReadsAsASentence) {
    EXPECT_EQ(process_list({}), "nenhum");
    EXPECT_EQ(process_list({4}), "P4");
    EXPECT_EQ(process_list({1, 3}), "P1 e P3");
    EXPECT_EQ(process_list({1, 2, 3, 5}), "P1, P2, P3 e P5");
}

TEST(ProcessClause, TheVerbAgreesWithZeroToThreeProcesses) {
    // The two lists below run parallel to this one. With zero processes the subject is "nenhum
    // processo" and takes the singular verb.
    const std::vector<std::vector<int>> sets = {{}, {2}, {1, 3}, {1, 2, 3}};
    const std::vector<std::string> blocked = {"nenhum processo fica bloqueado", "P2 fica bloqueado",
                                              "P1 e P3 ficam bloqueados", "P1, P2 e P3 ficam bloqueados"};
    const std::vector<std::string> run = {"nenhum processo executa", "P2 executa", "P1 e P3 executam", "P1, P2 e P3 executam"};
    for (std::size_t k = 0; k < sets.size(); ++k) {
        EXPECT_EQ(process_clause(sets[k], "fica bloqueado", "ficam bloqueados"), blocked[k]);
        EXPECT_EQ(process_clause(sets[k], "executa", "executam"), run[k]);
    }
}

TEST(VerdictLines, AWrongAnswerGetsAHintAndTheAnswerOnlyApart) {
    using Lines = std::vector<std::string>;
    const Verdict right = check_answer(cenarios::two_orders(), {{2, 1, 3}, {}});
    EXPECT_EQ(hint_lines(right), (Lines{"Resposta correta.", "O cenário tem 2 ordens válidas."}));
    // A right answer has nothing left to reveal, so no answer lines follow.
    EXPECT_EQ(answer_lines(right), Lines{});

    const Verdict wrong = check_answer(cenarios::two_orders(), {{1, 3, 2}, {}});
    // The hint stops at the wrong step; the valid order and the number of orders appear only in
    // answer_lines.
    EXPECT_EQ(hint_lines(wrong), Lines{"Resposta errada: passo 2: P3 pede 2 de R2, só há 1 disponível."});
    EXPECT_EQ(answer_lines(wrong), (Lines{"Resposta esperada: P1, P2 e P3 executam, nessa ordem; nenhum processo fica bloqueado.",
                                          "O cenário tem 2 ordens válidas."}));

    // A wrong order is told whether the blocked set is right, and nothing more of it.
    const EstadoCalculo deadlock = cenarios::three_in_deadlock();
    EXPECT_EQ(hint_lines(check_answer(deadlock, {{1}, std::vector<int>{3, 2, 1}})),
              (Lines{"Resposta errada: passo 1: P1 pede 1 de R4, não há nenhum disponível.",
                     "Os bloqueados da resposta estão certos."}));
    EXPECT_EQ(hint_lines(check_answer(deadlock, {{1}, std::vector<int>{2}})),
              (Lines{"Resposta errada: passo 1: P1 pede 1 de R4, não há nenhum disponível.",
                     "Os bloqueados da resposta também estão errados."}));
    // The empty order of a full deadlock counts as one valid order, hence "1 ordem válida" in the
    // singular.
    EXPECT_EQ(answer_lines(check_answer(deadlock, {{1}, {}})),
              (Lines{"Resposta esperada: nenhum processo executa; P1, P2 e P3 ficam bloqueados.", "O cenário tem 1 ordem válida."}));
    EXPECT_EQ(answer_lines(check_answer(state_before({"2"}, {{"1"}, {"0"}}, {{"1"}, {"3"}}), {{}, {}}))[0],
              "Resposta esperada: P1 executa; P2 fica bloqueado.");
}

TEST(VerdictLines, TheBlockedSetOfAWrongOrderIsRightWhenSomeValidOrderLeavesIt) {
    // Half an instance rounds away when P1 runs: "1" leaves P2 blocked, "2 1" leaves none.
    const EstadoCalculo rounding = state_before({"2"}, {{"0"}, {"1"}}, {{"0.5"}, {"1"}});
    // The order {2} is wrong because P1 still fits after it. The blocked set is therefore judged
    // against any valid order: {2} is what "1" leaves, the empty set is what "2 1" leaves, and no
    // order leaves {1}.
    EXPECT_EQ(check_answer(rounding, {{2}, std::vector<int>{2}}).blocked_right, true);
    EXPECT_EQ(check_answer(rounding, {{2}, std::vector<int>{}}).blocked_right, true);
    EXPECT_EQ(check_answer(rounding, {{2}, std::vector<int>{1}}).blocked_right, false);
    // A right order has one blocked set: its own.
    EXPECT_EQ(check_answer(rounding, {{2, 1}, std::vector<int>{2}}).blocked_right, false);
    EXPECT_EQ(check_answer(rounding, {{2, 1}, std::vector<int>{}}).blocked_right, true);
    EXPECT_EQ(check_answer(rounding, {{2, 1}, {}}).blocked_right, std::nullopt);
}

namespace {

// Every "Pk" a text names.
std::vector<int> names_in(const std::string& text) {
    std::vector<int> named;
    // Reads a single digit after the P, which is enough for the at most five processes of the
    // random scenarios; P12 would be read as P1.
    for (std::size_t k = text.find('P'); k != std::string::npos; k = text.find('P', k + 1))
        if (k + 1 < text.size() && text[k + 1] >= '1' && text[k + 1] <= '9') named.push_back(text[k + 1] - '0');
    return named;
}

}  // namespace

// A hint names the processes the answer wrote and, at the first wrong step,
// one other: the one that could still run. Only when the order is right
// does it name the blocked ones, which that order already tells.
TEST(VerdictLines, AHintGivesNoOrderAwayOnRandomScenariosAndAnswers) {
    // The fixed seed repeats the same scenarios on each run with one standard library. The
    // distributions and shuffle may draw differently in another.
    std::mt19937 generator(7);
    const auto random = [&](int least, int most) { return std::uniform_int_distribution<int>(least, most)(generator); };
    int wrong = 0;
    for (int round = 0; round < 3000; ++round) {
        const int m = random(1, 3), n = random(1, 5);
        std::vector<std::string> E;
        cenarios::Rows C(static_cast<std::size_t>(n)), R(static_cast<std::size_t>(n));
        // Each process holds at most 1 of a type, so at most n are allocated. With E between n and
        // 2n, D never starts negative.
        for (int j = 0; j < m; ++j) E.push_back(std::to_string(random(n, 2 * n)));
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < m; ++j) {
                C[static_cast<std::size_t>(i)].push_back(std::to_string(random(0, 1)));
                R[static_cast<std::size_t>(i)].push_back(std::to_string(random(0, 3)));
            }
        C[0][0] = "1";  // an allocation of nothing at all is refused
        const EstadoCalculo state = state_before(E, C, R);
        std::vector<int> order(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i) order[static_cast<std::size_t>(i)] = i + 1;
        std::shuffle(order.begin(), order.end(), generator);
        // A prefix of a permutation: the answer may stop too early or run a process too soon, but
        // it never repeats one or names one that does not exist.
        order.resize(static_cast<std::size_t>(random(0, n)));
        std::vector<int> blocked;
        for (int i = 1; i <= n; ++i)
            if (random(0, 1)) blocked.push_back(i);
        const Verdict v = check_answer(state, {order, blocked});
        if (v.right) continue;
        ++wrong;
        // The processes a hint may name: those the answer put in its order and the one at fault in
        // the verdict. For an answer that stops early, that one is the process that could still
        // run.
        std::vector<int> allowed = order;
        allowed.push_back(v.process);
        if (v.step == 0) allowed.insert(allowed.end(), v.expected_blocked.begin(), v.expected_blocked.end());
        for (const std::string& line : hint_lines(v))
            for (const int named : names_in(line))
                EXPECT_NE(std::find(allowed.begin(), allowed.end(), named), allowed.end()) << line;
    }
    // Keeps the test from passing idly: right answers are skipped above, so enough of the 3000
    // rounds must really reach the check of the hints.
    EXPECT_GT(wrong, 1000);
}


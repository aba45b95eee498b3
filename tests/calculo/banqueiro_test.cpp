/*
 * Checks the banker's calculation against worked textbook cases, a stored transcript and random
 * states compared with a brute-force search. The helpers turn literal texts into a state, and the
 * tests pass that state on to the safety search, the request decision, the transcript run and the
 * checkers of a user's answers. Input goes in as text because reading and refusing it is part of
 * what is tested. Processes and resources are numbered from 1 throughout, so slot 0 of the vectors
 * and matrices is left out of the comparisons.
 */
#include "calculo/banqueiro.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "calculo/conferencia_banqueiro.h"
#include "calculo/conversoes.h"
#include "calculo/deteccao.h"

using namespace calculo;

namespace {

using Rows = std::vector<std::vector<std::string>>;
using Sequences = std::vector<std::vector<int>>;

// The input as a user would type it, before any check. The two grids are reached through Celula
// with numbers from 1, while `existing` counts from 0. Cells not filled in stay empty strings.
struct Texts {
    int m;
    int n;
    TextosExistentes existing{};
    TextosGrade allocation{};
    TextosGrade claims{};
};

// Takes m from the length of E and n from the rows of C. Each row of C and of `claims` must have
// at least m texts, and `claims` at least n rows, because the loops index them without checking.
Texts texts_of(const std::vector<std::string>& E, const Rows& C, const Rows& claims) {
    Texts texts{static_cast<int>(E.size()), static_cast<int>(C.size())};
    for (std::size_t j = 0; j < E.size(); ++j) texts.existing[j] = E[j];
    for (std::size_t i = 0; i < C.size(); ++i)
        for (std::size_t j = 0; j < E.size(); ++j) {
            Celula(texts.allocation, static_cast<int>(i) + 1, static_cast<int>(j) + 1) = C[i][j];
            Celula(texts.claims, static_cast<int>(i) + 1, static_cast<int>(j) + 1) = claims[i][j];
        }
    return texts;
}

// The same claims texts mean Max or the needs depending on `declared`, so the caller has to pass
// the one the literal grid was written for.
std::variant<RecusaBanqueiro, EstadoBanqueiro> state_of(const Texts& texts, Declaracao declared) {
    return avoidance_state(texts.m, texts.n, texts.existing, texts.allocation, declared, texts.claims);
}

// For texts that must pass as input. On a refusal the failure is recorded first with its message
// and key, and std::get then throws, which ends the test before a state that does not exist is
// used.
EstadoBanqueiro accepted(const Texts& texts, Declaracao declared) {
    auto state = state_of(texts, declared);
    if (const auto* refusal = std::get_if<RecusaBanqueiro>(&state))
        ADD_FAILURE() << "refused: " << message(refusal->refusal) << " at " << refusal->key;
    return std::get<EstadoBanqueiro>(state);
}

// The textbook's five processes and three resource types, with Max.
Texts textbook_texts() {
    // The columns of C add up to (7, 2, 5), so D = (10, 5, 7) − (7, 2, 5) = (3, 3, 2). The
    // expectations in the tests that use this state rest on that D.
    return texts_of({"10", "5", "7"}, {{"0", "1", "0"}, {"2", "0", "0"}, {"3", "0", "2"}, {"2", "1", "1"}, {"0", "0", "2"}},
                    {{"7", "5", "3"}, {"3", "2", "2"}, {"9", "0", "2"}, {"2", "2", "2"}, {"4", "3", "3"}});
}

// The same once P2's request (1, 0, 2) is granted: D = (2, 3, 0).
Texts textbook_after_grant() {
    // Only P2's row of C differs from the textbook state: (2, 0, 0) + (1, 0, 2) = (3, 0, 2). With
    // Max unchanged its need falls from (1, 2, 2) to (0, 2, 0).
    return texts_of({"10", "5", "7"}, {{"0", "1", "0"}, {"3", "0", "2"}, {"3", "0", "2"}, {"2", "1", "1"}, {"0", "0", "2"}},
                    {{"7", "5", "3"}, {"3", "2", "2"}, {"9", "0", "2"}, {"2", "2", "2"}, {"4", "3", "3"}});
}

// The other textbook's four resource types, the needs given as such.
Texts needs_textbook() {
    // C adds up to (5, 3, 2, 2), which leaves D = (1, 0, 2, 0). The second grid holds needs, so it
    // goes with Declaracao::Necessidades; read as Max it would give other needs.
    return texts_of({"6", "3", "4", "2"},
                    {{"3", "0", "1", "1"}, {"0", "1", "0", "0"}, {"1", "1", "1", "0"}, {"1", "1", "0", "1"}, {"0", "0", "0", "0"}},
                    {{"1", "1", "0", "0"}, {"0", "1", "1", "2"}, {"3", "1", "0", "0"}, {"0", "0", "1", "0"}, {"2", "1", "1", "0"}});
}

// The quantities count from 0, so R1 is at index 0. Resources beyond the list keep an empty text,
// and a list longer than the request's own array must not be passed.
Pedido request_of(int process, const std::vector<std::string>& quantities) {
    Pedido request{process, {}};
    for (std::size_t j = 0; j < quantities.size(); ++j) request.quantidades[j] = quantities[j];
    return request;
}

// For requests that are valid input. Being refused by the algorithm is an ordinary Decisao;
// RecusaBanqueiro here means the request could not be read as one, which is recorded as a failure
// before std::get throws.
Decisao decided(const EstadoBanqueiro& state, const Pedido& request) {
    auto decision = decide(state, request);
    if (std::holds_alternative<RecusaBanqueiro>(decision)) ADD_FAILURE() << "the request was refused as input";
    return std::get<Decisao>(decision);
}

// A file that cannot be opened gives an empty list and no error, so the caller has to check the
// number of lines before comparing them.
std::vector<std::string> read_lines(const std::string& file_name) {
    std::ifstream input(file_name);
    std::vector<std::string> lines;
    for (std::string line; std::getline(input, line);) lines.push_back(line);
    return lines;
}

}  // namespace

TEST(Banqueiro, TheTextbookStateIsSafe) {
    const EstadoBanqueiro state = accepted(textbook_texts(), Declaracao::Maximo);
    EXPECT_EQ(state.VetorD[1], 3);
    EXPECT_EQ(state.VetorD[2], 3);
    EXPECT_EQ(state.VetorD[3], 2);
    // Needs worked out from Max are texts with a leading space, as in 7 − 0 = " 7", and the space
    // is part of what is compared. Needs given as such have no space added.
    const std::vector<std::vector<std::string>> need = {
        {" 7", " 4", " 3"}, {" 1", " 2", " 2"}, {" 6", " 0", " 0"}, {" 0", " 1", " 1"}, {" 4", " 3", " 1"}};
    for (int i = 1; i <= 5; ++i)
        for (int j = 1; j <= 3; ++j) EXPECT_EQ(state.MatrizN[i][j], need[i - 1][j - 1]) << i << ", " << j;

    const auto result = safety(state);
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->safe);
    // The lowest-numbered that fits, looking again from P1 after each.
    EXPECT_EQ(result->sequence, (std::vector<int>{2, 4, 1, 3, 5}));
    EXPECT_TRUE(result->stuck.empty());
    // The book's own sequence, found by scanning on instead of from P1, is safe too.
    const Sequences sequences = safe_sequences(state);
    EXPECT_NE(std::find(sequences.begin(), sequences.end(), std::vector<int>{2, 4, 5, 3, 1}), sequences.end());
    // Taking the lowest number that fits gives the first safe sequence in numerical order, because
    // a process that finishes only adds to D and so cannot spoil a later turn. The list must
    // therefore begin with the run's own.
    EXPECT_EQ(sequences.front(), result->sequence);
}

TEST(Banqueiro, TheTextbookRequests) {
    const EstadoBanqueiro start = accepted(textbook_texts(), Declaracao::Maximo);
    const Decisao granted = decided(start, request_of(2, {"1", "0", "2"}));
    EXPECT_EQ(granted.result, Decisao::Atendido);
    ASSERT_TRUE(granted.after);
    // The state after the grant is built again from texts and serves as the independent answer:
    // granting must give the same D, C and need as typing the new allocation in.
    const EstadoBanqueiro expected = accepted(textbook_after_grant(), Declaracao::Maximo);
    EXPECT_EQ(granted.after->VetorD, expected.VetorD);
    for (int i = 1; i <= 5; ++i)
        for (int j = 1; j <= 3; ++j) {
            // The cells are compared by value, since a quantity worked out by the grant need not
            // be written with the same spacing as one that was typed.
            EXPECT_EQ(Valor_Texto(granted.after->MatrizC[i][j]), Valor_Texto(expected.MatrizC[i][j])) << i << ", " << j;
            EXPECT_EQ(Valor_Texto(granted.after->MatrizN[i][j]), Valor_Texto(expected.MatrizN[i][j])) << i << ", " << j;
        }
    EXPECT_EQ(granted.safety_after->sequence, (std::vector<int>{2, 4, 1, 3, 5}));
    EXPECT_EQ(granted.reason, "com o pedido atendido o estado é seguro (P2, P4, P1, P3, P5)");

    // Once it is granted: P5 asks for more than is free, P1 for what would leave the state unsafe.
    const EstadoBanqueiro after = *granted.after;
    // P5's need is (4, 3, 1), so the request passes the first test. It stops at D = (2, 3, 0),
    // where 3 of R1 is more than 2. A request that has to wait carries no state after it.
    const Decisao waits = decided(after, request_of(5, {"3", "3", "0"}));
    EXPECT_EQ(waits.result, Decisao::Espera);
    EXPECT_EQ(waits.resource, 1);
    EXPECT_EQ(waits.reason, "P5 pede 3 de R1, só há 2 disponíveis");
    EXPECT_FALSE(waits.after);

    // The request fits both P1's need and D, so only the third test can stop it. Granting leaves D
    // = (2, 1, 0), and no need fits: even P2 wants 2 of R2 and P4 wants 1 of R3.
    const Decisao refused = decided(after, request_of(1, {"0", "2", "0"}));
    EXPECT_EQ(refused.result, Decisao::Recusado);
    EXPECT_FALSE(refused.safety_after->safe);
    EXPECT_EQ(refused.safety_after->stuck, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(refused.reason, "com o pedido atendido o estado seria inseguro (P1, P2, P3, P4 e P5 não terminariam)");

    // P2's need of R1 went to 0 with the grant. D still has 2 of R1, so this shows that the need
    // is tested and not only what is free.
    const Decisao exceeds = decided(after, request_of(2, {"1", "0", "0"}));
    EXPECT_EQ(exceeds.result, Decisao::Excede);
    EXPECT_EQ(exceeds.reason, "P2 pediu mais do que declarou (pede 1 de R1, a necessidade é 0)");
}

TEST(Banqueiro, TheNeedsTextbookAndItsTwoPrinters) {
    const EstadoBanqueiro state = accepted(needs_textbook(), Declaracao::Necessidades);
    EXPECT_EQ(state.MatrizN[2][4], "2");  // given needs stay as typed
    const auto result = safety(state);
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->safe);
    // From D = (1, 0, 2, 0) only P4 fits, as it needs just 1 of R3. Its C of (1, 1, 0, 1) then
    // makes D (2, 1, 2, 1), enough for P1.
    EXPECT_EQ(result->sequence, (std::vector<int>{4, 1, 2, 3, 5}));

    // B may have a printer; then E may not have the last one.
    const Decisao b = decided(state, request_of(2, {"0", "0", "1", "0"}));
    // B is P2 and E is P5 here, and R3 is the printer. The first grant takes free printers from 2
    // to 1; the second would take them to 0, and then P4, the only one able to start, would lack
    // its own. That is why the sequence comes out empty.
    ASSERT_EQ(b.result, Decisao::Atendido);
    const Decisao e = decided(*b.after, request_of(5, {"0", "0", "1", "0"}));
    EXPECT_EQ(e.result, Decisao::Recusado);
    EXPECT_TRUE(e.safety_after->sequence.empty());
}

TEST(Banqueiro, TheWorkedTranscriptLineByLine) {
    // D = (1, 1) and the needs are (1, 2) and (1, 0). P1 lacks one R2 at first, so P2 then P1 is
    // the only safe order, which is the count of 1 expected at the end.
    const EstadoBanqueiro state = accepted(texts_of({"3", "2"}, {{"1", "0"}, {"1", "1"}}, {{"2", "2"}, {"2", "1"}}), Declaracao::Maximo);
    Transcricao output;
    // The output starts with a stray line. The run has to clear it, or the count and each line
    // after it would be off by one.
    output.lines = {"left from an earlier run"};

    const auto outcome = Calcula_Banqueiro(state, request_of(1, {"0", "1"}), output);

    // DADOS_TESTE must be a string literal macro, since it is joined to the file name by placing
    // the two side by side.
    const auto expected_lines = read_lines(DADOS_TESTE "/banqueiro_resolvido.txt");
    // The fixed count also catches a data file that could not be opened, which would otherwise
    // read as no lines at all.
    ASSERT_EQ(expected_lines.size(), 123u);
    ASSERT_EQ(output.lines.size(), expected_lines.size());
    for (std::size_t l = 0; l < expected_lines.size(); ++l) EXPECT_EQ(output.lines[l], expected_lines[l]) << "line " << l + 1;
    EXPECT_FALSE(output.deadlock);  // an unsafe state is no deadlock: the warning is never shown
    ASSERT_TRUE(std::holds_alternative<DesfechoBanqueiro>(outcome));
    EXPECT_EQ(std::get<DesfechoBanqueiro>(outcome).sequence_count, 1u);
}

TEST(Banqueiro, EachOutcomeEndsWithItsOwnWords) {
    // The boxes are not built alike. The unsafe one has no blank line before it here and ends with
    // the processes that cannot finish; the other two begin with a blank line and leave the reason
    // to the line after the box.
    const std::vector<std::string> unsafe_box = {"##############################", "#        ESTADO INSEGURO         #",
                                                 "##############################", "P1 e P2 não teriam como terminar"};
    const std::vector<std::string> refused_box = {"", "##############################", "#        PEDIDO RECUSADO         #",
                                                  "##############################"};
    const std::vector<std::string> waits_box = {"", "##############################", "#       O PROCESSO ESPERA        #",
                                                "##############################"};
    // The last lines of a run, so that a case can pin its ending without repeating the whole
    // transcript. The count must not exceed the lines there are, since the iterator is moved back
    // without a check.
    const auto tail = [](const Transcricao& output, std::size_t count) {
        return std::vector<std::string>(output.lines.end() - static_cast<std::ptrdiff_t>(count), output.lines.end());
    };
    const auto with = [](std::vector<std::string> lines, const std::string& last) {
        lines.push_back(last);
        return lines;
    };

    // Both hold one of the two units and may still ask for two: unsafe, and no step runs.
    const EstadoBanqueiro unsafe = accepted(texts_of({"2"}, {{"1"}, {"1"}}, {{"3"}, {"3"}}), Declaracao::Maximo);
    Transcricao output;
    ASSERT_TRUE(std::holds_alternative<DesfechoBanqueiro>(Calcula_Banqueiro(unsafe, std::nullopt, output)));
    // The whole transcript is compared. With D = 0 and both needs at 3 − 1 = 2 no process can
    // start, so the unsafe box follows the matrices directly.
    EXPECT_EQ(output.lines, (std::vector<std::string>{"« RECURSO DISPONIVEL »", "D = (  0  )", "", "C = (1   )", "      (1   )", "",
                                                      "N = ( 2   )", "      ( 2   )", "", unsafe_box[0], unsafe_box[1],
                                                      unsafe_box[2], unsafe_box[3]}));
    EXPECT_FALSE(output.deadlock);

    // The three runs below start from this same state, with D = (1, 1) and needs (1, 2) and (1,
    // 0), and reuse `output`. Each one reaches a different one of the three tests.
    const EstadoBanqueiro state = accepted(texts_of({"3", "2"}, {{"1", "0"}, {"1", "1"}}, {{"2", "2"}, {"2", "1"}}), Declaracao::Maximo);
    ASSERT_TRUE(std::holds_alternative<DesfechoBanqueiro>(Calcula_Banqueiro(state, request_of(2, {"1", "1"}), output)));
    EXPECT_EQ(tail(output, 9), with(std::vector<std::string>{"« PEDIDO DO  2º PROCESSO »", "Pedido = (  1   1  )", "N2 = (  1   0  )",
                                                             "Pedido <= N2: não", refused_box[0], refused_box[1], refused_box[2],
                                                             refused_box[3]},
                                     "Motivo: P2 pediu mais do que declarou (pede 1 de R2, a necessidade é 0)"));

    // P1 may ask for 2 of R2, as its need is (1, 2), but D has only 1 of it: the process waits and
    // is not refused.
    ASSERT_TRUE(std::holds_alternative<DesfechoBanqueiro>(Calcula_Banqueiro(state, request_of(1, {"0", "2"}), output)));
    EXPECT_EQ(tail(output, 7), with(std::vector<std::string>{"D = (  1   1  )", "Pedido <= D: não", waits_box[0], waits_box[1],
                                                             waits_box[2], waits_box[3]},
                                     "Motivo: P1 pede 2 de R2, só há 1 disponível"));

    // P1 takes the last unit of R1: P2 can no longer finish, nor P1 after it.
    ASSERT_TRUE(std::holds_alternative<DesfechoBanqueiro>(Calcula_Banqueiro(state, request_of(1, {"1", "0"}), output)));
    // Granting makes D (0, 1) and P1's need (0, 2). P2 wants 1 of R1 and P1 wants 2 of R2, so both
    // are stuck.
    EXPECT_EQ(tail(output, 5), with(refused_box, "Motivo: com o pedido atendido o estado seria inseguro (P1 e P2 não terminariam)"));
}

TEST(Banqueiro, RefusalsNameTheKeyRowAndColumn) {
    // Turns an accepted state into nullopt, so that accepted and refused inputs can be compared in
    // one table.
    const auto refusal_of = [](const Texts& texts, Declaracao declared) {
        const auto state = state_of(texts, declared);
        return std::holds_alternative<RecusaBanqueiro>(state) ? std::optional(std::get<RecusaBanqueiro>(state)) : std::nullopt;
    };
    struct Case {
        const char* name;
        Texts texts;
        Declaracao declared;
        std::optional<RecusaBanqueiro> refusal;
    };
    // The allocation total of 60000 is also above E = 9, yet the limit must be the reason given,
    // which fixes the order of those checks. A negative D belongs to a column, so its row is 0: R2
    // has 2 + 1 = 3 allocated of 2. The negative need names both, as P2 holds 3 of R2 with a Max
    // of 2.
    const Case cases[] = {
        {"E beyond 16 bits", texts_of({"40000"}, {{"1"}}, {{"2"}}), Declaracao::Maximo, RecusaBanqueiro{Recusa::ForaDoLimite, "existentes"}},
        {"allocation total beyond 16 bits", texts_of({"9"}, {{"30000"}, {"30000"}}, {{"1"}, {"1"}}), Declaracao::Necessidades,
         RecusaBanqueiro{Recusa::ForaDoLimite, "alocacao"}},
        {"more allocated than exists", texts_of({"3", "2"}, {{"1", "2"}, {"0", "1"}}, {{"1", "2"}, {"1", "1"}}), Declaracao::Maximo,
         RecusaBanqueiro{Recusa::DisponivelNegativo, "alocacao", 0, 2}},
        {"Max not filled", texts_of({"3"}, {{"0"}, {"0"}}, {{"0"}, {""}}), Declaracao::Maximo, RecusaBanqueiro{Recusa::NaoPreenchida, "maximo"}},
        {"needs not filled", texts_of({"3"}, {{"1"}, {"0"}}, {{"0"}, {"0"}}), Declaracao::Necessidades,
         RecusaBanqueiro{Recusa::NaoPreenchida, "necessidades"}},
        {"holds more than its Max", texts_of({"5", "5"}, {{"1", "1"}, {"2", "3"}}, {{"2", "2"}, {"2", "2"}}), Declaracao::Maximo,
         RecusaBanqueiro{Recusa::NecessidadeNegativa, "maximo", 2, 2}},
        {"a need below 0", texts_of({"5", "5"}, {{"1", "1"}, {"2", "3"}}, {{"2", "-1"}, {"2", "2"}}), Declaracao::Necessidades,
         RecusaBanqueiro{Recusa::NecessidadeNegativa, "necessidades", 1, 2}},
        {"an allocation of 0 is a state before any grant", texts_of({"2"}, {{"0"}, {""}}, {{"1"}, {"2"}}), Declaracao::Maximo,
         std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(refusal_of(c.texts, c.declared), c.refusal) << c.name;

    const EstadoBanqueiro state = accepted(texts_of({"3", "2"}, {{"1", "0"}, {"1", "1"}}, {{"2", "2"}, {"2", "1"}}), Declaracao::Maximo);
    // A request is a single row, so its refusal has row 0 and only the column, here R2.
    const auto negative = decide(state, request_of(1, {"0", "-1"}));
    EXPECT_EQ(std::get<RecusaBanqueiro>(negative), (RecusaBanqueiro{Recusa::PedidoNegativo, "pedido", 0, 2}));
}

TEST(Banqueiro, ASequenceIsCheckedStepByStep) {
    const EstadoBanqueiro textbook = accepted(textbook_texts(), Declaracao::Maximo);
    // P1 may finish first and P2 never can: unsafe.
    const EstadoBanqueiro unsafe = accepted(texts_of({"3"}, {{"1"}, {"1"}}, {{"2"}, {"5"}}), Declaracao::Maximo);
    // `state` is a reference, so the states built above have to outlive the table. `step` counts
    // from 1, with 0 for a right answer.
    struct Case {
        const char* name;
        const EstadoBanqueiro& state;
        std::vector<int> answer;
        std::string reason;  // empty when right
        int step;
    };
    // In the unsafe state D = 1 and the needs are 1 and 4. P1 can finish and bring D to 2, but P2
    // still lacks 2. The right answer there is the empty one, so {1} is wrong at step 2 although
    // its first step could be taken.
    const Case cases[] = {
        {"the run's own sequence", textbook, {2, 4, 1, 3, 5}, "", 0},
        {"the book's sequence", textbook, {2, 4, 5, 3, 1}, "", 0},
        {"a need above D", textbook, {1, 2, 3, 4, 5}, "passo 1: P1 pode pedir 7 de R1, só há 3 disponíveis", 1},
        {"stops short", textbook, {2, 4}, "passo 3: P1 ainda poderia terminar", 3},
        {"none on a safe state", textbook, {}, "passo 1: P2 ainda poderia terminar", 1},
        {"no such process", textbook, {2, 9}, "passo 2: não existe P9 (os processos vão de P1 a P5)", 2},
        {"none on an unsafe state", unsafe, {}, "", 0},
        {"the one that can finish, then stuck", unsafe, {1},
         "passo 2: P2 não teria como terminar: o estado é inseguro, sem sequência segura", 2},
        {"the one that cannot", unsafe, {2, 1}, "passo 1: P2 pode pedir 4 de R1, só há 1 disponível", 1},
    };
    for (const Case& c : cases) {
        const SequenceVerdict verdict = check_sequence(c.state, c.answer);
        EXPECT_EQ(verdict.right, c.reason.empty()) << c.name;
        EXPECT_EQ(verdict.reason, c.reason) << c.name;
        EXPECT_EQ(verdict.step, c.step) << c.name;
    }

    // The hint names nothing beyond the wrong step; the answer keeps the right steps.
    const SequenceVerdict short_one = check_sequence(textbook, {2, 4});
    EXPECT_EQ(hint_lines(short_one), (std::vector<std::string>{"Resposta errada: passo 3: P1 ainda poderia terminar."}));
    // The expected sequence keeps the answer's P2, P4 and completes it with the lowest number that
    // fits, here P1, P3, P5.
    EXPECT_EQ(answer_lines(short_one), (std::vector<std::string>{"Resposta esperada: P2, P4, P1, P3, P5.",
                                                                  "O estado tem " + std::to_string(safe_sequences(textbook).size()) +
                                                                      " sequências seguras."}));
    EXPECT_EQ(hint_lines(check_sequence(unsafe, {})),
              (std::vector<std::string>{"Resposta correta.", "O estado é inseguro: não tem sequência segura."}));
    EXPECT_EQ(answer_lines(check_sequence(unsafe, {1})),
              (std::vector<std::string>{"Resposta esperada: nenhuma.", "O estado é inseguro: não tem sequência segura."}));
}

TEST(Banqueiro, ARequestAnswerIsCheckedTestByTest) {
    const EstadoBanqueiro start = accepted(textbook_texts(), Declaracao::Maximo);
    const EstadoBanqueiro after = accepted(textbook_after_grant(), Declaracao::Maximo);
    // Refers to its state and copies its request, so `start` and `after` must live as long as the
    // cases that use it.
    struct Asked {
        const EstadoBanqueiro& state;
        Pedido request;
    };
    const Asked granted{start, request_of(2, {"1", "0", "2"})};
    const Asked waits{after, request_of(5, {"3", "3", "0"})};
    const Asked refused{after, request_of(1, {"0", "2", "0"})};
    const Asked exceeds{after, request_of(2, {"1", "0", "0"})};
    struct Case {
        const Asked& asked;
        Decisao::Resultado answer;
        // The tests in order: 1 for the need, 2 for D, 3 for the safety of the state after the
        // grant. The number is that of the first test whose result the answer contradicts.
        int test;            // 0 when right
        std::string reason;  // of the first wrong test
    };
    // Each answer implies results for the tests before it. Saying that the granted request waits
    // accepts its need but claims that it does not fit D, so it fails at test 2; saying that it is
    // refused accepts D too and fails at test 3. When the request does exceed the need, the wrong
    // answers tried here fail at test 1.
    const Case cases[] = {
        {granted, Decisao::Atendido, 0, ""},
        {granted, Decisao::Recusado, 3, "com o pedido atendido o estado seria seguro"},
        {granted, Decisao::Espera, 2, "o pedido (1, 0, 2) cabe em D = (3, 3, 2)"},
        {granted, Decisao::Excede, 1, "o pedido (1, 0, 2) não passa da necessidade de P2, (1, 2, 2)"},
        {waits, Decisao::Espera, 0, ""},
        {waits, Decisao::Atendido, 2, "P5 pede 3 de R1, só há 2 disponíveis"},
        {waits, Decisao::Recusado, 2, "P5 pede 3 de R1, só há 2 disponíveis"},
        {waits, Decisao::Excede, 1, "o pedido (3, 3, 0) não passa da necessidade de P5, (4, 3, 1)"},
        {refused, Decisao::Recusado, 0, ""},
        {refused, Decisao::Atendido, 3, "com o pedido atendido o estado seria inseguro"},
        {refused, Decisao::Espera, 2, "o pedido (0, 2, 0) cabe em D = (2, 3, 0)"},
        {exceeds, Decisao::Excede, 0, ""},
        {exceeds, Decisao::Atendido, 1, "P2 pediu mais do que declarou (pede 1 de R1, a necessidade é 0)"},
        {exceeds, Decisao::Espera, 1, "P2 pediu mais do que declarou (pede 1 de R1, a necessidade é 0)"},
    };
    for (const Case& c : cases) {
        const Decisao decision = decided(c.asked.state, c.asked.request);
        const RequestVerdict verdict = check_request(c.asked.state, c.asked.request, decision, c.answer);
        const std::string what = decision.reason + " / " + request_answer_text(c.answer);
        EXPECT_EQ(verdict.right, c.test == 0) << what;
        EXPECT_EQ(verdict.test, c.test) << what;
        EXPECT_EQ(verdict.reason, c.reason) << what;
        EXPECT_EQ(verdict.expected, decision.result) << what;
        // The hint never tells the safe sequence of the state with the request granted.
        if (!verdict.right) {
            // "P2, P4" is how the sequence in the granted request's reason begins, so finding it
            // in a hint would give away the answer to a further question.
            for (const std::string& line : hint_lines(verdict)) EXPECT_EQ(line.find("P2, P4"), std::string::npos) << line;
        }
    }

    const Decisao decision = decided(refused.state, refused.request);
    const RequestVerdict wrong = check_request(refused.state, refused.request, decision, Decisao::Atendido);
    // The hint stops at the verdict of the failed test. The processes that would not finish appear
    // only in the answer lines, which take the decision's full reason.
    EXPECT_EQ(hint_lines(wrong),
              (std::vector<std::string>{"Pedido de P1: resposta errada: com o pedido atendido o estado seria inseguro."}));
    EXPECT_EQ(answer_lines(wrong),
              (std::vector<std::string>{"Pedido de P1: resposta esperada: não, o pedido é recusado.",
                                        "Motivo: com o pedido atendido o estado seria inseguro (P1, P2, P3, P4 e P5 "
                                        "não terminariam)."}));
    const RequestVerdict right = check_request(refused.state, refused.request, decision, Decisao::Recusado);
    EXPECT_EQ(hint_lines(right)[0], "Pedido de P1: resposta correta (não, o pedido é recusado).");
    EXPECT_TRUE(answer_lines(right).empty());
}

namespace {

// States drawn so that about half are safe: C within Max, E a little above
// the column sums of C, requests within and beyond the need and D.
class RandomAvoidance {
public:
    int draw(int low, int high) { return std::uniform_int_distribution<int>(low, high)(generator_); }

    // The state both as numbers, for the brute force, and as texts, for the code under test. The
    // sizes 7 and 6 leave slot 0 unused for up to 6 resources and 5 processes. Changing the
    // numbers does not change the texts.
    struct Drawn {
        int m, n;
        std::array<int, 7> D{};
        std::array<std::array<int, 7>, 6> C{};
        std::array<std::array<int, 7>, 6> need{};
        Texts texts{0, 0};
    };

    Drawn state() {
        Drawn d;
        d.m = draw(1, 6);
        d.n = draw(1, 5);
        d.texts.m = d.m;
        d.texts.n = d.n;
        for (int j = 1; j <= d.m; ++j) {
            int held = 0;
            for (int i = 1; i <= d.n; ++i) {
                d.C[i][j] = draw(0, 3);
                d.need[i][j] = draw(0, 3);
                held += d.C[i][j];
                // A quantity of 0 is left blank about one time in four, so that blank allocation
                // cells are read as 0 too. The extra draw happens only for a 0, so changing this
                // condition shifts the numbers drawn after it.
                Celula(d.texts.allocation, i, j) = d.C[i][j] == 0 && draw(0, 3) == 0 ? "" : std::to_string(d.C[i][j]);
                Celula(d.texts.claims, i, j) = std::to_string(d.C[i][j] + d.need[i][j]);
            }
            d.D[j] = draw(0, 4);
            // E is derived from the draw and not drawn itself: what is held plus what is free. D
            // thus cannot be negative and no state is refused for it. The largest E is 5 × 3 + 4 =
            // 19.
            d.texts.existing[static_cast<std::size_t>(j - 1)] = std::to_string(held + d.D[j]);
        }
        // A Max grid must not add up to 0.
        if (d.need[1][1] + d.C[1][1] == 0) {
            d.need[1][1] = 1;
            Celula(d.texts.claims, 1, 1) = std::to_string(d.C[1][1] + 1);
        }
        return d;
    }

private:
    // The seed is fixed, so a failing round can be reached again by running the test again with
    // the same library.
    std::mt19937_64 generator_{36036};
};

// Every order in which each process's need fits what is free at its turn.
Sequences brute_force(const RandomAvoidance::Drawn& d) {
    std::vector<int> order(static_cast<std::size_t>(d.n));
    // It has to start in ascending order: next_permutation stops after the last permutation, so a
    // later start would skip some. It also puts the results in numerical order.
    for (int i = 0; i < d.n; ++i) order[static_cast<std::size_t>(i)] = i + 1;
    Sequences safe;
    do {
        std::array<int, 7> work = d.D;
        bool fits = true;
        for (const int p : order) {
            // `fits` stays false once a need fails, so the additions to `work` after that do no
            // harm. A process that fits gives back what it holds, C, as what it borrowed for its
            // need comes back as well.
            for (int j = 1; j <= d.m; ++j) fits = fits && d.need[p][j] <= work[j];
            for (int j = 1; j <= d.m; ++j) work[j] += d.C[p][j];
        }
        if (fits) safe.push_back(order);
    } while (std::next_permutation(order.begin(), order.end()));
    return safe;
}

}  // namespace

TEST(Banqueiro, AgreesWithBruteForceAndWithTheDetectionRun) {
    RandomAvoidance random;
    int safe_count = 0;
    int unsafe_count = 0;
    std::array<int, 4> decisions{};
    for (int round = 0; round < 5000; ++round) {
        const auto d = random.state();
        const EstadoBanqueiro state = accepted(d.texts, Declaracao::Maximo);
        const Sequences expected = brute_force(d);
        const auto result = safety(state);
        ASSERT_TRUE(result);
        // Compares the order of the list as well as its contents, so safe_sequences has to list
        // them in numerical order.
        ASSERT_EQ(safe_sequences(state), expected) << "round " << round;
        ASSERT_EQ(safe_sequence_count(state), expected.size()) << "round " << round;
        ASSERT_EQ(result->safe, !expected.empty()) << "round " << round;
        if (result->safe) {
            ASSERT_EQ(result->sequence, expected.front()) << "round " << round;
        }
        ++(result->safe ? safe_count : unsafe_count);

        // Every order, and none, is right exactly when it is a safe sequence (none when there is none).
        std::vector<int> order;
        for (int i = 1; i <= d.n; ++i) order.push_back(i);
        // The shuffle has a generator of its own, seeded by the round, so it does not disturb the
        // stream the states and requests are drawn from.
        std::shuffle(order.begin(), order.end(), std::mt19937(static_cast<unsigned>(round)));
        const bool listed = std::find(expected.begin(), expected.end(), order) != expected.end();
        ASSERT_EQ(check_sequence(state, order).right, listed) << "round " << round;
        ASSERT_EQ(check_sequence(state, {}).right, expected.empty()) << "round " << round;
        if (!expected.empty()) {
            // Whatever the answer was, the sequence offered in its place has to be a complete safe
            // one. It need not be the first, since it may keep the right steps of the answer.
            const auto expected_sequence = check_sequence(state, order).expected;
            ASSERT_NE(std::find(expected.begin(), expected.end(), expected_sequence), expected.end()) << "round " << round;
        }

        // The detection run asked for every need finishes every process exactly when the state is safe.
        EstadoCalculo detection;
        // The detection state is filled directly with the needs in place of the requests, which
        // skips the input checks. VetorD holds 16-bit values, and the drawn D of at most 4 fits.
        detection.QtdeRecursos = d.m;
        detection.QtdeProcessos = d.n;
        for (int j = 1; j <= d.m; ++j) detection.VetorD[j] = static_cast<std::int16_t>(d.D[j]);
        for (int i = 1; i <= d.n; ++i)
            for (int j = 1; j <= d.m; ++j) {
                detection.MatrizC[i][j] = std::to_string(d.C[i][j]);
                detection.MatrizR[i][j] = std::to_string(d.need[i][j]);
            }
        Transcricao discarded;
        ASSERT_EQ(Calcula_DeadLock(detection, discarded).ending == Desfecho::Finalizado, result->safe) << "round " << round;

        // A request of one process, decided by the three tests on the numbers.
        const int k = random.draw(1, d.n);
        Pedido request{k, {}};
        // A copy of the numbers on which the request is granted without conditions. Its D or need
        // may go below 0, but the brute force looks at it only when both earlier tests pass.
        auto after = d;
        bool exceeds = false;
        bool waits = false;
        for (int j = 1; j <= d.m; ++j) {
            const int q = random.draw(0, 2);
            request.quantidades[static_cast<std::size_t>(j - 1)] = std::to_string(q);
            exceeds = exceeds || q > d.need[k][j];
            waits = waits || q > d.D[j];
            after.D[j] -= q;
            after.C[k][j] += q;
            after.need[k][j] -= q;
        }
        // The order of the conditions matters: a request above both the need and D counts as
        // exceeding, not as waiting.
        const Decisao::Resultado expected_result = exceeds ? Decisao::Excede
                                                  : waits ? Decisao::Espera
                                                  : brute_force(after).empty() ? Decisao::Recusado
                                                                               : Decisao::Atendido;
        const Decisao decision = decided(state, request);
        ASSERT_EQ(decision.result, expected_result) << "round " << round;
        // The result serves as the index, so the array needs a slot for each value of the enum.
        ++decisions[decision.result];
    }
    // The draw reaches every outcome often enough to mean something.
    EXPECT_GT(safe_count, 1000);
    EXPECT_GT(unsafe_count, 1000);
    // Without these floors a change in the draw could leave an outcome almost untested while each
    // round still passed.
    for (const int count : decisions) EXPECT_GT(count, 300);
    std::cout << "[ counts   ] " << safe_count << " safe, " << unsafe_count << " unsafe; requests " << decisions[Decisao::Excede]
              << " excede, " << decisions[Decisao::Espera] << " espera, " << decisions[Decisao::Atendido] << " atendido, "
              << decisions[Decisao::Recusado] << " recusado\n";
}

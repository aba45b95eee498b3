/*
 * Drives a calculation through its steps in order: existing resources, then allocation, then
 * requests. One EstadoCalculo carries the dimensions, D and the matrices from step to step, so the
 * dimensions must be set before the first call. The first two steps answer an optional refusal,
 * while the last answers either a refusal or an outcome and also writes a transcript. The tests
 * hold the steps to being all or nothing: a refusal leaves both state and transcript as they were.
 */
#include "calculo/passos.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <variant>
#include <vector>

using namespace calculo;

namespace {

// A grid whose in-range cells are given row by row, m to a row.
TextosGrade grid_of(int m, std::initializer_list<const char*> cell_values) {
    TextosGrade g{};
    int c = 0;
    for (const char* text : cell_values) {
        // Going through Celula keeps the six-wide storage out of the tests. With m = 2 the third
        // text has c = 2, hence row 2, column 1, which is box 7 and not box 3.
        Celula(g, c / m + 1, c % m + 1) = text;
        ++c;
    }
    return g;
}

EstadoCalculo with_dimensions(int m, int n) {
    EstadoCalculo e;
    e.QtdeRecursos = m;
    e.QtdeProcessos = n;
    return e;
}

}  // namespace

TEST(BoxNumbering, RunsAlongEachRowAndBack) {
    EXPECT_EQ(box_number(1, 1), 1);
    EXPECT_EQ(box_number(1, 6), 6);
    EXPECT_EQ(box_number(2, 1), 7);
    EXPECT_EQ(box_number(5, 6), 30);
    // The two functions must undo each other over the 30 boxes; the bounds are checked first so
    // that a wrong cell cannot pass by mapping back to the right number.
    for (int k = 1; k <= 30; ++k) {
        const auto [i, j] = box_cell(k);
        EXPECT_TRUE(i >= 1 && i <= 5 && j >= 1 && j <= 6) << k;
        EXPECT_EQ(box_number(i, j), k);
    }
}

TEST(message, EachRefusalHasTheWindowsWords) {
    EXPECT_EQ(message(Recusa::NaoPreenchida), "Matriz não foi preenchida");
    EXPECT_EQ(message(Recusa::ForaDoLimite), "Valor fora do limite permitido (-32768 a 32767)");
    EXPECT_EQ(message(Recusa::ExecucaoForaDoLimite), "Valor fora do limite permitido (-32768 a 32767)");
}

TEST(Passos, TheWorkedExampleGoesThroughAllThreeSteps) {
    EstadoCalculo e = with_dimensions(2, 2);
    ASSERT_EQ(existing_resources_step(e, {"3", "2"}), std::nullopt);
    EXPECT_EQ(e.VetorD[1], 3);
    // The columns of C add up to 2 and 1, so D falls from (3, 2) to (1, 1).
    ASSERT_EQ(allocation_step(e, grid_of(2, {"1", "0", "1", "1"})), std::nullopt);
    EXPECT_EQ(vector_caption(e.VetorD, 2), "D = (  1   1   )");
    EXPECT_EQ(e.MatrizC[2][2], "1");

    Transcricao output;
    // P1 asks for (2, 2) and has to wait. P2 asks for (1, 0), runs and gives back its (1, 1),
    // which raises D to (2, 2); P1 can then run, hence the order 2, 1.
    const auto step = requests_step(e, grid_of(2, {"2", "2", "1", "0"}), output);
    ASSERT_TRUE(std::holds_alternative<Desfecho>(step));
    EXPECT_EQ(std::get<Desfecho>(step).ending, Desfecho::Finalizado);
    EXPECT_EQ(std::get<Desfecho>(step).order, (std::vector<int>{2, 1}));
    EXPECT_EQ(output.lines.back(), "PROCESSO FINALIZADOS COM SUCESSO #");
    // The run overwrites the requests of a finished process with the mark, so MatrizR no longer
    // holds the "2" that was entered.
    EXPECT_EQ(e.MatrizR[1][1], MarcaFinalizado);
}

TEST(Passos, ARefusedStepChangesNothing) {
    // The state each step starts from: E = (5, 5), C = (1 1; 1 1) taken in,
    // with leftovers of an earlier scenario in the request matrix.
    EstadoCalculo ready_flag = with_dimensions(2, 2);
    ASSERT_EQ(existing_resources_step(ready_flag, {"5", "5"}), std::nullopt);
    EstadoCalculo allocated_count = ready_flag;
    ASSERT_EQ(allocation_step(allocated_count, grid_of(2, {"1", "1", "1", "1"})), std::nullopt);
    // Makes an early copy of the new requests into the state visible: a refused step that had
    // already written them would lose this text.
    allocated_count.MatrizR[1][1] = "earlier";

    const struct {
        const char* test_case;
        std::optional<Recusa> refusal;
        EstadoCalculo before;
        // Captureless lambdas convert to this pointer, so a table row can carry its own call and
        // inputs.
        std::optional<Recusa> (*step)(EstadoCalculo&);
    } cases[] = {
        {"E beyond 16 bits", Recusa::ForaDoLimite, with_dimensions(2, 2),
         [](EstadoCalculo& e) { return existing_resources_step(e, {"1", "40000"}); }},
        {"allocation not filled", Recusa::NaoPreenchida, ready_flag,
         [](EstadoCalculo& e) { return allocation_step(e, grid_of(2, {"3", "0", "-3", "0"})); }},
        {"allocation total beyond 16 bits", Recusa::ForaDoLimite, ready_flag,
         [](EstadoCalculo& e) { return allocation_step(e, grid_of(2, {"20000", "20000", "0", "0"})); }},
        {"D beyond 16 bits", Recusa::ForaDoLimite, ready_flag,
         [](EstadoCalculo& e) { return allocation_step(e, grid_of(2, {"-32767", "0", "0", "1"})); }},
    };
    // "Not filled" is judged by the total, so 3 and -3 count as nothing entered. In the last case
    // the total, -32766, fits, but D would become 5 + 32767 = 32772.
    for (const auto& c : cases) {
        EstadoCalculo e = c.before;
        EXPECT_EQ(c.step(e), c.refusal) << c.test_case;
        EXPECT_EQ(e, c.before) << c.test_case;
    }

    const struct {
        const char* test_case;
        Recusa refusal;
        TextosGrade txtReq;
    } requests_list[] = {
        {"requests not filled", Recusa::NaoPreenchida, grid_of(2, {"0", "", "", ""})},
        {"request total beyond 16 bits", Recusa::ForaDoLimite, grid_of(2, {"30000", "", "30000", ""})},
        // Process 1 asks for -32767 and so fits; the grant takes D above 32767.
        {"the run beyond 16 bits", Recusa::ExecucaoForaDoLimite, grid_of(2, {"-32767", "0", "9", "9"})},
    };
    for (const auto& c : requests_list) {
        // After the allocation D is (3, 3). The run case passes the total check and fails only
        // during the grant, at 3 + 32767 = 32770, when work on the state and transcript may have
        // begun; the comparisons below show that none of it gets out.
        EstadoCalculo e = allocated_count;
        Transcricao output;
        output.lines = {"previous transcript"};
        const auto step = requests_step(e, c.txtReq, output);
        ASSERT_TRUE(std::holds_alternative<Recusa>(step)) << c.test_case;
        EXPECT_EQ(std::get<Recusa>(step), c.refusal) << c.test_case;
        EXPECT_EQ(e, allocated_count) << c.test_case;
        EXPECT_EQ(output.lines, std::vector<std::string>{"previous transcript"}) << c.test_case;
        EXPECT_FALSE(output.deadlock) << c.test_case;
    }
}

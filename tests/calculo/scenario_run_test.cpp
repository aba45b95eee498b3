// A scenario through the input steps and the run: the state it started on,
// its record, and each step's refusal worded with the input it read.

#include <gtest/gtest.h>

#include <variant>

#include "calculo/scenario_run.h"

using namespace calculo;

namespace {

// Cells are kept as typed texts, so a case can hold an empty or out-of-range value. Note the
// indices: existing counts resources from 0 here, while Celula and the arrays of the result count
// from 1.
Scenario one_process(const char* existing, const char* held, const char* asked) {
    Scenario s;
    s.QtdeRecursos = 1;
    s.QtdeProcessos = 1;
    s.existing[0] = existing;
    Celula(s.allocation, 1, 1) = held;
    Celula(s.requests, 1, 1) = asked;
    return s;
}

// Each process that runs leaves two half steps, the grant and the giving back. Of 2 existing, 1 is
// held, so D starts at 1; granting 1 takes D to 0 and the holding to 2, and the return brings D to
// 2.
TEST(RunScenario, CarriesTheStateItStartedOnAndItsRecord) {
    const auto run = run_scenario(one_process("2", "1", "1"));
    ASSERT_TRUE(std::holds_alternative<Result>(run));
    const Result& r = std::get<Result>(run);
    EXPECT_EQ(r.before.VetorD[1], 1);  // D after the allocation step
    EXPECT_EQ(r.before.MatrizC[1][1], "1");
    EXPECT_EQ(r.before.MatrizR[1][1], "1");
    EXPECT_EQ(r.existing[1], 2);
    ASSERT_EQ(r.half_steps.size(), 2u);
    EXPECT_EQ(r.half_steps[0].d_before[1], 1);
    EXPECT_EQ(r.half_steps[0].d_after[1], 0);
    EXPECT_EQ(r.half_steps[0].held[1], 2);
    EXPECT_EQ(r.half_steps[1].d_after[1], 2);
    for (const HalfStep& half : r.half_steps) EXPECT_NE(r.transcript[half.first_line].find("1º"), std::string::npos);
    EXPECT_EQ(r.transcript[r.ending_line], "PROCESSO FINALIZADOS COM SUCESSO #");
    // A run in which the only process finishes must fill the bound exactly, so a line added to the
    // transcript has to be counted in longest_transcript too.
    EXPECT_EQ(r.transcript.size(), longest_transcript(1));
}

TEST(RunScenario, EachRefusalSaysItsInput) {
    struct Case {
        Scenario scenario;
        Recusa refusal;
        const char* text;
        bool has_start;  // the allocation step passed
    };
    // A negative holding is what leaves something over: 32767 - (32767 - 5) = 5. P1 asks 0 and
    // runs first, and its return would make D 32772, above 32767, so the refusal comes from the
    // run and not from an input step.
    Scenario over_the_range = one_process("32767", "32767", "0");
    over_the_range.QtdeProcessos = 2;
    Celula(over_the_range.allocation, 2, 1) = "-5";
    Celula(over_the_range.requests, 2, 1) = "1";  // P1 gives back 32767 on top of the 5 left
    // A refusal by an input step starts with the quoted name of that input; one raised during the
    // run has no such prefix.
    const Case cases[] = {
        {one_process("99999", "1", "1"), Recusa::ForaDoLimite, "\"existentes\": Valor fora do limite permitido (-32768 a 32767)", false},
        {one_process("2", "", "1"), Recusa::NaoPreenchida, "\"alocacao\": Matriz não foi preenchida", false},
        {one_process("2", "1", ""), Recusa::NaoPreenchida, "\"requisicoes\": Matriz não foi preenchida", true},
        {over_the_range, Recusa::ExecucaoForaDoLimite, "Valor fora do limite permitido (-32768 a 32767)", true},
    };
    for (const Case& c : cases) {
        const auto run = run_scenario(c.scenario);
        ASSERT_TRUE(std::holds_alternative<Refusal>(run)) << c.text;
        const Refusal& refusal = std::get<Refusal>(run);
        EXPECT_EQ(refusal.refusal, c.refusal) << c.text;
        EXPECT_EQ(refusal.text(), c.text);
        // The starting state and the label come together, and both are kept even when a later step
        // refuses, as with the empty requests.
        EXPECT_EQ(refusal.before.has_value(), c.has_start) << c.text;
        EXPECT_EQ(refusal.label.has_value(), c.has_start) << c.text;
    }
}

}  // namespace

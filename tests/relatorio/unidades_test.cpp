// The report's pieces that need no page: the transcript's steps, their
// columns, the outcome sentences of both kinds of run, and which graph it draws.

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "cenario/file.h"
#include "calculo/avoidance_run.h"
#include "calculo/scenario_run.h"
#include "relatorio/columns.h"
#include "relatorio/outcome.h"
#include "relatorio/report.h"

namespace {

using relatorio::LineRange;

// A Fault adds its message to the test's failures, then the std::get below throws, so the test
// ends instead of going on without a scenario.
cenario::Scenario sample(const std::string& name) {
    auto parsed = cenario::load_scenario(EXEMPLOS "/" + name + ".json");
    if (auto* f = std::get_if<cenario::Fault>(&parsed)) ADD_FAILURE() << f->message;
    return std::get<cenario::Scenario>(parsed);
}

// Works as sample() does: the failure is recorded first, since the exception from std::get would
// not say that run_scenario refused.
calculo::Result run(const cenario::Scenario& c) {
    auto r = calculo::run_scenario(c);
    if (!std::holds_alternative<calculo::Result>(r)) ADD_FAILURE() << "the scenario was refused";
    return std::get<calculo::Result>(r);
}

// E holds m texts, C and R hold n * m each, one process after another; a shorter list would be
// read past its end. Quantities stay text, so a case can pass 2.5 or a mark.
cenario::Scenario scenario(int m, int n, const std::vector<std::string>& E, const std::vector<std::string>& C,
                           const std::vector<std::string>& R) {
    cenario::Scenario c;
    c.QtdeRecursos = m;
    c.QtdeProcessos = n;
    for (int j = 1; j <= m; ++j) c.existing[static_cast<std::size_t>(j - 1)] = E[static_cast<std::size_t>(j - 1)];
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= m; ++j) {
            // From 0, while i and j count from 1: with m = 2, R2 of P3 is at (3 - 1) * 2 + 2 - 1 =
            // 5.
            const auto k = static_cast<std::size_t>((i - 1) * m + j - 1);
            calculo::Celula(c.allocation, i, j) = C[k];
            calculo::Celula(c.requests, i, j) = R[k];
        }
    return c;
}

TEST(StepSizes, EachStepEndsAfterItsAsterisksTheFirstWithTheHeadingTheEndingAlone) {
    // 15 + 4n lines per step; 2 before the first step; the ending is "" and
    // the success line, or "" and the three banner lines.
    struct Case {
        const char* name;
        std::vector<int> sizes;
    };
    // With three processes a step has 15 + 4 * 3 = 27 lines, 29 with the heading. A run blocked
    // from the start has no step to carry the heading, so its 2 lines and the ending's 4 form one
    // block of 6.
    const Case cases[] = {
        {"exemplo_resolvido", {2 + 23, 23, 2}},
        {"tres_processos", {2 + 27, 27, 27, 2}},
        {"cinco_processos_seis_recursos", {2 + 35, 35, 35, 35, 35, 2}},
        {"tres_processos_deadlock", {6}},
        {"inicio_negativo", {6}},
    };
    for (const Case& test_case : cases) {
        SCOPED_TRACE(test_case.name);
        const auto result = run(sample(test_case.name));
        const auto lines = result.transcript.lines();
        const auto sizes = relatorio::step_sizes(lines);
        EXPECT_EQ(sizes, test_case.sizes);
        // Every step after the first opens with its empty line and its process.
        std::size_t start = 0;
        // Stops before the ending, which has no process line. Written as s + 1 because size() - 1
        // would wrap round on an empty list, and the EXPECT_EQ above does not stop the test.
        for (std::size_t s = 0; s + 1 < sizes.size(); ++s) {
            if (s > 0) {
                EXPECT_EQ(lines[start], "");
                EXPECT_NE(lines[start + 1].find("º PROCESSO EM EXECUÇÃO »"), std::string::npos) << start;
            }
            start += static_cast<std::size_t>(sizes[s]);
        }
    }
}

TEST(StepSizes, AnInterruptedRunAfterOneStepEndsWithItsBanner) {
    // P1 runs; then P2 asks 3 of R1 with 2 free.
    const auto result = run(scenario(1, 2, {"2"}, {"1", "0"}, {"0", "3"}));
    const auto lines = result.transcript.lines();
    // Two processes give a step of 15 + 4 * 2 = 23 lines; the banner's 4 include its empty line.
    EXPECT_EQ(relatorio::step_sizes(lines), (std::vector<int>{2 + 23, 4}));
    EXPECT_EQ(lines.back(), "##############################");
}

TEST(FillColumns, KeepsABlockInOneColumnWhereItFits) {
    struct Case {
        const char* what_text;
        std::vector<int> block_list;
        int per_column_value;
        // Each range is a first line, counted from 0 across all blocks, and a number of lines.
        std::vector<LineRange> columns;
    };
    // A block that would overrun the column starts the next: 6 + 5 is over 10, so the second range
    // starts at 6 and takes 5 + 4 = 9. Only a block longer than a column is split: after 3 lines,
    // 25 fill 7, 10 and 8, and the last 2 complete the third column. A block of exactly 10 moves
    // on whole, leaving 2 lines alone.
    const Case cases[] = {
        {"nothing", {}, 10, {}},
        {"all in one", {3, 4, 3}, 10, {{0, 10}}},
        {"the block that does not fit moves on", {6, 5, 4}, 10, {{0, 6}, {6, 9}}},
        {"the longest transcript, 74 lines a column", {37, 35, 35, 35, 35, 2}, 74, {{0, 72}, {72, 70}, {142, 37}}},
        {"a block longer than a column fills on from where it stands", {3, 25, 2}, 10,
         {{0, 10}, {10, 10}, {20, 10}}},
        {"a long block fills on after itself", {25, 4}, 10, {{0, 10}, {10, 10}, {20, 9}}},
        {"one line a column", {2, 1}, 1, {{0, 1}, {1, 1}, {2, 1}}},
        {"a block exactly a column long starts a column of its own", {2, 10, 3}, 10, {{0, 2}, {2, 10}, {12, 3}}},
    };
    for (const Case& test_case : cases) {
        SCOPED_TRACE(test_case.what_text);
        EXPECT_EQ(relatorio::fill_columns(test_case.block_list, test_case.per_column_value), test_case.columns);
    }
}

TEST(OutcomeSentence, SaysTheOrderOrWhoIsBlockedAndWhy) {
    struct Case {
        const char* what_text;
        cenario::Scenario cenario;
        const char* phrase_text;
    };
    // The amounts given are those free once nobody else can finish. With four processes, E (4, 2)
    // less the allocations leaves (1, 0); P1 and P2 ask nothing and give back (1, 0) and (0, 1),
    // making (2, 1). P3 is short of both types, P4 of R1 only. With one process, asking exactly
    // the 1 that is free is enough.
    const Case cases[] = {
        {"all finish", sample("tres_processos"), "Todos os processos finalizaram na ordem P3, P2, P1."},
        {"one process", scenario(1, 1, {"2"}, {"1"}, {"1"}), "Todos os processos finalizaram na ordem P1."},
        {"all deadlock", sample("tres_processos_deadlock"),
         "Deadlock: P1, P2 e P3 ficam bloqueados, pois P1 pede 1 de R4 (disponível: 0); "
         "P2 pede 1 de R3 (disponível: 0); P3 pede 1 de R4 (disponível: 0)."},
        {"D starts negative", sample("inicio_negativo"),
         "Deadlock: P1 e P2 ficam bloqueados, pois D começa negativo: -1 em R1."},
        {"two blocked after two finished, one short of two resource types",
         scenario(2, 4, {"4", "2"}, {"1", "0", "0", "1", "1", "1", "1", "0"}, {"0", "0", "0", "0", "3", "2", "3", "0"}),
         "Deadlock: P3 e P4 ficam bloqueados depois que P1 e P2 finalizaram, pois P3 pede 3 de R1 (disponível: 2) "
         "e 2 de R2 (disponível: 1); P4 pede 3 de R1 (disponível: 2)."},
        {"one blocked after one finished, a fraction asked", scenario(1, 2, {"2"}, {"1", "0"}, {"0", "2.5"}),
         "Deadlock: P2 fica bloqueado depois que P1 finalizou, pois P2 pede 2.5 de R1 (disponível: 2)."},
        {"a request typed as the finished mark", scenario(1, 2, {"3"}, {"1", "0"}, {"1", " *"}),
         "Deadlock: P2 fica bloqueado depois que P1 finalizou, pois P2 tem a marca \" *\" nas requisições."},
    };
    for (const Case& test_case : cases) {
        SCOPED_TRACE(test_case.what_text);
        EXPECT_EQ(relatorio::outcome_sentence(run(test_case.cenario)).toStdString(), test_case.phrase_text);
    }
}

// An avoidance scenario of one resource type: E, then C and Max a process each.
cenario::Scenario banker(const std::string& E, const std::vector<std::string>& C, const std::vector<std::string>& Max) {
    cenario::Scenario c;
    // The count comes from C, so Max must be at least as long. QtdeRecursos keeps the value a new
    // Scenario starts with.
    c.QtdeProcessos = static_cast<int>(C.size());
    c.existing[0] = E;
    // Makes the claims maximums, so the need is Max less C: with E = 3, C = 1, 1 and Max = 2, 5,
    // one unit is free; P1 needs 1 and finishes, P2 needs 4 and finds 2.
    c.declared = calculo::Declaracao::Maximo;
    for (int i = 1; i <= c.QtdeProcessos; ++i) {
        calculo::Celula(c.allocation, i, 1) = C[static_cast<std::size_t>(i - 1)];
        calculo::Celula(c.claims, i, 1) = Max[static_cast<std::size_t>(i - 1)];
    }
    return c;
}

// Works on its own copy, so one loaded sample can serve several cases. A request already in it is
// replaced whole.
cenario::Scenario with_request(cenario::Scenario c, int process, const std::vector<std::string>& quantities) {
    c.pedido = calculo::Pedido{process, {}};
    for (std::size_t j = 0; j < quantities.size(); ++j) c.pedido->quantidades[j] = quantities[j];
    return c;
}

TEST(AvoidanceSentences, SayTheStateAndTheRequestsDecision) {
    // The refused case uses the request that comes with this sample; the next two replace it. With
    // 2 of R1 free, P2's request for 1 could be met, yet it is refused because its need is 0.
    const cenario::Scenario after_grant = sample("banqueiro_livro_recusado");
    struct Case {
        const char* what_text;
        cenario::Scenario cenario;
        std::string state;
        std::string request;  // empty without one
    };
    const Case cases[] = {
        {"granted", sample("banqueiro_livro"),
         "Estado seguro: sequência P2, P4, P1, P3, P5; o estado tem 16 sequências seguras.",
         "Pedido de P2 (1, 0, 2) atendido: com o pedido atendido o estado é seguro (P2, P4, P1, P3, P5)."},
        {"refused as unsafe", after_grant, "Estado seguro: sequência P2, P4, P1, P3, P5; o estado tem 8 sequências seguras.",
         "Pedido de P1 (0, 2, 0) recusado: com o pedido atendido o estado seria inseguro (P1, P2, P3, P4 e P5 não "
         "terminariam)."},
        {"waits", with_request(after_grant, 5, {"3", "3", "0"}), "Estado seguro: sequência P2, P4, P1, P3, P5; o estado tem 8 sequências seguras.",
         "Pedido de P5 (3, 3, 0): o processo espera; P5 pede 3 de R1, só há 2 disponíveis."},
        {"more than declared", with_request(after_grant, 2, {"1", "0", "0"}),
         "Estado seguro: sequência P2, P4, P1, P3, P5; o estado tem 8 sequências seguras.",
         "Pedido de P2 (1, 0, 0) recusado: P2 pediu mais do que declarou (pede 1 de R1, a necessidade é 0)."},
        {"one sequence", banker("2", {"1"}, {"2"}), "Estado seguro: sequência P1; o estado tem 1 sequência segura.", ""},
        {"unsafe, one stuck", banker("3", {"1", "1"}, {"2", "5"}), "Estado inseguro: P2 não teria como terminar.", ""},
        {"unsafe, all stuck", banker("2", {"1", "1"}, {"3", "3"}), "Estado inseguro: P1 e P2 não teriam como terminar.", ""},
    };
    for (const Case& test_case : cases) {
        SCOPED_TRACE(test_case.what_text);
        auto r = calculo::run_avoidance(test_case.cenario);
        ASSERT_TRUE(std::holds_alternative<calculo::AvoidanceResult>(r));
        const auto& result = std::get<calculo::AvoidanceResult>(r);
        EXPECT_EQ(relatorio::state_sentence(result).toStdString(), test_case.state);
        // Without this, a missing decision would skip the block below and the case would pass with
        // its request sentence never compared.
        ASSERT_EQ(result.outcome.decision.has_value(), !test_case.request.empty());
        if (const auto& decision = result.outcome.decision) {
            const QString sentence = relatorio::request_sentence(*decision, *test_case.cenario.pedido, test_case.cenario.QtdeRecursos);
            EXPECT_EQ(sentence.toStdString(), test_case.request);
        }
    }
}

// Before a run the banker's report draws the boxes' state, captioned as
// such; after it, the run's first step.
TEST(AvoidanceGraph, IsTheBoxesStateBeforeARunAndTheRunsFirstStepAfter) {
    const cenario::Scenario c = sample("banqueiro_livro");
    const relatorio::Report before = relatorio::scenario_report(c, QDate(2027, 1, 3));
    ASSERT_FALSE(before.grafo.empty());
    EXPECT_NE(before.grafo.find("O estado das caixas, antes da verificação"), std::string::npos);
    EXPECT_EQ(before.grafo.find("Passo 0"), std::string::npos);

    auto r = calculo::run_avoidance(c);
    ASSERT_TRUE(std::holds_alternative<calculo::AvoidanceResult>(r));
    const relatorio::Report after = relatorio::avoidance_report(c, std::get<calculo::AvoidanceResult>(r), QDate(2027, 1, 3));
    // The text stops before the total, so the check does not depend on how many steps the run has.
    EXPECT_NE(after.grafo.find("Passo 0 de "), std::string::npos);
}

}  // namespace

// The detection run against the run it replaced, kept here as the reference:
// the run computed on texts step by step, writing as it went into a scratch
// transcript on a copy of the state. On random states both must make the
// same calls on the output in the same order, leave the same state and end
// the same way.

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "calculo/conversoes.h"
#include "calculo/deteccao.h"

using namespace calculo;

namespace referencia {

constexpr int MATRIZ_C = 1;
constexpr int MATRIZ_R = 2;

void Listar_Calculo(const EstadoCalculo& state, SaidaCalculo& output, int MATRIZ) {
    const auto& matrix = MATRIZ == MATRIZ_C ? state.MatrizC : state.MatrizR;
    output.AddItem("");
    for (int i = 1; i <= state.QtdeProcessos; ++i) {
        std::string line = i == 1 ? (MATRIZ == MATRIZ_C ? "C = (" : "R = (") : "      (";
        for (int j = 1; j <= state.QtdeRecursos; ++j) line.append(matrix[i][j]).append("   ");
        output.AddItem(std::move(line.append(")")));
    }
}

Desfecho run_detection(EstadoCalculo& state, SaidaCalculo& output) {
    const int m = state.QtdeRecursos;
    const int n = state.QtdeProcessos;
    auto& D = state.VetorD;
    auto& C = state.MatrizC;
    auto& R = state.MatrizR;
    Desfecho outcome{Desfecho::Finalizado, {}, {}, 0};
    bool interrupted_run = false;

    output.Clear();
    output.AddItem("« RECURSO DISPONIVEL »");
    std::string line = "D = ( ";
    for (int j = 1; j <= m; ++j) {
        line.append(Texto_Numero(D[j])).append("  ");
        if (D[j] < 0) interrupted_run = true;
    }
    output.AddItem(std::move(line.append(")")));

    for (int k = 0; !interrupted_run && k < n; ++k) {
        int p = 0;
        for (int i = 1; i <= n; ++i) {
            int fit_count = 0;
            for (int j = 1; j <= m; ++j)
                if (R[i][j] != MarcaFinalizado && Valor_Texto(R[i][j]) <= D[j]) ++fit_count;
            if (fit_count == m && p == 0) p = i;
        }
        if (p == 0) {
            interrupted_run = true;
            break;
        }
        outcome.order.push_back(p);

        output.AddItem("");
        output.AddItem("« " + Texto_Numero(p) + "º PROCESSO EM EXECUÇÃO »");

        line = "D = (";
        for (int j = 1; j <= m; ++j) {
            const auto d = Inteiro_Arredondado(D[j] - Valor_Texto(R[p][j]));
            if (!d) return {Desfecho::ForaDoLimite, {}, {}, 0};
            D[j] = *d;
            line.append(Texto_Numero(D[j])).append("   ");
        }
        output.AddItem(std::move(line.append(")")));

        double allocated_count[7] = {};
        for (int j = 1; j <= m; ++j) {
            allocated_count[j] = Valor_Texto(C[p][j]) + Valor_Texto(R[p][j]);
            C[p][j] = Texto_Numero(allocated_count[j]);
            R[p][j] = MarcaFinalizado;
        }
        referencia::Listar_Calculo(state, output, MATRIZ_C);
        referencia::Listar_Calculo(state, output, MATRIZ_R);

        output.AddItem("");
        output.AddItem("« " + Texto_Numero(p) + "º SENDO FINALIZADO »");
        output.AddItem("");

        line = " D = (";
        for (int j = 1; j <= m; ++j) {
            const auto d = Inteiro_Arredondado(allocated_count[j] + D[j]);
            if (!d) return {Desfecho::ForaDoLimite, {}, {}, 0};
            D[j] = *d;
            line.append(" ").append(Texto_Numero(D[j]));
            C[p][j] = MarcaFinalizado;
        }
        output.AddItem(std::move(line.append(" )")));

        output.AddItem("");
        referencia::Listar_Calculo(state, output, MATRIZ_C);
        referencia::Listar_Calculo(state, output, MATRIZ_R);
        output.AddItem("");
        output.AddItem("****************************************");
        output.AddItem("");
    }

    output.AddItem("");
    if (interrupted_run) {
        output.AddItem("##############################");
        output.AddItem("#     PROCESSO INTERROMPIDO      #");
        output.AddItem("##############################");
        output.MostraDeadLock();
        outcome.ending = Desfecho::Interrompido;
    } else {
        output.AddItem("PROCESSO FINALIZADOS COM SUCESSO #");
    }
    return outcome;
}

Desfecho Calcula_DeadLock(EstadoCalculo& state, SaidaCalculo& output) {
    EstadoCalculo copy_of = state;
    Transcricao draft;
    Desfecho outcome = run_detection(copy_of, draft);
    if (outcome.ending == Desfecho::ForaDoLimite) return outcome;

    state = std::move(copy_of);
    output.Clear();
    for (auto& line : draft.lines) output.AddItem(std::move(line));
    if (draft.deadlock) output.MostraDeadLock();
    return outcome;
}

}  // namespace referencia

namespace {

// Every call on the output, in order.
struct Calls : SaidaCalculo {
    std::vector<std::string> calls{"AddItem: earlier line"};

    void Clear() override { calls.emplace_back("Clear"); }
    void AddItem(std::string_view line) override { calls.push_back("AddItem: " + std::string(line)); }
    void MostraDeadLock() override { calls.emplace_back("MostraDeadLock"); }
};

// Random cells of every kind a box or a file can hold, weighted so that
// runs go far enough and still end in every way.
class RandomScenario {
public:
    std::string random_cell() {
        const int kind = random_number(0, 99);
        if (kind < 60) return std::to_string(random_number(-2, 8));
        if (kind < 65) return std::to_string(random_number(-99, 99));
        if (kind < 75) return std::to_string(random_number(-20, 40) / 8.0).substr(0, static_cast<std::size_t>(random_number(3, 8)));
        if (kind < 93) return pick_one(Estranhos);
        if (kind < 98) return pick_one(Grandes);
        return pick_one(Longos);
    }

    std::int16_t random_d() {
        const int kind = random_number(0, 99);
        if (kind < 95) return static_cast<std::int16_t>(random_number(0, 30));
        if (kind < 97) return static_cast<std::int16_t>(random_number(-3, -1));
        if (kind < 99) return static_cast<std::int16_t>(random_number(32700, 32767));
        return static_cast<std::int16_t>(random_number(-32768, -32700));
    }

    EstadoCalculo random_state() {
        EstadoCalculo e;
        e.QtdeRecursos = random_number(1, 6);
        e.QtdeProcessos = random_number(1, 5);
        for (auto& d : e.VetorD) d = random_d();
        // Now and then every cell is long, blanks before what it holds, so
        // that a transcript runs to many kilobytes.
        const std::string before(random_number(0, 99) == 0 ? 150 : 0, ' ');
        // Cells outside m x n, row 0 and column 0 included, must stay as they are.
        for (int i = 0; i <= 5; ++i)
            for (int j = 0; j <= 6; ++j) {
                e.MatrizC[i][j] = before + random_cell();
                e.MatrizR[i][j] = before + random_cell();
            }
        return e;
    }

private:
    int random_number(int smallest_value, int largest_value) { return std::uniform_int_distribution<int>(smallest_value, largest_value)(generator_); }

    const std::string& pick_one(const std::vector<std::string>& texts) {
        return texts[static_cast<std::size_t>(random_number(0, static_cast<int>(texts.size()) - 1))];
    }

    std::mt19937_64 generator_{20240611};

    // Typed finished marks and near misses, words, blanks, signs, halfway values.
    const std::vector<std::string> Estranhos = {
        " *", " *", " *", "*", " * ", "", "", " ", "x", "\t7", " 1 2", "+3", "-0", "1e5", "3abc", ".5",
        "-.5", "5.", "2.5", "3.5", "-2.5", "0.1", "0.2", "1.0000001", "007", "-", "+", "1-2", "\n2", "- 4",
    };
    // Values that drive D out of 16 bits when granted or given back.
    const std::vector<std::string> Grandes = {"32767", "-32768", "40000", "-1000", "16000.5", "-32000", "65535"};
    const std::vector<std::string> Longos = {
        std::string(400, '9'),                     // beyond the double range
        "-" + std::string(400, '9'),               // below it
        "0." + std::string(300, '0') + "1",        // a tiny fraction, written back in full
        "12345678901234567890",                    // more digits than a double holds exactly
        std::string(40, ' ') + "3" + std::string(40, ' '),
        "1" + std::string(30, '0') + ".5",
    };
};

std::string describe_state(const EstadoCalculo& e) {
    std::ostringstream text;
    text << "m = " << e.QtdeRecursos << ", n = " << e.QtdeProcessos << ", D =";
    for (int j = 0; j <= 6; ++j) text << ' ' << e.VetorD[j];
    for (const auto* matrix : {&e.MatrizC, &e.MatrizR}) {
        text << (matrix == &e.MatrizC ? "\nC:" : "\nR:");
        for (int i = 0; i <= 5; ++i) {
            text << "\n ";
            for (int j = 0; j <= 6; ++j) text << " \"" << (*matrix)[i][j] << '"';
        }
    }
    return text.str();
}

// The sanitizer build runs fewer states, to stay quick.
#if defined(__SANITIZE_ADDRESS__)
constexpr int Estados = 20'000;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr int Estados = 20'000;
#else
constexpr int Estados = 300'000;
#endif
#else
constexpr int Estados = 300'000;
#endif

}  // namespace

TEST(Calcula_DeadLock, MatchesTheReferenceRunOnRandomStates) {
    RandomScenario draw_;
    std::array<int, 3> outcomes{};
    int steps = 0;
    int backgrounds = 0;
    for (int k = 0; k < Estados; ++k) {
        const EstadoCalculo initial = draw_.random_state();
        EstadoCalculo expected = initial;
        EstadoCalculo actual = initial;
        Calls expected_output;
        Calls actual_output;
        const Desfecho expected_d = referencia::Calcula_DeadLock(expected, expected_output);
        const Desfecho actual_d = Calcula_DeadLock(actual, actual_output);

        const bool equal = actual_d.ending == expected_d.ending && actual_d.order == expected_d.order &&
                            actual == expected && actual_output.calls == expected_output.calls;
        if (!equal) {
            EXPECT_EQ(actual_d.ending, expected_d.ending);
            EXPECT_EQ(actual_d.order, expected_d.order);
            EXPECT_EQ(actual, expected);
            EXPECT_EQ(actual_output.calls, expected_output.calls);
            FAIL() << "state " << k << ":\n" << describe_state(initial);
        }
        ++outcomes[expected_d.ending];
        steps += static_cast<int>(expected_d.order.size());
        if (expected_d.order.size() >= 4) ++backgrounds;
    }
    // The states reach every ending, and many runs go through four processes or more.
    for (int ending = 0; ending < 3; ++ending) EXPECT_GT(outcomes[static_cast<std::size_t>(ending)], Estados / 20) << ending;
    EXPECT_GT(steps, Estados);
    EXPECT_GT(backgrounds, Estados / 50);
}

#include "deteccao.h"

#include <array>
#include <optional>
#include <string_view>
#include <utility>

#include "conversoes.h"
#include "execucao.h"

namespace calculo {

namespace {

constexpr int MATRIZ_C = 1;
constexpr int MATRIZ_R = 2;

// What the run did: everything the transcript and the state afterwards are
// written from.
struct Record {
    std::vector<HalfStep> half_steps;  // two for each process, in the order they ran
    bool interrupted = false;          // D started negative, or no process could go on
};

// The algorithm on numbers, by the turn rule that other orders are tried
// with. Each cell is read once, and every 16-bit check is made here, before
// any text is written: empty when an entry of D would leave the range.
std::optional<Record> run_on_numbers(const EstadoCalculo& state) {
    const RunNumbers numbers(state);
    Record record;
    if (negative_start(numbers) != 0) {
        record.interrupted = true;
        return record;
    }
    record.half_steps.reserve(static_cast<std::size_t>(2 * numbers.n));
    Vetor D = numbers.start;
    std::array<bool, 6> done{};
    for (int k = 0; k < numbers.n; ++k) {
        // The lowest-numbered process whose requests all fit into D.
        int p = 0;
        Turn turn;
        for (int i = 1; i <= numbers.n && p == 0; ++i)
            if (!done[i] && (turn = take_turn(numbers, D, i)).short_of == 0) p = i;
        if (p == 0) {
            record.interrupted = true;
            break;
        }
        if (!turn.d_after) return std::nullopt;
        done[p] = true;
        record.half_steps.push_back({p, false, D, turn.d_received, turn.holding, 0});
        record.half_steps.push_back({p, true, turn.d_received, *turn.d_after, {}, 0});
        D = *turn.d_after;
    }
    return record;
}

// Row i of a listing of MatrizC (MATRIZ = 1) or MatrizR: the first row
// opens with the matrix's name, the others with six blanks; each cell as it
// stands followed by three blanks.
const std::string& write_row(std::string& line, const EstadoCalculo& state, int MATRIZ, int i) {
    const Matriz& matrix = MATRIZ == MATRIZ_C ? state.MatrizC : state.MatrizR;
    line = i > 1 ? "      (" : MATRIZ == MATRIZ_C ? "C = (" : "R = (";
    for (int j = 1; j <= state.QtdeRecursos; ++j) line.append(matrix[i][j]).append("   ");
    return line.append(")");
}

// The transcript of the recorded run, handed to the output line by line;
// the state is rewritten as the steps go, as the listings show it. Each
// half-step learns the line that names its process; the ending's first
// line is returned.
std::size_t write_run(Record& record, EstadoCalculo& state, SaidaCalculo& output) {
    const int m = state.QtdeRecursos;
    const int n = state.QtdeProcessos;
    auto& C = state.MatrizC;
    auto& R = state.MatrizR;
    std::string line;
    std::size_t lines = 0;
    const auto add = [&](std::string_view text) {
        output.AddItem(text);
        ++lines;
    };

    output.Clear();
    add("« RECURSO DISPONIVEL »");
    line = "D = ( ";
    for (int j = 1; j <= m; ++j) line.append(Texto_Numero(state.VetorD[j])).append("  ");
    add(line.append(")"));

    // The rows of both matrices as the next listing shows them: a step
    // rewrites only its process's rows.
    std::array<std::string, 6> rows_c;
    std::array<std::string, 6> rows_r;
    if (!record.half_steps.empty())
        for (int i = 1; i <= n; ++i) {
            write_row(rows_c[i], state, MATRIZ_C, i);
            write_row(rows_r[i], state, MATRIZ_R, i);
        }
    const auto list = [&](const std::array<std::string, 6>& rows) {
        add("");
        for (int i = 1; i <= n; ++i) add(rows[i]);
    };
    const auto process_line = [&line](int p, std::string_view event) -> const std::string& {
        return line.assign("« ").append(Texto_Numero(p)).append(event);
    };

    for (std::size_t k = 0; k < record.half_steps.size(); k += 2) {
        HalfStep& running = record.half_steps[k];
        HalfStep& finishing = record.half_steps[k + 1];
        const int p = running.process;

        add("");
        running.first_line = lines;
        add(process_line(p, "º PROCESSO EM EXECUÇÃO »"));
        line = "D = (";
        for (int j = 1; j <= m; ++j) line.append(Texto_Numero(running.d_after[j])).append("   ");
        add(line.append(")"));
        for (int j = 1; j <= m; ++j) {
            C[p][j] = Texto_Numero(running.held[j]);
            R[p][j] = MarcaFinalizado;
        }
        write_row(rows_c[p], state, MATRIZ_C, p);
        write_row(rows_r[p], state, MATRIZ_R, p);
        list(rows_c);
        list(rows_r);

        add("");
        finishing.first_line = lines;
        add(process_line(p, "º SENDO FINALIZADO »"));
        add("");
        line = " D = (";
        for (int j = 1; j <= m; ++j) line.append(" ").append(Texto_Numero(finishing.d_after[j]));
        add(line.append(" )"));
        for (int j = 1; j <= m; ++j) C[p][j] = MarcaFinalizado;
        state.VetorD = finishing.d_after;
        write_row(rows_c[p], state, MATRIZ_C, p);
        add("");
        list(rows_c);
        list(rows_r);
        add("");
        add(StepSeparator);
        add("");
    }

    add("");
    const std::size_t ending_line = lines;
    if (record.interrupted) {
        constexpr const char* border = "##############################";
        add(border);
        add("#     PROCESSO INTERROMPIDO      #");
        add(border);
        output.MostraDeadLock();
    } else {
        add("PROCESSO FINALIZADOS COM SUCESSO #");
    }
    return ending_line;
}

}  // namespace

Desfecho Calcula_DeadLock(EstadoCalculo& state, SaidaCalculo& output) {
    std::optional<Record> record = run_on_numbers(state);
    if (!record) return {Desfecho::ForaDoLimite, {}, {}, 0};
    const std::size_t ending_line = write_run(*record, state, output);

    Desfecho outcome{record->interrupted ? Desfecho::Interrompido : Desfecho::Finalizado, {}, {}, ending_line};
    outcome.order.reserve(record->half_steps.size() / 2);
    for (std::size_t k = 0; k < record->half_steps.size(); k += 2) outcome.order.push_back(record->half_steps[k].process);
    outcome.half_steps = std::move(record->half_steps);
    return outcome;
}

void Listar_Calculo(const EstadoCalculo& state, SaidaCalculo& output, int MATRIZ) {
    std::string line;
    output.AddItem("");
    for (int i = 1; i <= state.QtdeProcessos; ++i) output.AddItem(write_row(line, state, MATRIZ, i));
}

}  // namespace calculo

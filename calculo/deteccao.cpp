/*
 * Plays the detection run and writes its listing. run_record works on the numbers alone, taking at
 * each turn the lowest-numbered process that fits, and keeps two half steps for each process that
 * runs. write_steps turns that record into text and notes in it where each half step begins.
 * Calcula_DeadLock plays first and writes afterwards, so a run that leaves the range returns
 * before the output is cleared or the state is changed.
 */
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
constexpr std::string_view HeaderC = "C = (";
constexpr std::string_view HeaderR = "R = (";

// Row i of a listing from its cells: the first row opens with the header,
// the others with six blanks; each cell as it stands followed by three blanks.
const std::string& write_row(std::string& line, const std::array<std::string, 7>& cells, int m, int i,
                             std::string_view header) {
    // The assignment drops what the line held, so a caller can reuse one string row after row.
    // Cells count from 1 and slot 0 is skipped.
    line = i > 1 ? std::string_view("      (") : header;
    for (int j = 1; j <= m; ++j) line.append(cells[j]).append("   ");
    return line.append(")");
}

// The row of a process that has run: the finished mark in every cell.
const std::array<std::string, 7>& finished_row() {
    // Built once, on the first call, and kept, so the reference returned stays valid.
    static const std::array<std::string, 7> row = [] {
        std::array<std::string, 7> marks;
        marks.fill(std::string(MarcaFinalizado));
        return marks;
    }();
    return row;
}

}  // namespace

std::vector<int> RunRecord::order() const {
    std::vector<int> processes;
    processes.reserve(half_steps.size() / 2);
    // Half steps come in pairs for the same process, running then finishing, so every second one
    // is read: processes 1, 1, 3, 3 give {1, 3}.
    for (std::size_t k = 0; k < half_steps.size(); k += 2) processes.push_back(half_steps[k].process);
    return processes;
}

std::optional<RunRecord> run_record(const EstadoCalculo& state) { return run_record(RunNumbers(state)); }

// Two ways to stop short are kept apart: no result when D would leave its range, and a record
// marked interrupted when D starts negative or no remaining process fits. The interrupted record
// keeps the turns that did run.
std::optional<RunRecord> run_record(const RunNumbers& numbers) {
    RunRecord record;
    if (negative_start(numbers) != 0) {
        record.interrupted = true;
        return record;
    }
    record.half_steps.reserve(static_cast<std::size_t>(2 * numbers.n));
    Vetor D = numbers.start;
    std::array<bool, 6> done{};
    // Each pass finishes one process, so n passes without a break mean that all have finished.
    for (int k = 0; k < numbers.n; ++k) {
        // The lowest-numbered process whose requests all fit into D.
        int p = 0;
        // Declared outside the search because the condition assigns to it: when the search stops,
        // it holds the turn of the process just accepted.
        Turn turn;
        for (int i = 1; i <= numbers.n && p == 0; ++i)
            if (!done[i] && (turn = take_turn(numbers, D, i)).short_of == 0) p = i;
        if (p == 0) {
            record.interrupted = true;
            break;
        }
        // The requests fit but the D left afterwards does not, so the whole record is given up,
        // earlier turns included.
        if (!turn.d_after) return std::nullopt;
        done[p] = true;
        // The second half step starts from the D the first one ends with. The closing 0 is the
        // place of the first line, which is known only when write_steps lists the step.
        record.half_steps.push_back({p, false, D, turn.d_received, turn.holding, 0});
        record.half_steps.push_back({p, true, turn.d_received, *turn.d_after, {}, 0});
        D = *turn.d_after;
    }
    return record;
}

// first_line is how many lines the output already holds, and the result is how many it holds at
// the end. It expects the half steps in pairs and the matrices as they stood before the run.
std::size_t write_steps(RunRecord& record, int m, int n, const Matriz& C, const Matriz& R, SaidaCalculo& output,
                        std::string_view second_header, std::size_t first_line) {
    std::string line;
    std::size_t lines = first_line;
    // Every line here goes through this, as one sent straight to the output would put the noted
    // line numbers out.
    const auto add = [&](std::string_view text) {
        output.AddItem(text);
        ++lines;
    };

    // The rows of both matrices as the next listing shows them: a step
    // rewrites only its process's rows.
    std::array<std::string, 6> rows_c;
    std::array<std::string, 6> rows_r;
    // Without half steps no matrix is listed, so the rows need not be built.
    if (!record.half_steps.empty())
        for (int i = 1; i <= n; ++i) {
            write_row(rows_c[i], C[i], m, i, HeaderC);
            write_row(rows_r[i], R[i], m, i, second_header);
        }
    const auto list = [&](const std::array<std::string, 6>& rows) {
        add("");
        for (int i = 1; i <= n; ++i) add(rows[i]);
    };
    // Returns the shared line itself, so the text must be added before line is written again.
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
        std::array<std::string, 7> holding;  // its allocation row while it runs: C + R
        for (int j = 1; j <= m; ++j) holding[j] = Texto_Numero(running.held[j]);
        write_row(rows_c[p], holding, m, p, HeaderC);
        write_row(rows_r[p], finished_row(), m, p, second_header);
        list(rows_c);
        list(rows_r);

        add("");
        finishing.first_line = lines;
        add(process_line(p, "º SENDO FINALIZADO »"));
        add("");
        line = " D = (";
        for (int j = 1; j <= m; ++j) line.append(" ").append(Texto_Numero(finishing.d_after[j]));
        add(line.append(" )"));
        // The row in R was already marked when the process started; now C follows. Both stay
        // marked in the listings of later steps.
        write_row(rows_c[p], finished_row(), m, p, HeaderC);
        add("");
        list(rows_c);
        list(rows_r);
        add("");
        add(StepSeparator);
        add("");
    }
    return lines;
}

std::string start_vector_line(std::string_view name, const std::array<double, 7>& values, int m) {
    std::string line = std::string(name).append(" = ( ");
    for (int j = 1; j <= m; ++j) line.append(Texto_Numero(values[j])).append("  ");
    return line.append(")");
}

std::string start_vector_line(std::string_view name, const Vetor& values, int m) {
    // Copies the values into doubles so that both overloads share one format.
    std::array<double, 7> numbers{};
    for (int j = 1; j <= m; ++j) numbers[j] = values[j];
    return start_vector_line(name, numbers, m);
}

void list_matrix(const Matriz& matrix, int m, int n, std::string_view header, SaidaCalculo& output) {
    std::string line;
    output.AddItem("");
    for (int i = 1; i <= n; ++i) output.AddItem(write_row(line, matrix[i], m, i, header));
}

void write_banner(std::string_view words, SaidaCalculo& output) {
    // The words centred in 32 columns, the odd blank after them.
    constexpr std::size_t width = 32;
    // "PROCESSO INTERROMPIDO" has 21 characters, so 11 blanks are left over: 5 before and 6 after.
    // The size test keeps the unsigned subtraction from wrapping on longer words, which get no
    // blanks.
    const std::size_t left = words.size() < width ? (width - words.size()) / 2 : 0;
    const std::size_t right = words.size() < width ? width - words.size() - left : 0;
    constexpr std::string_view border = "##############################";
    output.AddItem(border);
    output.AddItem(std::string("#").append(left, ' ').append(words).append(right, ' ').append("#"));
    output.AddItem(border);
}

Desfecho Calcula_DeadLock(EstadoCalculo& state, SaidaCalculo& output) {
    std::optional<RunRecord> record = run_record(state);
    if (!record) return {Desfecho::ForaDoLimite, {}, {}, 0};

    output.Clear();
    output.AddItem("« RECURSO DISPONIVEL »");
    output.AddItem(start_vector_line("D", state.VetorD, state.QtdeRecursos));
    // The 2 counts the two lines just written. The 1 added steps over the blank line written
    // below, so ending_line points at the closing message; with no turn run it is 3.
    const std::size_t ending_line =
        write_steps(*record, state.QtdeRecursos, state.QtdeProcessos, state.MatrizC, state.MatrizR, output, HeaderR, 2) + 1;
    // The state as the run leaves it: each process that ran finished in both
    // matrices, and D as its last turn left it.
    for (const HalfStep& half : record->half_steps) {
        // Each process appears in two half steps, so its marks are written twice with the same
        // result, and D ends as the last half step left it. With no half steps the state stays as
        // it was.
        for (int j = 1; j <= state.QtdeRecursos; ++j)
            state.MatrizC[half.process][j] = state.MatrizR[half.process][j] = MarcaFinalizado;
        state.VetorD = half.d_after;
    }
    output.AddItem("");
    if (record->interrupted) {
        write_banner("PROCESSO INTERROMPIDO", output);
        output.MostraDeadLock();
    } else {
        output.AddItem("PROCESSO FINALIZADOS COM SUCESSO #");
    }

    // Braces evaluate from left to right, so order() reads the half steps before they are moved
    // out.
    return {record->interrupted ? Desfecho::Interrompido : Desfecho::Finalizado, record->order(),
            std::move(record->half_steps), ending_line};
}

// Any value other than MATRIZ_C lists R.
void Listar_Calculo(const EstadoCalculo& state, SaidaCalculo& output, int MATRIZ) {
    list_matrix(MATRIZ == MATRIZ_C ? state.MatrizC : state.MatrizR, state.QtdeRecursos, state.QtdeProcessos,
                MATRIZ == MATRIZ_C ? HeaderC : HeaderR, output);
}

}  // namespace calculo

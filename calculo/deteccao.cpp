#include "deteccao.h"

#include <array>
#include <optional>
#include <string_view>

#include "conversoes.h"

namespace calculo {

namespace {

constexpr int MATRIZ_C = 1;
constexpr std::string_view HeaderC = "C = (";
constexpr std::string_view HeaderR = "R = (";

// Row i of a listing: the first row opens with the header, the others with
// six blanks; each cell as it stands followed by three blanks.
const std::string& write_row(std::string& line, const Matriz& matrix, int m, int i, std::string_view header) {
    line = i > 1 ? std::string_view("      (") : header;
    for (int j = 1; j <= m; ++j) line.append(matrix[i][j]).append("   ");
    return line.append(")");
}

}  // namespace

std::optional<RunRecord> run_record(const EstadoCalculo& state) {
    const int m = state.QtdeRecursos;
    const int n = state.QtdeProcessos;
    Vetor D = state.VetorD;
    RunRecord record;
    for (int j = 1; j <= m; ++j)
        if (D[j] < 0) record.interrupted = true;
    if (record.interrupted) return record;

    // A cell holding the finished mark never fits, whatever D holds.
    std::array<std::array<double, 7>, 6> request;
    std::array<std::array<bool, 7>, 6> finished;
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= m; ++j) {
            finished[i][j] = std::string_view(state.MatrizR[i][j]) == MarcaFinalizado;
            request[i][j] = Valor_Texto(state.MatrizR[i][j]);
        }

    for (int k = 0; k < n; ++k) {
        // The lowest-numbered process whose requests all fit into D.
        int p = 0;
        for (int i = 1; i <= n && p == 0; ++i) {
            bool fits = true;
            for (int j = 1; j <= m && fits; ++j) fits = !finished[i][j] && request[i][j] <= D[j];
            if (fits) p = i;
        }
        if (p == 0) {
            record.interrupted = true;
            break;
        }
        RunStep& step = record.steps[static_cast<std::size_t>(record.count++)];
        step.process = p;

        // The process receives what it asked for, then gives back all it holds.
        for (int j = 1; j <= m; ++j) {
            const auto d = Inteiro_Arredondado(D[j] - request[p][j]);
            if (!d) return std::nullopt;
            D[j] = *d;
        }
        step.after_request = D;
        for (int j = 1; j <= m; ++j) {
            step.allocated[j] = Valor_Texto(state.MatrizC[p][j]) + request[p][j];
            finished[p][j] = true;
            const auto d = Inteiro_Arredondado(step.allocated[j] + D[j]);
            if (!d) return std::nullopt;
            D[j] = *d;
        }
        step.after_release = D;
    }
    return record;
}

void write_steps(const RunRecord& record, EstadoCalculo& state, SaidaCalculo& output, std::string_view second_header) {
    const int m = state.QtdeRecursos;
    const int n = state.QtdeProcessos;
    auto& C = state.MatrizC;
    auto& R = state.MatrizR;
    std::string line;

    // The rows of both matrices as the next listing shows them: a step
    // rewrites only its process's rows.
    std::array<std::string, 6> rows_c;
    std::array<std::string, 6> rows_r;
    if (record.count > 0)
        for (int i = 1; i <= n; ++i) {
            write_row(rows_c[i], C, m, i, HeaderC);
            write_row(rows_r[i], R, m, i, second_header);
        }
    const auto list = [&](const std::array<std::string, 6>& rows) {
        output.AddItem("");
        for (int i = 1; i <= n; ++i) output.AddItem(rows[i]);
    };
    const auto process_line = [&line](int p, std::string_view event) -> const std::string& {
        return line.assign("« ").append(Texto_Numero(p)).append(event);
    };

    for (int k = 0; k < record.count; ++k) {
        const RunStep& step = record.steps[static_cast<std::size_t>(k)];
        const int p = step.process;

        output.AddItem("");
        output.AddItem(process_line(p, "º PROCESSO EM EXECUÇÃO »"));
        line = "D = (";
        for (int j = 1; j <= m; ++j) line.append(Texto_Numero(step.after_request[j])).append("   ");
        output.AddItem(line.append(")"));
        for (int j = 1; j <= m; ++j) {
            C[p][j] = Texto_Numero(step.allocated[j]);
            R[p][j] = MarcaFinalizado;
        }
        write_row(rows_c[p], C, m, p, HeaderC);
        write_row(rows_r[p], R, m, p, second_header);
        list(rows_c);
        list(rows_r);

        output.AddItem("");
        output.AddItem(process_line(p, "º SENDO FINALIZADO »"));
        output.AddItem("");
        line = " D = (";
        for (int j = 1; j <= m; ++j) line.append(" ").append(Texto_Numero(step.after_release[j]));
        output.AddItem(line.append(" )"));
        for (int j = 1; j <= m; ++j) C[p][j] = MarcaFinalizado;
        state.VetorD = step.after_release;
        write_row(rows_c[p], C, m, p, HeaderC);
        output.AddItem("");
        list(rows_c);
        list(rows_r);
        output.AddItem("");
        output.AddItem(StepSeparator);
        output.AddItem("");
    }
}

std::string start_vector_line(std::string_view name, const std::array<double, 7>& values, int m) {
    std::string line = std::string(name).append(" = ( ");
    for (int j = 1; j <= m; ++j) line.append(Texto_Numero(values[j])).append("  ");
    return line.append(")");
}

std::string start_vector_line(std::string_view name, const Vetor& values, int m) {
    std::array<double, 7> numbers{};
    for (int j = 1; j <= m; ++j) numbers[j] = values[j];
    return start_vector_line(name, numbers, m);
}

void list_matrix(const Matriz& matrix, int m, int n, std::string_view header, SaidaCalculo& output) {
    std::string line;
    output.AddItem("");
    for (int i = 1; i <= n; ++i) output.AddItem(write_row(line, matrix, m, i, header));
}

void write_banner(std::string_view words, SaidaCalculo& output) {
    // The words centred in 32 columns, the odd blank after them.
    constexpr std::size_t width = 32;
    const std::size_t left = words.size() < width ? (width - words.size()) / 2 : 0;
    const std::size_t right = words.size() < width ? width - words.size() - left : 0;
    constexpr std::string_view border = "##############################";
    output.AddItem(border);
    output.AddItem(std::string("#").append(left, ' ').append(words).append(right, ' ').append("#"));
    output.AddItem(border);
}

Desfecho Calcula_DeadLock(EstadoCalculo& state, SaidaCalculo& output) {
    const std::optional<RunRecord> record = run_record(state);
    if (!record) return {Desfecho::ForaDoLimite, {}};

    output.Clear();
    output.AddItem("« RECURSO DISPONIVEL »");
    output.AddItem(start_vector_line("D", state.VetorD, state.QtdeRecursos));
    write_steps(*record, state, output, HeaderR);
    output.AddItem("");
    if (record->interrupted) {
        write_banner("PROCESSO INTERROMPIDO", output);
        output.MostraDeadLock();
    } else {
        output.AddItem("PROCESSO FINALIZADOS COM SUCESSO #");
    }

    Desfecho outcome{record->interrupted ? Desfecho::Interrompido : Desfecho::Finalizado, {}};
    outcome.order.reserve(static_cast<std::size_t>(record->count));
    for (int k = 0; k < record->count; ++k)
        outcome.order.push_back(record->steps[static_cast<std::size_t>(k)].process);
    return outcome;
}

void Listar_Calculo(const EstadoCalculo& state, SaidaCalculo& output, int MATRIZ) {
    list_matrix(MATRIZ == MATRIZ_C ? state.MatrizC : state.MatrizR, state.QtdeRecursos, state.QtdeProcessos,
                MATRIZ == MATRIZ_C ? HeaderC : HeaderR, output);
}

}  // namespace calculo

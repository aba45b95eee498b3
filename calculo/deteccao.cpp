#include "deteccao.h"

#include <array>
#include <optional>
#include <string_view>

#include "conversoes.h"

namespace calculo {

namespace {

constexpr int MATRIZ_C = 1;
constexpr int MATRIZ_R = 2;

// One process that ran and finished, in numbers.
struct Step {
    int process;                      // from 1
    std::array<double, 7> allocated;  // C + R of the process while it runs
    Vetor after_request;              // D once it has received what it asked for
    Vetor after_release;              // D once it has given everything back
};

// What the run did: everything the transcript and the state afterwards are
// written from.
struct Record {
    std::array<Step, 5> steps;  // in the order the processes ran
    int count = 0;
    bool interrupted = false;  // D started negative, or no process could go on
};

// The algorithm on numbers. Each cell is read once at most, and every
// 16-bit check is made here, before any text is written: empty when an
// entry of D would leave the range.
std::optional<Record> run_on_numbers(const EstadoCalculo& state) {
    const int m = state.QtdeRecursos;
    const int n = state.QtdeProcessos;
    Vetor D = state.VetorD;
    Record record;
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
        Step& step = record.steps[static_cast<std::size_t>(record.count++)];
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
// the state is rewritten as the steps go, as the listings show it.
void write_run(const Record& record, EstadoCalculo& state, SaidaCalculo& output) {
    const int m = state.QtdeRecursos;
    const int n = state.QtdeProcessos;
    auto& C = state.MatrizC;
    auto& R = state.MatrizR;
    std::string line;

    output.Clear();
    output.AddItem("« RECURSO DISPONIVEL »");
    line = "D = ( ";
    for (int j = 1; j <= m; ++j) line.append(Texto_Numero(state.VetorD[j])).append("  ");
    output.AddItem(line.append(")"));

    // The rows of both matrices as the next listing shows them: a step
    // rewrites only its process's rows.
    std::array<std::string, 6> rows_c;
    std::array<std::string, 6> rows_r;
    if (record.count > 0)
        for (int i = 1; i <= n; ++i) {
            write_row(rows_c[i], state, MATRIZ_C, i);
            write_row(rows_r[i], state, MATRIZ_R, i);
        }
    const auto list = [&](const std::array<std::string, 6>& rows) {
        output.AddItem("");
        for (int i = 1; i <= n; ++i) output.AddItem(rows[i]);
    };
    const auto process_line = [&line](int p, std::string_view event) -> const std::string& {
        return line.assign("« ").append(Texto_Numero(p)).append(event);
    };

    for (int k = 0; k < record.count; ++k) {
        const Step& step = record.steps[static_cast<std::size_t>(k)];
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
        write_row(rows_c[p], state, MATRIZ_C, p);
        write_row(rows_r[p], state, MATRIZ_R, p);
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
        write_row(rows_c[p], state, MATRIZ_C, p);
        output.AddItem("");
        list(rows_c);
        list(rows_r);
        output.AddItem("");
        output.AddItem(StepSeparator);
        output.AddItem("");
    }

    output.AddItem("");
    if (record.interrupted) {
        constexpr const char* border = "##############################";
        output.AddItem(border);
        output.AddItem("#     PROCESSO INTERROMPIDO      #");
        output.AddItem(border);
        output.MostraDeadLock();
    } else {
        output.AddItem("PROCESSO FINALIZADOS COM SUCESSO #");
    }
}

}  // namespace

Desfecho Calcula_DeadLock(EstadoCalculo& state, SaidaCalculo& output) {
    const std::optional<Record> record = run_on_numbers(state);
    if (!record) return {Desfecho::ForaDoLimite, {}};
    write_run(*record, state, output);

    Desfecho outcome{record->interrupted ? Desfecho::Interrompido : Desfecho::Finalizado, {}};
    outcome.order.reserve(static_cast<std::size_t>(record->count));
    for (int k = 0; k < record->count; ++k)
        outcome.order.push_back(record->steps[static_cast<std::size_t>(k)].process);
    return outcome;
}

void Listar_Calculo(const EstadoCalculo& state, SaidaCalculo& output, int MATRIZ) {
    std::string line;
    output.AddItem("");
    for (int i = 1; i <= state.QtdeProcessos; ++i) output.AddItem(write_row(line, state, MATRIZ, i));
}

}  // namespace calculo

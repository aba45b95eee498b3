#pragma once
// The deadlock-detection run and its transcript.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "estado_calculo.h"
#include "execucao.h"

namespace calculo {

// The calculation's only way out: the transcript and the deadlock warning.
class SaidaCalculo {
public:
    virtual ~SaidaCalculo() = default;
    virtual void Clear() = 0;                       // removes every line
    virtual void AddItem(std::string_view line) = 0;  // appends one line (UTF-8)
    virtual void MostraDeadLock() = 0;              // shows the warning
};

// An output that keeps the lines and whether the warning was shown.
class Transcricao : public SaidaCalculo {
public:
    std::vector<std::string> lines;
    bool deadlock = false;

    void Clear() override { lines.clear(); }
    void AddItem(std::string_view line) override { lines.emplace_back(line); }
    void MostraDeadLock() override { deadlock = true; }
};

// The same, with the lines kept one after another in one text: a run then
// allocates nothing per line, which a batch of thousands of runs feels.
class TranscriptText : public SaidaCalculo {
public:
    bool deadlock = false;

    void Clear() override {
        text_.clear();
        ends_.clear();
    }
    void AddItem(std::string_view line) override {
        text_.append(line);
        ends_.push_back(text_.size());
    }
    void MostraDeadLock() override { deadlock = true; }

    void reserve(std::size_t lines, std::size_t bytes) {
        ends_.reserve(lines);
        text_.reserve(bytes);
    }
    std::size_t size() const { return ends_.size(); }
    std::string_view operator[](std::size_t k) const {
        const std::size_t start = k == 0 ? 0 : ends_[k - 1];
        return std::string_view(text_).substr(start, ends_[k] - start);
    }
    std::vector<std::string_view> lines() const {
        std::vector<std::string_view> list;
        for (std::size_t k = 0; k < size(); ++k) list.push_back((*this)[k]);
        return list;
    }

private:
    std::string text_;
    std::vector<std::size_t> ends_;  // where each line ends in the text
};

// The line that closes each step of the transcript, before its empty line.
inline constexpr std::string_view StepSeparator = "****************************************";

// One half of the turn of a process that ran, as the run did it and wrote it.
struct HalfStep {
    int process = 0;               // from 1
    bool finishing = false;        // false: it has received its requests; true: it has given everything back
    Vetor d_before{};              // D before this half
    Vetor d_after{};               // D after it
    std::array<double, 7> held{};  // what the process holds after it: C + R while it runs, nothing once finished
    std::size_t first_line = 0;    // the transcript's line (from 0) that names the process
};

// How a run ended.
struct Desfecho {
    enum Ending {
        Finalizado,    // every process ran and finished
        Interrompido,  // no process could go on, or D started negative
        ForaDoLimite,  // an entry of D would leave -32768..32767: nothing was done
    };
    Ending ending;
    std::vector<int> order;            // processes in the order they ran, from 1
    std::vector<HalfStep> half_steps;  // two for each process that ran, in order
    std::size_t ending_line = 0;       // the transcript's line where the ending begins
};

// The most lines a run of n processes writes: the one in which every process
// finishes (two opening lines, each process's steps, an empty line and the ending).
constexpr std::size_t longest_transcript(int n) { return static_cast<std::size_t>(4 + n * (15 + 4 * n)); }

// What a run did: everything its transcript and the state afterwards are
// written from.
struct RunRecord {
    std::vector<HalfStep> half_steps;  // two for each process, in the order they ran
    bool interrupted = false;          // D started negative, or no process could go on

    std::vector<int> order() const;  // the processes in the order they ran
};

// The detection algorithm on the state's numbers, nothing written, by the
// turn rule that other orders are tried with (execucao.h). Each cell is read
// once, and every 16-bit check is made here: empty when an entry of D would
// leave the range.
std::optional<RunRecord> run_record(const EstadoCalculo& state);
// The same on the numbers already read from a state's cells.
std::optional<RunRecord> run_record(const RunNumbers& numbers);

// Appends the steps of a record of a run that began on the matrices given
// (m resource types, n processes), both half-steps of each with its vector
// and listings, the second matrix (MatrizR, or the needs) under the header
// given; each listing shows the rows as the steps so far rewrote them. The
// steps begin at the transcript's line `first_line` (0 when the caller
// counts no lines): each half-step learns the line that names its process,
// and the line after the steps is returned.
std::size_t write_steps(RunRecord& record, int m, int n, const Matriz& C, const Matriz& R, SaidaCalculo& output,
                        std::string_view second_header, std::size_t first_line);

// The vector line that opens a run, "D = ( " + each value 1..m and two
// blanks + ")", for a vector of any name.
std::string start_vector_line(std::string_view name, const std::array<double, 7>& values, int m);
std::string start_vector_line(std::string_view name, const Vetor& values, int m);

// Appends an empty line and one line per process 1..n of the matrix, the
// first opening with the header, cells exactly as they stand.
void list_matrix(const Matriz& matrix, int m, int n, std::string_view header, SaidaCalculo& output);

// Appends the words framed by the hash lines of an interrupted run.
void write_banner(std::string_view words, SaidaCalculo& output);

// Runs the detection algorithm on the state, rewriting D and both matrices,
// and writes every step to the output: Clear, the lines, then MostraDeadLock
// when the run stops short; the outcome holds the record of what it did. A
// run that would leave the 16-bit range changes neither the state nor the output.
[[nodiscard]] Desfecho Calcula_DeadLock(EstadoCalculo& state, SaidaCalculo& output);

// Appends an empty line and one line per process of MatrizC (MATRIZ = 1) or
// of MatrizR (any other value), cells exactly as they stand.
void Listar_Calculo(const EstadoCalculo& state, SaidaCalculo& output, int MATRIZ);

}  // namespace calculo

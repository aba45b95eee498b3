#pragma once
// The deadlock-detection run and its transcript.

#include <string>
#include <utility>
#include <vector>

#include "estado_calculo.h"

namespace calculo {

// The calculation's only way out: the transcript and the deadlock warning.
class SaidaCalculo {
public:
    virtual ~SaidaCalculo() = default;
    virtual void Clear() = 0;                       // removes every line
    virtual void AddItem(std::string line) = 0;     // appends one line (UTF-8)
    virtual void MostraDeadLock() = 0;              // shows the warning
};

// An output that keeps the lines and whether the warning was shown.
class Transcricao : public SaidaCalculo {
public:
    std::vector<std::string> lines;
    bool deadlock = false;

    void Clear() override { lines.clear(); }
    void AddItem(std::string line) override { lines.push_back(std::move(line)); }
    void MostraDeadLock() override { deadlock = true; }
};

// The line that closes each step of the transcript, before its empty line.
inline constexpr std::string_view StepSeparator = "****************************************";

// How a run ended.
struct Desfecho {
    enum Ending {
        Finalizado,    // every process ran and finished
        Interrompido,  // no process could go on, or D started negative
        ForaDoLimite,  // an entry of D would leave -32768..32767: nothing was done
    };
    Ending ending;
    std::vector<int> order;  // processes in the order they ran, from 1
};

// Runs the detection algorithm on the state, rewriting D and both matrices,
// and writes every step to the output: Clear, the lines, then MostraDeadLock
// when the run stops short. A run that would leave the 16-bit range changes
// neither the state nor the output.
[[nodiscard]] Desfecho Calcula_DeadLock(EstadoCalculo& state, SaidaCalculo& output);

// Appends an empty line and one line per process of MatrizC (MATRIZ = 1) or
// of MatrizR (any other value), cells exactly as they stand.
void Listar_Calculo(const EstadoCalculo& state, SaidaCalculo& output, int MATRIZ);

}  // namespace calculo

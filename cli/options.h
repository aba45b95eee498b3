#pragma once
// The command line.

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace cli {

struct Options {
    enum Mode { Run, Help, Version, Batch, Generate, Export };
    Mode mode = Run;
    bool json = false;         // --json
    bool dot = false;          // --dot
    bool svg = false;          // --svg
    std::optional<std::uint64_t> step;  // --passo: the step of the graph; the last when absent
    std::string file_name = "-"; // the input; "-" is standard input

    // --conferir and --bloqueados: a student's answer to check
    std::optional<std::vector<int>> check_action;
    std::optional<std::vector<int>> blocked;
    bool hint_only = false;  // --dica

    // --gerar
    std::uint64_t amount = 0;
    std::optional<std::uint64_t> random_start;
    std::optional<int> resources;
    std::optional<int> processes;
    bool negative = false;
    bool banker = false;  // --banqueiro: avoidance exercises
    // --tipo: how the runs end. A process left alone always gets what it asks
    // for (--gerar asks for no more than a process could ever get), so a run
    // that stops leaves two or more blocked.
    enum Ending {
        Finishes,  // termina: every process runs, at least two
        Partial,   // parcial: at least two run, the others stay blocked
        Deadlock,  // deadlock: one runs, the others stay blocked
        Mixed,     // misto: each exercise one of those
    };
    Ending ending = Mixed;

    // --moodle, --gift, --latex
    enum Format { Moodle, Gift, Latex };
    Format format = Moodle;
    std::optional<std::string> category;  // --categoria
    bool answer_key = false;              // --gabarito
};

// The fewest processes with which a run can end as the kind says.
int least_processes(Options::Ending kind);

// A command line that cannot be run: the message, and whether --json asked
// for it as JSON.
struct UsageError {
    std::string message;
    bool json = false;
};

std::variant<Options, UsageError> parse_options(int argc, const char* const* argv);

}  // namespace cli

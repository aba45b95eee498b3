#pragma once
// The command line.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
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
    bool echo = false;         // --cenario: each --lote answer carries its scenario
    std::vector<std::string> file_names{"-"};  // the inputs, one but for --lote and the exports; "-" is standard input

    // --conferir and --bloqueados: a student's answer to check
    std::optional<std::vector<int>> answer_order;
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
    // for (--gerar asks for no more than a process could ever get, and
    // claims no more than exists), so a run that stops leaves two or more
    // blocked.
    enum Ending {
        Finishes,  // termina: every process runs, at least two
        Partial,   // parcial: at least two run, the others stay blocked
        Deadlock,  // deadlock: one runs, the others stay blocked
        // With --banqueiro: the state, or the end of its request.
        Safe,     // seguro: every process runs, at least two
        Unsafe,   // inseguro: some run, then two or more cannot
        Granted,  // atendido: the state stays safe with the request granted
        Waits,    // espera: the request passes what is available
        Refused,  // recusado: granted, it would leave the state unsafe, some process still able to run
        Mixed,    // misto: each exercise one of those of its generator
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

struct CommandLine;  // what the options read so far set (options.cpp)
class OptionValue;   // the value given to an option, read as the option reads it (options.cpp)

// One option of the command line: the parser reads it, --help shows it and
// the check for an option given twice names it.
struct OptionSpec {
    std::string_view name;   // "--gerar"
    std::string_view alias;  // "-h"; empty when none
    std::string_view value;  // its value as --help names it ("N"); empty when it takes none
    std::string_view help;   // its lines in --help
    void (*set)(CommandLine& line, const OptionValue& value);
};

// Every option, in the order --help shows them.
std::span<const OptionSpec> option_table();

// The table as --help shows it: a line an option, its help from the 19th column.
std::string options_help();

// The command line's forms, each option with its value as the table names
// it: as --help's "Uso:" lines, and as the manual page's synopsis (roff).
std::string usage_lines();
std::string man_synopsis();

// A usage error's message as every one ends: "... (veja --help)".
std::string usage_message(std::string_view what);

// What is wrong with an option's number outside least..most.
std::string out_of_range(std::string_view option, std::uint64_t least, std::uint64_t most, std::string_view given);

}  // namespace cli

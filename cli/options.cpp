/*
 * Turns the command line into an Options value or a usage message, and writes the option help, the
 * usage lines and the manual's synopsis, with one table of options behind them. A row of Table
 * holds an option's names, its value's placeholder, its help and the action that stores it.
 * parse_options works in two phases: it applies the action of each argument to a CommandLine, then
 * checks the combination, because options may come in any order. A bad argument or combination is
 * thrown as Usage through wrong() and leaves parse_options as a UsageError. The forms of the
 * synopsis are a separate list, so a new option has to be added to both to show there.
 */
#include "options.h"

#include <algorithm>
#include <charconv>
#include <string_view>
#include <utility>
#include <vector>

#include "calculo/short_text.h"
#include "cenario/file.h"
#include "escape.h"
#include "calculo/notacao.h"

namespace cli {

namespace {

// A number in decimal digits only, within [least, most].
std::optional<std::uint64_t> whole(std::string_view text, std::uint64_t least, std::uint64_t most) {
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character that is no digit, so the end has to be compared too:
    // "12a" parses as 12 but stops before the "a" and is refused. A sign or a leading blank fails
    // outright, and 18446744073709551616, one past the largest 64-bit value, comes back as an
    // error instead of wrapping.
    if (text.empty() || error != std::errc{} || end != text.data() + text.size() || value < least || value > most)
        return std::nullopt;
    return value;
}

// What the command line holds, quoted in a message: a long argument cut.
std::string quoted(std::string_view text) { return cenario::in_quotes(calculo::shortened(text, calculo::QuotedLength)); }

// Thrown from anywhere below parse_options, even from inside a row's action, and caught there; it
// carries the finished message.
struct Usage {
    std::string message;
};

// Does not return, so callers may go on to use what they have just checked, as OptionValue::number
// dereferences its result right after.
[[noreturn]] void wrong(std::string_view message) { throw Usage{usage_message(message)}; }

// The words of --tipo, for the detection's exercises and for the banker's.
std::optional<Options::Ending> ending_named(std::string_view word, bool banker) {
    // The one word both kinds share, so it is matched before they part; parse_options relies on
    // this when it looks a word up under the other kind.
    if (word == "misto") return Options::Mixed;
    if (banker) {
        if (word == "seguro") return Options::Safe;
        if (word == "inseguro") return Options::Unsafe;
        if (word == "atendido") return Options::Granted;
        if (word == "espera") return Options::Waits;
        if (word == "recusado") return Options::Refused;
        return std::nullopt;
    }
    if (word == "termina") return Options::Finishes;
    if (word == "parcial") return Options::Partial;
    if (word == "deadlock") return Options::Deadlock;
    return std::nullopt;
}

// Why --processos is too few for the kind.
std::string too_few_processes(const Options& options) {
    // The counts written in these sentences repeat those of least_processes; change the two
    // together.
    switch (options.ending) {
    case Options::Partial: return "--tipo parcial pede ao menos 4 processos: dois que executam e dois que ficam bloqueados";
    case Options::Deadlock: return "--tipo deadlock pede ao menos 3 processos: um que executa e dois que ficam bloqueados";
    case Options::Unsafe: return "--tipo inseguro pede ao menos 3 processos: um que executa e dois que não podem terminar";
    case Options::Refused:
        return "--tipo recusado pede ao menos 3 processos: com o pedido atendido, um que executa e dois que não "
               "poderiam terminar";
    case Options::Safe:
    case Options::Granted:
    case Options::Waits: break;
    case Options::Finishes:
    case Options::Mixed:
        // Mixed exists for both kinds, so the banker flag picks the sentence: without it the
        // reason is processes that run, with it the one below the switch.
        if (!options.banker) return "--gerar pede ao menos 2 processos, que executam antes do fim (ou --negativo)";
        break;
    }
    return "--gerar --banqueiro pede ao menos 2 processos: com um só, todo estado é seguro";
}

}  // namespace

// The fewest processes a generated exercise of this kind can have. The switch has no default, so
// that a compiler that warns about unhandled enumerators can point out a new Ending here.
int least_processes(Options::Ending kind) {
    switch (kind) {
    case Options::Partial: return 4;
    case Options::Deadlock:
    case Options::Unsafe:
    case Options::Refused: return 3;
    case Options::Finishes:
    case Options::Safe:
    case Options::Granted:
    case Options::Waits:
    case Options::Mixed: break;
    }
    return 2;
}

// Puts the pointer to --help after a message; wrong() passes its messages through here, so they
// are written without it.
std::string usage_message(std::string_view what) { return std::string(what).append(" (veja --help)"); }

// The sentence for a number that is malformed or outside its range. For --recursos given 9 it
// names the option, then "de 1 a 6", then the 9 as typed, with the option and the value in quotes.
std::string out_of_range(std::string_view option, std::uint64_t least, std::uint64_t most, std::string_view given) {
    return "a opção " + quoted(option) + " deve ser seguida de um número inteiro de " +
           std::to_string(least) + " a " + std::to_string(most) + ", não de " + quoted(given);
}

// What the actions of Table write to while the arguments are read. Only options leaves
// parse_options; the other fields serve the checks and the choice of mode, and are dropped with
// this object.
struct CommandLine {
    Options options;
    bool generate = false, lote = false, help = false, version = false;
    std::optional<std::string> kind;  // --tipo's word, read once --banqueiro is known
    int formats = 0;  // how many of --moodle, --gift, --latex
};

// An option's value with the option's name beside it, so that a failed conversion can say which
// option it belongs to. Both are views into the arguments, so an action that keeps the text has to
// copy it, as --tipo's does.
class OptionValue {
public:
    OptionValue(std::string_view option, std::string_view text) : option_(option), text_(text) {}

    std::string_view text() const { return text_; }

    // Both bounds are inclusive. Callers that narrow the result to int pass bounds that fit one,
    // such as 1 to 6.
    std::uint64_t number(std::uint64_t least, std::uint64_t most) const {
        const auto parsed = whole(text_, least, most);
        if (!parsed) wrong(out_of_range(option_, least, most, text_));
        return *parsed;
    }

    std::vector<int> processes() const {
        auto read = calculo::read_processes(text_);
        // The reader returns either an error or the list. The error is thrown here, so the
        // std::get below always finds the list.
        if (const auto* error = std::get_if<calculo::NotationError>(&read))
            wrong("a opção " + quoted(option_) + ": " + error->message);
        return std::get<std::vector<int>>(std::move(read));
    }

private:
    std::string_view option_;
    std::string_view text_;
};

namespace {

// The order of the rows is the order of --help. An empty placeholder means that the option takes
// no value, and parse_options decides by it whether to consume the next argument. A newline inside
// a help text starts a new line, which options_help indents. An action only sees its own option,
// so rules between options belong after the loop in parse_options.
constexpr OptionSpec Table[] = {
    {"--json", "", "", "escreve um objeto JSON numa linha em vez da transcrição (veja abaixo)",
     [](CommandLine& c, const OptionValue&) { c.options.json = true; }},
    {"--dot", "", "", "escreve o grafo de alocação de recursos na linguagem do Graphviz",
     [](CommandLine& c, const OptionValue&) { c.options.dot = true; }},
    {"--svg", "", "", "escreve o mesmo grafo como uma figura SVG, desenhada pelo próprio programa",
     [](CommandLine& c, const OptionValue&) { c.options.svg = true; }},
    {"--passo", "", "K", "o grafo no passo K em vez do último (veja abaixo)",
     [](CommandLine& c, const OptionValue& v) { c.options.step = v.number(0, UINT64_MAX); }},
    {"--conferir", "", "ORDEM",
     "confere a resposta de um aluno em vez de escrever a transcrição:\n"
     "os processos na ordem em que executaram, pelo número ou pelo\n"
     "nome, separados por espaços, vírgulas ou ambos (\"2 1 3\",\n"
     "\"2, 1, 3\", \"P2 P1 P3\", \"p2,p1,p3\"; \"nenhum\" ou \"\" para nenhum)",
     [](CommandLine& c, const OptionValue& v) { c.options.answer_order = v.processes(); }},
    {"--bloqueados", "", "PROCESSOS",
     "com --conferir: os processos que a resposta diz que ficam\n"
     "bloqueados, conferidos também, escritos como a ORDEM",
     [](CommandLine& c, const OptionValue& v) { c.options.blocked = v.processes(); }},
    {"--dica", "", "",
     "com --conferir: só o primeiro passo errado e por quê, sem a\n"
     "resposta esperada",
     [](CommandLine& c, const OptionValue&) { c.options.hint_only = true; }},
    {"--lote", "", "", "lê cenários (veja abaixo) e escreve o objeto de --json de cada um, um por linha",
     [](CommandLine& c, const OptionValue&) { c.lote = true; }},
    {"--cenario", "", "", "com --lote: cada objeto traz também o seu cenário, em \"cenario\"",
     [](CommandLine& c, const OptionValue&) { c.options.echo = true; }},
    {"--gerar", "", "N", "escreve N cenários aleatórios em JSON Lines, com valores pequenos",
     [](CommandLine& c, const OptionValue& v) {
         c.generate = true;
         // Zero is accepted, and any count up to the largest 64-bit value; the check is on the
         // form of the number alone.
         c.options.amount = v.number(0, UINT64_MAX);
     }},
    {"--semente", "", "S", "onde começa o sorteio de --gerar (0..18446744073709551615)",
     [](CommandLine& c, const OptionValue& v) { c.options.random_start = v.number(0, UINT64_MAX); }},
    {"--recursos", "", "M", "cada cenário gerado tem M tipos de recurso (1..6)",
     [](CommandLine& c, const OptionValue& v) { c.options.resources = static_cast<int>(v.number(1, 6)); }},
    {"--processos", "", "P", "cada cenário gerado tem P processos (1..5)",
     [](CommandLine& c, const OptionValue& v) { c.options.processes = static_cast<int>(v.number(1, 5)); }},
    {"--negativo", "", "", "cada cenário gerado começa com D negativo",
     [](CommandLine& c, const OptionValue&) { c.options.negative = true; }},
    {"--banqueiro", "", "",
     "cada cenário gerado é do banqueiro, com maximo e um pedido\n"
     "(veja --tipo)",
     [](CommandLine& c, const OptionValue&) { c.options.banker = true; }},
    {"--tipo", "", "T",
     "como termina a execução de cada cenário gerado: termina (todos os\n"
     "processos executam), parcial (dois ou mais executam, os demais\n"
     "ficam bloqueados), deadlock (um executa, os demais ficam\n"
     "bloqueados) ou misto (cada cenário um desses; o padrão); com\n"
     "--banqueiro: seguro (todos executam), inseguro (algum executa e\n"
     "dois ou mais não podem terminar), atendido, espera ou recusado\n"
     "(como termina o pedido) ou misto (cada cenário um desses; o padrão)",
     [](CommandLine& c, const OptionValue& v) { c.kind = std::string(v.text()); }},
    {"--moodle", "", "", "escreve um questionário Moodle XML com os cenários da entrada (veja abaixo)",
     [](CommandLine& c, const OptionValue&) {
         // The format holds only the last one given, so the count is what lets parse_options
         // refuse two of them together.
         ++c.formats;
         c.options.format = Options::Moodle;
     }},
    {"--gift", "", "", "as mesmas questões em GIFT, quatro por cenário", [](CommandLine& c, const OptionValue&) {
         ++c.formats;
         c.options.format = Options::Gift;
     }},
    {"--latex", "", "",
     "uma folha de exercícios em LaTeX para o pdflatex (article,\n"
     "babel em português, lmodern)",
     [](CommandLine& c, const OptionValue&) {
         ++c.formats;
         c.options.format = Options::Latex;
     }},
    {"--gabarito", "", "", "com --latex: o gabarito no fim, em uma página própria",
     [](CommandLine& c, const OptionValue&) { c.options.answer_key = true; }},
    {"--categoria", "", "NOME",
     "a categoria das questões e o título da folha (no Moodle, uma\n"
     "/ abre uma subcategoria); sem ela, o nome do arquivo de\n"
     "entrada sem a extensão, ou \"Detecção de deadlock\"",
     [](CommandLine& c, const OptionValue& v) {
         c.options.category = v.text();
         // Checked while the argument is read, so "--categoria=" fails here for its empty name
         // before any rule on combinations is looked at.
         if (c.options.category->empty() || !is_plain_text(*c.options.category))
             wrong("--categoria: o nome deve ser um texto UTF-8 não vazio, sem caracteres de controle");
     }},
    {"--help", "-h", "", "mostra esta ajuda", [](CommandLine& c, const OptionValue&) { c.help = true; }},
    {"--version", "-v", "", "mostra a versão", [](CommandLine& c, const OptionValue&) { c.version = true; }},
};

// Finds a row by either of its names, or null. The pointer is into Table, so one option has one
// address whichever name was typed; parse_options uses this to find repeats. Rows without an alias
// skip the second comparison, as an empty name would match them.
const OptionSpec* find_option(std::string_view name) {
    for (const OptionSpec& entry : Table)
        if (entry.name == name || (!entry.alias.empty() && entry.alias == name)) return &entry;
    return nullptr;
}

}  // namespace

// The span stays valid for the whole run, since Table has static storage.
std::span<const OptionSpec> option_table() { return Table; }

// One entry per row of Table: the label, then the help from a fixed column on.
std::string options_help() {
    constexpr std::size_t Column = 18;  // where every help line starts
    std::string text;
    for (const OptionSpec& entry : Table) {
        std::string label = "  ";
        if (!entry.alias.empty()) label.append(entry.alias).append(", ");
        label.append(entry.name);
        if (!entry.value.empty()) label.append(" ").append(entry.value);
        text += label;
        // A label shorter than the column is padded: "  --json" has 8 characters and gets 10
        // blanks. One of 18 or more, as "  --bloqueados PROCESSOS" with 24, stands on its own line
        // and the help starts on the next. The strict comparison keeps at least one blank between
        // the two.
        if (label.size() < Column) text.append(Column - label.size(), ' ');
        else text.append("\n").append(Column, ' ');
        // The lines after the first of a longer help text are moved to the same column.
        for (const char c : entry.help) {
            text += c;
            if (c == '\n') text.append(Column, ' ');
        }
        text += '\n';
    }
    return text;
}

namespace {

// Each form of the command line, its options named without their values.
constexpr std::string_view Forms[] = {
    "[--json | --dot | --svg] [--passo] [--] [ARQUIVO|-]",
    "--conferir [--bloqueados] [--dica | --json] [--] [ARQUIVO|-]",
    "--lote [--cenario] [--] [ARQUIVO|-]...",
    "--gerar [--semente] [--recursos] [--processos] [--negativo | [--banqueiro] [--tipo]]",
    "--moodle | --gift | --latex [--gabarito] [--categoria] [--] [ARQUIVO|-]...",
    "-h | --help | -v | --version",
};

// The words of a form: an option ("--passo"), "--", a placeholder
// ("ARQUIVO"), standard input ("-"), punctuation ("[", " | ", "]..."), or
// the blank between an option and its value, which a line never breaks at.
enum class Word { Option, Value, Punctuation, Joint };

// Calls `put` with each word of the form, an option's value after it.
template <class Put>
void words_of(std::string_view form, Put put) {
    // Cuts the form into runs without dropping a character, so the words put end to end give the
    // form back with the values added. "[--passo]" yields "[", "--passo", the joint, "K" and "]".
    std::size_t at = 0;
    while (at < form.size()) {
        const char c = form[at];
        // A word takes at least the character it starts with, which is what guarantees that the
        // loop advances.
        std::size_t end = at + 1;
        // A hyphen or a capital starts a word; whatever else comes is punctuation up to the next
        // of these. A form can therefore hold no plain lowercase text that should be set as a
        // word.
        if (c == '-' || (c >= 'A' && c <= 'Z')) {
            while (end < form.size() && (form[end] == '-' || (form[end] >= 'a' && form[end] <= 'z') ||
                                         (form[end] >= 'A' && form[end] <= 'Z')))
                ++end;
            const std::string_view word = form.substr(at, end - at);
            if (c != '-') {
                put(Word::Value, word);
            } else {
                put(Word::Option, word);
                // The placeholder comes from Table, so the synopsis shows the same one as the
                // option help. A bare "-" or "--" also arrives here as an option; neither has a
                // row, so nothing follows it.
                if (const OptionSpec* entry = find_option(word); entry && !entry->value.empty()) {
                    put(Word::Joint, " ");
                    put(Word::Value, entry->value);
                }
            }
        } else {
            while (end < form.size() && form[end] != '-' && !(form[end] >= 'A' && form[end] <= 'Z')) ++end;
            put(Word::Punctuation, form.substr(at, end - at));
        }
        at = end;
    }
}

// Text for roff: its hyphens as minus signs, as options are typed.
std::string roff_text(std::string_view text) {
    std::string out;
    for (const char c : text) {
        // "--json" becomes "\-\-json".
        if (c == '-') out += '\\';
        out += c;
    }
    return out;
}

}  // namespace

// The forms as plain text for a terminal. The kind of each word is ignored, since a joint already
// arrives as a blank.
std::string usage_lines() {
    std::string text;
    for (const std::string_view form : Forms) {
        // "Uso: " and the five blanks are equally wide, which lines up the program's name in all
        // the forms.
        text.append(text.empty() ? "Uso: " : "     ").append("deadlock-cli ");
        words_of(form, [&](Word, std::string_view word) { text.append(word); });
        text += '\n';
    }
    return text;
}

// The same forms as usage_lines, marked up for the manual page: options in bold, placeholders in
// italics. The program man_synopsis copies the result in under the page's heading.
std::string man_synopsis() {
    std::string roff;
    for (const std::string_view form : Forms) {
        // Without a break between them, roff would fill the forms into one paragraph.
        if (!roff.empty()) roff += ".br\n";
        // A roff request has to start its line, so the name takes a line of its own; filling joins
        // it to the form below with a blank.
        roff += ".B deadlock\\-cli\n";
        words_of(form, [&](Word kind, std::string_view word) {
            switch (kind) {
            case Word::Option: roff.append("\\fB").append(roff_text(word)).append("\\fR"); break;
            // Placeholders go in unescaped, as those in Table are capitals alone, with no hyphen
            // or backslash.
            case Word::Value: roff.append("\\fI").append(word).append("\\fR"); break;
            case Word::Punctuation: roff.append(word); break;
            // An escaped blank is one roff neither breaks at nor stretches, so "--passo K" stays
            // on one line.
            case Word::Joint: roff.append("\\ "); break;
            }
        });
        roff += '\n';
    }
    return roff;
}

// Gives the options with their mode set, or the message and whether to report it as JSON. It
// expects argv to hold at least the program's name, which it skips.
std::variant<Options, UsageError> parse_options(int argc, const char* const* argv) {
    std::vector<std::string_view> args(argv + 1, argv + argc);
    // Looked for ahead of the parse, because an error may stop the loop before it reaches --json:
    // with an unknown option first and --json second, the error still carries the flag. After "--"
    // the word would be a file name, so the search ends there.
    bool json = false;
    for (const auto arg : args) {
        if (arg == "--") break;
        if (arg == "--json") json = true;
    }

    try {
        CommandLine line;
        Options& options = line.options;
        std::vector<std::string> file_names;
        bool only_files = false;
        // Holds rows and not the names typed, so -h followed by --help counts as a repeat.
        std::vector<const OptionSpec*> given;  // each option once
        for (std::size_t a = 0; a < args.size(); ++a) {
            std::string_view arg = args[a];
            // A lone "-" and an empty argument count as file names. The test for empty has to come
            // before front(), which needs a character.
            if (only_files || arg == "-" || arg.empty() || arg.front() != '-') {
                file_names.emplace_back(arg);
                continue;
            }
            if (arg == "--") {
                only_files = true;
                continue;
            }
            // "--name=value" or "--name value" for the options that take one.
            std::string_view name = arg;
            std::optional<std::string_view> value;
            // Splits at the first equals sign, so "--categoria=a=b" has the value "a=b". Short
            // options are not split: "-h=x" is looked up whole and is unknown.
            if (const auto equals = arg.find('='); equals != std::string_view::npos && arg.starts_with("--")) {
                name = arg.substr(0, equals);
                value = arg.substr(equals + 1);
            }
            const OptionSpec* entry = find_option(name);
            if (value && (!entry || entry->value.empty())) wrong("a opção " + quoted(name) + " não leva valor");
            if (!entry) wrong("opção desconhecida " + quoted(name));
            if (std::find(given.begin(), given.end(), entry) != given.end())
                wrong("a opção " + quoted(entry->name) + " foi dada mais de uma vez");
            given.push_back(entry);
            // A missing value differs from an empty one: "--conferir=" goes on with an empty text,
            // while "--conferir" as the last argument is an error.
            if (!entry->value.empty() && !value) {
                if (a + 1 == args.size()) wrong("a opção " + quoted(name) + " precisa de um valor");
                // The next argument is taken whatever it looks like, even with a hyphen in front,
                // and the index moves past it so that the loop does not read it again.
                value = args[++a];
            }
            // May throw Usage when the value is malformed. Options that take no value get an empty
            // text, which their actions ignore.
            entry->set(line, OptionValue(name, value.value_or("")));
        }

        // Help, then version, win over the rules on combinations below, so they answer even beside
        // options that conflict. The loop has run to its end by now, so an unknown or malformed
        // argument is still reported first.
        if (line.help) {
            options.mode = Options::Help;
            return options;
        }
        if (line.version) {
            options.mode = Options::Version;
            return options;
        }
        // Gathered once for the check after the --gerar branch, where these options have no
        // meaning.
        const bool generator_options =
            options.random_start || options.resources || options.processes || options.negative || line.kind ||
            options.banker;
        // An empty list is still a given one, so "nenhum processo" as the blocked set needs
        // --conferir like any other.
        if (options.blocked && !options.answer_order) wrong("--bloqueados só vale com --conferir");
        if (options.hint_only && !options.answer_order) wrong("--dica só vale com --conferir");
        if (options.hint_only && options.json) wrong("--dica não vai com --json, cujo objeto tem a resposta inteira");
        // Checked before the --gerar branch, which returns on its own and does not look at
        // --conferir again.
        if (options.answer_order && (line.generate || line.lote || options.dot || options.svg || options.step || line.formats))
            wrong("--conferir não vai com --gerar, --lote, um grafo nem uma exportação");
        if (line.generate) {
            // One process holding more than exists of the one type can ask for nothing.
            if (options.negative && options.resources == 1 && options.processes == 1)
                wrong("com --negativo, --recursos 1 e --processos 1 nenhum pedido caberia");
            if (options.negative && line.kind) wrong("--tipo não vai com --negativo, em que nenhum processo executa");
            if (options.negative && options.banker)
                wrong("--negativo não vai com --banqueiro: um estado com D negativo é recusado");
            // The word could not be resolved when it was read, as --banqueiro may come after
            // --tipo and decides which words are valid.
            if (line.kind) {
                const auto ending = ending_named(*line.kind, options.banker);
                // Looking the word up under the other kind separates a misplaced word from an
                // unknown one: "seguro" without --banqueiro is told that it goes with --banqueiro,
                // while "foo" gets the list of valid words.
                if (!ending && ending_named(*line.kind, !options.banker))
                    wrong("--tipo " + *line.kind + (options.banker ? " não vai com --banqueiro" : " vai com --banqueiro"));
                if (!ending && options.banker)
                    wrong("--tipo com --banqueiro: " + quoted(*line.kind) +
                          " não é seguro, inseguro, atendido, espera, recusado nem misto");
                if (!ending) wrong("--tipo: " + quoted(*line.kind) + " não é termina, parcial, deadlock nem misto");
                // Has to be set before the number of processes is checked below, since the minimum
                // depends on it: 3 processes are enough for "deadlock" but too few for "parcial".
                options.ending = *ending;
            }
            // Some process runs in every exercise but a --negativo one, and a safe state has two.
            if (!options.negative && options.processes && *options.processes < least_processes(options.ending))
                wrong(too_few_processes(options));
            if (line.lote || options.echo || options.json || options.dot || options.svg || options.step ||
                !file_names.empty() || line.formats)
                wrong("--gerar não lê entrada nem vai com outra opção de saída");
            options.mode = Options::Generate;
            return options;
        }
        // Reached only without --gerar, whose branch above returns or throws.
        if (generator_options)
            wrong("--semente, --recursos, --processos, --negativo, --tipo e --banqueiro só valem com --gerar");
        if (options.echo && !line.lote) wrong("--cenario vai com --lote");
        if (options.dot && (options.json || line.lote)) wrong("--dot não vai com --json nem com --lote");
        if (options.svg && (options.json || line.lote)) wrong("--svg não vai com --json nem com --lote");
        if (options.dot && options.svg) wrong("--dot e --svg não vão juntas: um grafo de cada vez");
        if (options.step && !options.dot && !options.svg) wrong("--passo só vale com --dot ou --svg");
        if (line.formats > 1) wrong("escolha um só entre --moodle, --gift e --latex");
        if (line.formats && (options.json || options.dot || options.svg || line.lote))
            wrong("--moodle, --gift e --latex não vão com --json, --dot, --svg nem --lote");
        if (options.category && !line.formats) wrong("--categoria vai com --moodle, --gift ou --latex");
        // The format says something only once one of the three options was counted, so the count
        // is tested first.
        if (options.answer_key && (!line.formats || options.format != Options::Latex)) wrong("--gabarito vai com --latex");
        // The checks above have ruled out an export together with --lote, so the order of these
        // tests decides nothing.
        options.mode = line.formats ? Options::Export : line.lote ? Options::Batch : Options::Run;
        // Many scenarios are read from many files one after another; a run takes one.
        if (file_names.size() > 1 && options.mode == Options::Run) wrong("mais de um arquivo de entrada");
        // With no file named, the field keeps the value it has by default.
        if (!file_names.empty()) options.file_names = std::move(file_names);
        return options;
    } catch (const Usage& usage) {
        // Only Usage is turned into a result; other exceptions, such as a failed allocation, pass
        // on to the caller.
        return UsageError{usage.message, json};
    }
}

}  // namespace cli

#include "options.h"

#include <algorithm>
#include <charconv>
#include <string_view>
#include <utility>
#include <vector>

#include "cenario/file.h"
#include "escape.h"
#include "calculo/notacao.h"

namespace cli {

namespace {

// A number in decimal digits only, within [least, most].
std::optional<std::uint64_t> whole(std::string_view text, std::uint64_t least, std::uint64_t most) {
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size() || value < least || value > most)
        return std::nullopt;
    return value;
}

struct Usage {
    std::string message;
};

[[noreturn]] void wrong(const std::string& message) { throw Usage{message + " (veja --help)"}; }

// The words of --tipo.
std::optional<Options::Ending> ending_named(std::string_view word) {
    if (word == "termina") return Options::Finishes;
    if (word == "parcial") return Options::Partial;
    if (word == "deadlock") return Options::Deadlock;
    if (word == "misto") return Options::Mixed;
    return std::nullopt;
}

}  // namespace

int least_processes(Options::Ending kind) {
    switch (kind) {
    case Options::Partial: return 4;
    case Options::Deadlock: return 3;
    case Options::Finishes:
    case Options::Mixed: break;
    }
    return 2;
}

std::variant<Options, UsageError> parse_options(int argc, const char* const* argv) {
    std::vector<std::string_view> args(argv + 1, argv + argc);
    Options options;
    bool json = false;
    for (const auto arg : args) {
        if (arg == "--") break;
        if (arg == "--json") json = true;
    }

    try {
        std::optional<std::string> file_name;
        bool generate_action = false, lote = false, help = false, version = false, kind_given = false;
        int formats = 0;  // how many of --moodle, --gift, --latex
        bool only_files = false;
        std::vector<std::string_view> given;  // each option once, by its long name
        for (std::size_t a = 0; a < args.size(); ++a) {
            std::string_view arg = args[a];
            if (only_files || arg == "-" || arg.empty() || arg.front() != '-') {
                if (file_name) wrong("mais de um arquivo de entrada");
                file_name = arg;
                continue;
            }
            if (arg == "--") {
                only_files = true;
                continue;
            }
            // "--name=value" or "--name value" for the options that take one.
            std::string_view name = arg;
            std::optional<std::string_view> value;
            if (const auto equals = arg.find('='); equals != std::string_view::npos && arg.starts_with("--")) {
                name = arg.substr(0, equals);
                value = arg.substr(equals + 1);
            }
            const auto take_value = [&]() -> std::string_view {
                if (value) return *value;
                if (a + 1 == args.size()) wrong("a opção " + cenario::in_quotes(name) + " precisa de um valor");
                return args[++a];
            };
            const auto number = [&](std::uint64_t least, std::uint64_t most) {
                const std::string_view text = take_value();
                const auto parsed = whole(text, least, most);
                if (!parsed)
                    wrong("a opção " + cenario::in_quotes(name) + " deve ser seguida de um número inteiro de " +
                          std::to_string(least) + " a " + std::to_string(most) + ", não de " +
                          cenario::in_quotes(text));
                return *parsed;
            };
            const auto processes = [&] {
                const std::string_view text = take_value();
                auto read = calculo::read_processes(text);
                if (const auto* error = std::get_if<calculo::NotationError>(&read))
                    wrong("a opção " + cenario::in_quotes(name) + ": " + error->message);
                return std::get<std::vector<int>>(std::move(read));
            };
            const bool takes_value = name == "--gerar" || name == "--semente" || name == "--recursos" ||
                                     name == "--processos" || name == "--tipo" || name == "--categoria" || name == "--passo" ||
                                     name == "--conferir" || name == "--bloqueados";
            if (value && !takes_value) wrong("a opção " + cenario::in_quotes(name) + " não leva valor");
            const std::string_view long_name = name == "-h" ? "--help" : name == "-v" ? "--version" : name;
            if (std::find(given.begin(), given.end(), long_name) != given.end())
                wrong("a opção " + cenario::in_quotes(long_name) + " foi dada mais de uma vez");
            given.push_back(long_name);

            if (long_name == "--help") {
                help = true;
            } else if (long_name == "--version") {
                version = true;
            } else if (name == "--json") {
                options.json = true;
            } else if (name == "--dot") {
                options.dot = true;
            } else if (name == "--svg") {
                options.svg = true;
            } else if (name == "--passo") {
                options.step = number(0, UINT64_MAX);
            } else if (name == "--lote") {
                lote = true;
            } else if (name == "--gerar") {
                generate_action = true;
                options.amount = number(0, UINT64_MAX);
            } else if (name == "--semente") {
                options.random_start = number(0, UINT64_MAX);
            } else if (name == "--recursos") {
                options.resources = static_cast<int>(number(1, 6));
            } else if (name == "--processos") {
                options.processes = static_cast<int>(number(1, 5));
            } else if (name == "--negativo") {
                options.negative = true;
            } else if (name == "--banqueiro") {
                options.banker = true;
            } else if (name == "--tipo") {
                const std::string_view word = take_value();
                const auto ending = ending_named(word);
                if (!ending)
                    wrong("--tipo: " + cenario::in_quotes(word) + " não é termina, parcial, deadlock nem misto");
                options.ending = *ending;
                kind_given = true;
            } else if (name == "--moodle" || name == "--gift" || name == "--latex") {
                ++formats;
                options.format = name == "--moodle" ? Options::Moodle : name == "--gift" ? Options::Gift : Options::Latex;
            } else if (name == "--categoria") {
                options.category = take_value();
                if (options.category->empty() || !is_plain_text(*options.category))
                    wrong("--categoria: o nome deve ser um texto UTF-8 não vazio, sem caracteres de controle");
            } else if (name == "--gabarito") {
                options.answer_key = true;
            } else if (name == "--conferir") {
                options.check_action = processes();
            } else if (name == "--bloqueados") {
                options.blocked = processes();
            } else if (name == "--dica") {
                options.hint_only = true;
            } else {
                wrong("opção desconhecida " + cenario::in_quotes(name));
            }
        }

        if (help) {
            options.mode = Options::Help;
            return options;
        }
        if (version) {
            options.mode = Options::Version;
            return options;
        }
        const bool generator_options =
            options.random_start || options.resources || options.processes || options.negative || kind_given ||
            options.banker;
        if (options.blocked && !options.check_action) wrong("--bloqueados só vale com --conferir");
        if (options.hint_only && !options.check_action) wrong("--dica só vale com --conferir");
        if (options.hint_only && options.json) wrong("--dica não vai com --json, cujo objeto tem a resposta inteira");
        if (options.check_action && (generate_action || lote || options.dot || options.svg || options.step || formats))
            wrong("--conferir não vai com --gerar, --lote, um grafo nem uma exportação");
        if (generate_action) {
            // One process holding more than exists of the one type can ask for nothing.
            if (options.negative && options.banker)
                wrong("--negativo não vai com --banqueiro: um estado com D negativo é recusado");
            if (options.negative && options.resources == 1 && options.processes == 1)
                wrong("com --negativo, --recursos 1 e --processos 1 nenhum pedido caberia");
            if (options.negative && kind_given) wrong("--tipo não vai com --negativo, em que nenhum processo executa");
            if (options.banker && kind_given)
                wrong("--tipo não vai com --banqueiro, cujos exercícios alternam pedidos atendidos, recusados e que esperam");
            // Two processes run before the end of every detection exercise but a --negativo one.
            if (!options.negative && !options.banker && options.processes && *options.processes < least_processes(options.ending))
                wrong(options.ending == Options::Partial
                          ? "--tipo parcial pede ao menos 4 processos: dois que executam e dois que ficam bloqueados"
                      : options.ending == Options::Deadlock
                          ? "--tipo deadlock pede ao menos 3 processos: um que executa e dois que ficam bloqueados"
                          : "--gerar pede ao menos 2 processos, que executam antes do fim (ou --negativo)");
            if (lote || options.json || options.dot || options.svg || options.step || file_name || formats)
                wrong("--gerar não lê entrada nem vai com outra opção de saída");
            options.mode = Options::Generate;
            return options;
        }
        if (generator_options)
            wrong("--semente, --recursos, --processos, --negativo, --tipo e --banqueiro só valem com --gerar");
        if (options.dot && (options.json || lote)) wrong("--dot não vai com --json nem com --lote");
        if (options.svg && (options.json || lote)) wrong("--svg não vai com --json nem com --lote");
        if (options.dot && options.svg) wrong("--dot e --svg não vão juntas: um grafo de cada vez");
        if (options.step && !options.dot && !options.svg) wrong("--passo só vale com --dot ou --svg");
        if (formats > 1) wrong("escolha um só entre --moodle, --gift e --latex");
        if (formats && (options.json || options.dot || options.svg || lote))
            wrong("--moodle, --gift e --latex não vão com --json, --dot, --svg nem --lote");
        if (options.category && !formats) wrong("--categoria vai com --moodle, --gift ou --latex");
        if (options.answer_key && (!formats || options.format != Options::Latex)) wrong("--gabarito vai com --latex");
        if (formats) {
            options.mode = Options::Export;
            if (file_name) options.file_name = *file_name;
            return options;
        }
        options.mode = lote ? Options::Batch : Options::Run;
        if (file_name) options.file_name = *file_name;
        return options;
    } catch (const Usage& usage) {
        return UsageError{usage.message, json};
    }
}

}  // namespace cli

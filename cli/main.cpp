// deadlock-cli: the window's calculation on a scenario read as JSON.

#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "cenario/file.h"
#include "cenario/read.h"
#include "output.h"
#include "workflow.h"

namespace {

enum ExitStatus { finished = 0, interrupted = 1, refused = 2, malformed = 3 };

constexpr std::string_view Usage = R"(Usage: deadlock-cli [--json] [FILE|-]
Runs the deadlock detection on one scenario, read as JSON from FILE or, when
FILE is "-" or missing, from standard input:
  {"recursos": m (1..6), "processos": n (1..5), "existentes": [m cells],
   "alocacao": [n rows of m cells], "requisicoes": [n rows of m cells]}
and optionally "titulo" (a string the run ignores). A cell is a string, the
text of its box, or a number, which stands for its text as written; the
boxes' key filter and length limits are for typing and do not apply here.
Prints the transcript line by line; with --json, one JSON object on one line
with rotulo, transcricao, deadlock, ordem, bloqueados and disponivel.
Exit status: 0 every process finished, 1 the run was interrupted (deadlock),
2 the input was refused (the reason on standard error), 3 malformed input or
a wrong command line.
  --json      print the result as one JSON object
  --help      print this help
  --version   print the version
)";

int complain(std::string_view line, int status) {
    std::cerr << "deadlock-cli: " << line << '\n';
    return status;
}

// The scenario in the file or, for "-", on standard input.
std::variant<cenario::Scenario, cenario::Fault> load(const std::string& arquivo) {
    if (arquivo != "-") return cenario::load_scenario(arquivo);
    auto text = cenario::read_all(0, "standard input");
    if (auto* fault = std::get_if<cenario::Fault>(&text)) return std::move(*fault);
    return cenario::read_scenario(std::get<std::string>(text));
}

}  // namespace

int main(int argc, char** argv) {
    bool json = false;
    std::optional<std::string> arquivo;
    for (int a = 1; a < argc; ++a) {
        const std::string_view arg = argv[a];
        if (arg == "--help") {
            std::cout << Usage;
            return finished;
        }
        if (arg == "--version") {
            std::cout << "deadlock-cli " PROJECT_VERSION "\n";
            return finished;
        }
        if (arg == "--json") {
            json = true;
        } else if (arg.size() > 1 && arg.front() == '-') {
            return complain("unknown option \"" + std::string(arg) + "\" (try --help)", malformed);
        } else if (arquivo) {
            return complain("more than one input file (try --help)", malformed);
        } else {
            arquivo = arg;
        }
    }

    const auto lido = load(arquivo.value_or("-"));
    if (const auto* fault = std::get_if<cenario::Fault>(&lido)) return complain(fault->message, malformed);

    const auto resposta = cli::run_workflow(std::get<cenario::Scenario>(lido));
    if (const auto* recusa = std::get_if<cli::Refusal>(&resposta)) {
        const auto mensagem = calculo::Mensagem(recusa->recusa);
        if (recusa->key.empty()) return complain(mensagem, refused);
        return complain("\"" + std::string(recusa->key) + "\": " + std::string(mensagem), refused);
    }
    const auto& resultado = std::get<cli::Result>(resposta);
    if (json)
        cli::print_json(std::cout, resultado);
    else
        cli::print_text(std::cout, resultado);
    return resultado.deadlock ? interrupted : finished;
}

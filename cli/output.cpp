#include "output.h"

#include <nlohmann/json.hpp>

namespace cli {

void print_text(std::ostream& out, const Result& resultado) {
    for (const auto& linha : resultado.transcricao) out << linha << '\n';
}

void print_json(std::ostream& out, const Result& resultado) {
    // Ordered, so that the keys come in the order a reader expects them.
    const nlohmann::ordered_json objeto = {
        {"rotulo", resultado.rotulo},
        {"transcricao", resultado.transcricao},
        {"deadlock", resultado.deadlock},
        {"ordem", resultado.ordem},
        {"bloqueados", resultado.bloqueados},
        {"disponivel", resultado.disponivel},
    };
    out << objeto.dump(-1, ' ', false) << '\n';
}

}  // namespace cli

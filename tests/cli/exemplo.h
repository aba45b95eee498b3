#pragma once
// The worked example that the command-line tool's tests start from.

#include <nlohmann/json.hpp>
#include <string>

#include "run_cli.h"

inline const std::string Exemplo = EXEMPLOS "/exemplo_resolvido.json";

// The worked example with some keys replaced (or removed by null), given as JSON text.
inline std::string sample_with(const std::string& patch) {
    nlohmann::json cenario = nlohmann::json::parse(read_file(Exemplo));
    cenario.merge_patch(nlohmann::json::parse(patch));
    return cenario.dump();
}

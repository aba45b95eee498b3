#include "scenario.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <set>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

namespace cli {

namespace {

using nlohmann::json;

constexpr const char* Keys[] = {"recursos", "processos", "existentes", "alocacao", "requisicoes"};

// A key as JSON text, so that quotes and control characters cannot break the line.
std::string json_text(std::string_view key) { return json(key).dump(); }

[[noreturn]] void fail(const std::string& line) { throw MalformedInput(line); }

// The library's message without its "[json.exception...]" tag and without
// the echo of the bytes read, which may be the very bytes that are invalid.
std::string library_message(const json::exception& e) {
    std::string message = e.what();
    if (const auto tag = message.find("] "); tag != std::string::npos) message.erase(0, tag + 2);
    if (const auto echo = message.find("; last read:"); echo != std::string::npos) message.erase(echo);
    return message;
}

json parse(std::string_view text) {
    std::string repeated;
    const auto spot_repeats = [&, seen = std::set<std::string>{}](
        int depth, json::parse_event_t event, json& parsed) mutable {
        if (depth == 1 && event == json::parse_event_t::key) {
            std::string key = parsed.get<std::string>();
            if (!seen.insert(key).second && repeated.empty()) repeated = std::move(key);
        }
        return true;
    };
    // The library keeps the last of repeated keys; the callback sees them all.
    json document;
    try {
        document = json::parse(text, spot_repeats);
    } catch (const json::exception& e) {
        fail("invalid JSON: " + library_message(e));
    }
    if (!document.is_object())
        fail("expected a JSON object with the keys \"recursos\", \"processos\", \"existentes\", "
             "\"alocacao\" and \"requisicoes\"");
    if (!repeated.empty()) fail("key " + json_text(repeated) + " appears more than once");
    return document;
}

int whole_number(const json& document, const char* key, int largest) {
    // Non-negative integers are the only ones the library keeps unsigned.
    const json& value = document.at(key);
    if (value.is_number_unsigned() && value.get<std::uint64_t>() >= 1 &&
        value.get<std::uint64_t>() <= std::uint64_t(largest))
        return static_cast<int>(value.get<std::uint64_t>());
    fail(json_text(key) + ": expected a whole number from 1 to " + std::to_string(largest));
}

// A number stands for its plain decimal text; a fraction gets the shortest
// digits that read back to the same double.
std::string number_text(const json& value) {
    if (value.is_number_unsigned()) return std::to_string(value.get<std::uint64_t>());
    if (value.is_number_integer()) return std::to_string(value.get<std::int64_t>());
    char digits[400];  // the longest finite double in fixed notation takes about 330
    const auto end = std::to_chars(digits, digits + sizeof digits, value.get<double>(), std::chars_format::fixed).ptr;
    return {digits, end};
}

std::string cell_text(const json& value, const std::string& where) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_number()) return number_text(value);
    fail(where + ": expected a string or a number");
}

// "1 cell", "2 cells".
std::string counted(std::size_t count, const std::string& item) {
    return std::to_string(count) + " " + item + (count == 1 ? "" : "s");
}

// An array of exactly `count` items, or the line that says otherwise.
const json& array_of(const json& value, std::size_t count, const std::string& where, const char* item) {
    if (!value.is_array()) fail(where + ": expected an array of " + counted(count, item));
    if (value.size() != count)
        fail(where + ": expected " + counted(count, item) + ", found " + std::to_string(value.size()));
    return value;
}

void read_grid(const json& document, const char* key, const Scenario& cenario, calculo::TextosGrade& grade) {
    const int m = cenario.QtdeRecursos;
    const int n = cenario.QtdeProcessos;
    const json& linhas = array_of(document.at(key), n, json_text(key), "row");
    for (int i = 1; i <= n; ++i) {
        const std::string linha = json_text(key) + " row " + std::to_string(i);
        const json& celulas = array_of(linhas[i - 1], m, linha, "cell");
        for (int j = 1; j <= m; ++j)
            calculo::Celula(grade, i, j) = cell_text(celulas[j - 1], linha + " column " + std::to_string(j));
    }
}

}  // namespace

Scenario read_scenario(std::string_view text) {
    const json document = parse(text);
    for (const auto& [key, value] : document.items())
        if (std::find(std::begin(Keys), std::end(Keys), key) == std::end(Keys))
            fail("unknown key " + json_text(key));
    for (const char* key : Keys)
        if (!document.contains(key)) fail("missing key " + json_text(key));

    Scenario cenario;
    cenario.QtdeRecursos = whole_number(document, "recursos", 6);
    cenario.QtdeProcessos = whole_number(document, "processos", 5);
    const int m = cenario.QtdeRecursos;
    const json& existentes = array_of(document.at("existentes"), m, json_text("existentes"), "cell");
    for (int r = 1; r <= m; ++r)
        cenario.existentes[r - 1] =
            cell_text(existentes[r - 1], json_text("existentes") + " column " + std::to_string(r));
    read_grid(document, "alocacao", cenario, cenario.alocacao);
    read_grid(document, "requisicoes", cenario, cenario.requisicoes);
    return cenario;
}

}  // namespace cli

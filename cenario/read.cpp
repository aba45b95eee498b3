#include "read.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "calculo/notacao.h"
#include "fault_text.h"
#include "file.h"
#include "number_tokens.h"

namespace cenario {

namespace {

using nlohmann::json;

// The scenario's keys, an avoidance scenario's own, then those of a batch line's answer.
enum Key {
    Titulo, Recursos, Processos, Existentes, Alocacao, Requisicoes,
    Maximo, Necessidades, Pedido,
    Resposta, Bloqueados, KeyCount
};
constexpr std::array<std::string_view, KeyCount> Keys = {"titulo",   "recursos",     "processos", "existentes",
                                                         "alocacao", "requisicoes",  "maximo",    "necessidades",
                                                         "pedido",   "resposta",     "bloqueados"};

// The keys of the request object.
enum Member { Processo, Quantidades, MemberCount };
constexpr std::array<std::string_view, MemberCount> Members = {"processo", "quantidades"};

// A value as far as a scenario looks into it.
enum class Kind { Null, Boolean, Number, String, Array, Object };

// No array of a scenario holds more; past it, items are only counted, so that
// no input can make the reader keep more than a few cells.
constexpr std::size_t MaxItems = 6;

struct Node {
    explicit Node(Kind kind_of) : kind(kind_of) {}

    Kind kind;
    std::string text;      // a string's text, a number's as written
    double number = 0;     // a number's value
    std::size_t size = 0;  // an array's count of items
    std::size_t kept = 0;  // of them, the first ones kept, at most MaxItems
    std::array<std::size_t, MaxItems> items{};  // their places in the Tree; an object's by Member
    std::array<bool, MemberCount> members{};    // an object's members read
};

// The values kept, in one vector: the first value of each known key, and its
// items two levels deep. At most a few hundred nodes.
struct Tree {
    std::vector<Node> nodes;

    const Node& item(const Node& array, std::size_t k) const { return nodes[array.items[k]]; }
};

// Where a fault is: the key, and the row and column from 1 when known.
struct Place {
    int key = -1;
    int row = 0;
    int column = 0;
};

// A fault of the whole text, or of a key that the line names in its own words.
[[noreturn]] void fail(std::string line, const Place& place = {}) {
    Fault fault{Fault::Malformed, std::move(line), {}, place.row, place.column};
    if (place.key >= 0) fault.key = Keys[static_cast<std::size_t>(place.key)];
    throw fault;
}

[[noreturn]] void fail_at(const Place& place, const std::string& what) {
    throw fault_at(Fault::Malformed, Keys[static_cast<std::size_t>(place.key)], place.row, place.column, what);
}

// The library's message without its "[json.exception...]" tag and without
// the echo of the bytes read, which may be the very bytes that are invalid.
std::string library_message(std::string message) {
    if (const auto tag = message.find("] "); tag != std::string::npos) message.erase(0, tag + 2);
    if (const auto echo = message.find("; last read:"); echo != std::string::npos) message.erase(echo);
    return message;
}

// The parser's events, kept for the keys of a scenario: the root's kind, each
// known key's value to the depth of a cell, the first unknown and the first
// repeated key. Bounded memory whatever the input.
class Handler {
public:
    using number_integer_t = json::number_integer_t;
    using number_unsigned_t = json::number_unsigned_t;
    using number_float_t = json::number_float_t;
    using string_t = json::string_t;
    using binary_t = json::binary_t;

    Handler(std::string_view text, bool answers) : numbers_(text), answers_(answers) {
        tree_.nodes.reserve(64);
        values_.fill(None);
    }

    bool null() { return scalar(Kind::Null); }
    bool boolean(bool) { return scalar(Kind::Boolean); }
    bool number_integer(number_integer_t value) { return number(static_cast<double>(value)); }
    bool number_unsigned(number_unsigned_t value) { return number(static_cast<double>(value)); }
    bool number_float(number_float_t value, const string_t&) { return number(value); }
    bool string(string_t& value) {
        if (Node* node = place(Kind::String)) {
            node->text = std::move(value);
        }
        return ended_value();
    }
    bool binary(binary_t&) { return true; }  // not in JSON text
    bool start_object(std::size_t) { return open(Kind::Object); }
    bool start_array(std::size_t) { return open(Kind::Array); }
    bool end_object() { return close(); }
    bool end_array() { return close(); }
    bool key(string_t& name) {
        if (depth_ == 2 && key_ == Pedido) return member(name);
        if (depth_ != 1) return true;
        awaiting_value_ = true;
        const auto found = std::find(Keys.begin(), Keys.end(), name);
        key_ = found == Keys.end() || (!answers_ && found - Keys.begin() >= Resposta) ? -1 : static_cast<int>(found - Keys.begin());
        if (key_ < 0) {
            if (!unknown_) unknown_ = name;
        } else if (seen_[static_cast<std::size_t>(key_)]) {
            if (repeated_ < 0) repeated_ = key_;
            key_ = -1;  // only the first value of a key is kept
        } else {
            seen_[static_cast<std::size_t>(key_)] = true;
        }
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) {
        error_ = json_error(library_message(e.what()));
        error_place_ = where();
        return false;
    }

    // The first unknown and the first repeated member of the request object.
    const std::optional<std::string>& unknown_member() const { return unknown_member_; }
    int repeated_member() const { return repeated_member_; }

    Kind root() const { return root_; }
    const Tree& tree() const { return tree_; }
    // The key's value, or none when the key is missing.
    const Node* value(Key key) const { return values_[key] == None ? nullptr : &tree_.nodes[values_[key]]; }
    const std::optional<std::string>& unknown() const { return unknown_; }
    int repeated() const { return repeated_; }
    const std::string& error() const { return error_; }
    const Place& error_place() const { return error_place_; }

private:
    static constexpr std::size_t None = ~std::size_t{0};

    Node& node(std::size_t at) { return tree_.nodes[at]; }

    // The node for a value of the kind that starts now, or none when it is not kept.
    Node* place(Kind kind) {
        if (root_ != Kind::Object || key_ < 0) return nullptr;
        const std::size_t at = tree_.nodes.size();
        if (depth_ == 1) {
            values_[static_cast<std::size_t>(key_)] = at;
        } else {
            if (open_count_ == 0 || depth_ != 1 + open_count_) return nullptr;
            Node& parent = node(open_[open_count_ - 1]);
            if (parent.kind == Kind::Object) return place_member(parent, at, kind);
            if (parent.kind != Kind::Array) return nullptr;
            ++parent.size;
            if (parent.kept == MaxItems) return nullptr;
            parent.items[parent.kept++] = at;
        }
        last_ = at;
        return &tree_.nodes.emplace_back(kind);
    }

    // A key of the request object: its value is kept when it is a member's first.
    bool member(const string_t& name) {
        const auto found = std::find(Members.begin(), Members.end(), name);
        member_ = found == Members.end() ? -1 : static_cast<int>(found - Members.begin());
        if (member_ < 0 && !unknown_member_) unknown_member_ = name;
        if (open_count_ != 1 || node(open_[0]).kind != Kind::Object) member_ = -1;
        return true;
    }

    Node* place_member(Node& parent, std::size_t at, Kind kind) {
        if (member_ < 0) return nullptr;
        const auto k = static_cast<std::size_t>(member_);
        member_ = -1;
        if (parent.members[k]) {
            if (repeated_member_ < 0) repeated_member_ = static_cast<int>(k);
            return nullptr;
        }
        parent.members[k] = true;
        parent.items[k] = at;
        last_ = at;
        return &tree_.nodes.emplace_back(kind);
    }

    bool ended_value() {
        if (depth_ == 1) awaiting_value_ = false;
        return true;
    }

    bool scalar(Kind kind) {
        if (depth_ == 0) {
            root_ = kind;
        } else {
            place(kind);
        }
        return ended_value();
    }

    bool number(double value) {
        const std::string_view text = numbers_.next();  // every number, kept or not
        if (depth_ == 0) {
            root_ = Kind::Number;
        } else if (Node* node = place(Kind::Number)) {
            node->text = text;
            node->number = value;
        }
        return ended_value();
    }

    bool open(Kind kind) {
        if (depth_ == 0) {
            root_ = kind;
        } else if (place(kind)) {
            if (open_count_ < open_.size()) open_[open_count_++] = last_;
        }
        ++depth_;
        return true;
    }

    bool close() {
        if (open_count_ > 0 && depth_ == 1 + open_count_) --open_count_;
        --depth_;
        return ended_value();
    }

    // Where the value that the parser is reading lies.
    Place where() const {
        Place place;
        if (root_ != Kind::Object || depth_ == 0 || key_ < 0 || (depth_ == 1 && !awaiting_value_)) return place;
        place.key = key_;
        // The index being read at each array level below the key: past the
        // last item when the parser is right inside that array, else the last.
        std::vector<int> path;
        for (std::size_t level = 0; level < open_count_ && tree_.nodes[open_[level]].kind == Kind::Array; ++level) {
            const bool inside = level + 1 == open_count_ && depth_ == 1 + open_count_;
            path.push_back(static_cast<int>(tree_.nodes[open_[level]].size + (inside ? 1 : 0)));
        }
        if (key_ == Existentes && !path.empty()) place.column = path[0];
        if (key_ == Alocacao || key_ == Requisicoes || key_ == Maximo || key_ == Necessidades) {
            if (!path.empty()) place.row = path[0];
            if (path.size() > 1) place.column = path[1];
        }
        return place;
    }

    NumberTokens numbers_;
    bool answers_;                    // whether the answer's keys are known
    std::size_t depth_ = 0;           // containers open, the root's included
    Kind root_ = Kind::Null;
    Tree tree_;
    std::array<std::size_t, KeyCount> values_;  // each key's value in the tree, or None
    std::array<bool, KeyCount> seen_{};
    int key_ = -1;                    // the known key whose value is being read
    bool awaiting_value_ = false;     // a key of the root was read, its value not yet
    std::array<std::size_t, 2> open_{};  // the arrays or objects being read under the key
    std::size_t open_count_ = 0;
    std::size_t last_ = 0;               // the node placed last
    std::optional<std::string> unknown_;
    int repeated_ = -1;
    int member_ = -1;  // the member of the request object whose value comes next
    std::optional<std::string> unknown_member_;
    int repeated_member_ = -1;
    std::string error_;
    Place error_place_;
};

// "1 célula", "2 células".
std::string counted(std::size_t count, const std::string& item, const std::string& items) {
    return std::to_string(count) + " " + (count == 1 ? item : items);
}

// An array of exactly `count` items, or the fault that says otherwise.
const Node& array_of(const Node& value, std::size_t count, const Place& place, const char* item, const char* items) {
    if (value.kind != Kind::Array) fail_at(place, "deve ser uma lista de " + counted(count, item, items));
    if (value.size != count)
        fail_at(place, "deve ter " + counted(count, item, items) + ", tem " + std::to_string(value.size));
    return value;
}

int whole_number(const Node& value, const Place& place, int largest) {
    if (value.kind == Kind::Number && value.number >= 1 && value.number <= largest &&
        value.number == std::floor(value.number))
        return static_cast<int>(value.number);
    fail_at(place, "deve ser um número inteiro de 1 a " + std::to_string(largest));
}

// A text that a box could hold: no control character but the tab, and no
// longer than a box allows.
const std::string& box_text(const std::string& text, const Place& place) {
    std::size_t length = 0;
    for (std::size_t k = 0; k < text.size(); ++k) {
        const auto byte = static_cast<unsigned char>(text[k]);
        const auto next = k + 1 < text.size() ? static_cast<unsigned char>(text[k + 1]) : 0;
        int control = -1;
        if ((byte < 0x20 && byte != '\t') || byte == 0x7f) control = byte;
        if (byte == 0xc2 && next >= 0x80 && next <= 0x9f) control = next;  // U+0080..U+009F
        if (control >= 0) {
            char code[8];
            std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(control));
            fail_at(place, std::string("o texto contém o caractere de controle ") + code);
        }
        // One unit for each character, two for those beyond U+FFFF.
        if ((byte & 0xc0) != 0x80) length += byte >= 0xf0 ? 2 : 1;
    }
    if (length > MaxTextLength)
        fail_at(place, "o texto tem " + std::to_string(length) + " caracteres, mais que os " +
                           std::to_string(MaxTextLength) + " que uma caixa comporta");
    return text;
}

const std::string& cell_text(const Node& value, const Place& place) {
    if (value.kind != Kind::String && value.kind != Kind::Number) fail_at(place, "deve ser um texto ou um número");
    return box_text(value.text, place);
}

void read_grid(const Tree& tree, const Node& value, Key key, Scenario& cenario, calculo::TextosGrade& grid) {
    const int m = cenario.QtdeRecursos;
    const int n = cenario.QtdeProcessos;
    const Node& lines = array_of(value, static_cast<std::size_t>(n), {key}, "linha", "linhas");
    for (int i = 1; i <= n; ++i) {
        const Node& cell_values =
            array_of(tree.item(lines, static_cast<std::size_t>(i - 1)), static_cast<std::size_t>(m), {key, i}, "célula", "células");
        for (int j = 1; j <= m; ++j)
            calculo::Celula(grid, i, j) = cell_text(tree.item(cell_values, static_cast<std::size_t>(j - 1)), {key, i, j});
    }
}

// The request object: "processo" (1..n) and "quantidades" (m cells).
calculo::Pedido read_request(const Handler& handler, const Node& value, int m, int n) {
    const Place place{Pedido};
    constexpr const char* shape = "deve ser um objeto com as chaves \"processo\" e \"quantidades\"";
    if (value.kind != Kind::Object) fail_at(place, shape);
    if (const auto& unknown = handler.unknown_member()) fail_at(place, "chave desconhecida " + in_quotes(*unknown));
    if (const int repeated = handler.repeated_member(); repeated >= 0)
        fail_at(place, "a chave " + in_quotes(Members[static_cast<std::size_t>(repeated)]) + " aparece mais de uma vez");
    for (std::size_t k = 0; k < MemberCount; ++k)
        if (!value.members[k]) fail_at(place, "falta a chave " + in_quotes(Members[k]));

    calculo::Pedido pedido;
    const Node& process = handler.tree().item(value, Processo);
    if (process.kind != Kind::Number || process.number < 1 || process.number > n || process.number != std::floor(process.number))
        fail_at(place, "\"processo\" deve ser um número inteiro de 1 a " + std::to_string(n));
    pedido.processo = static_cast<int>(process.number);
    const Node& quantities = handler.tree().item(value, Quantidades);
    const std::string cells = counted(static_cast<std::size_t>(m), "célula", "células");
    if (quantities.kind != Kind::Array) fail_at(place, "\"quantidades\" deve ser uma lista de " + cells);
    if (quantities.size != static_cast<std::size_t>(m))
        fail_at(place, "\"quantidades\" deve ter " + cells + ", tem " + std::to_string(quantities.size));
    for (int j = 1; j <= m; ++j)
        pedido.quantidades[static_cast<std::size_t>(j - 1)] =
            cell_text(handler.tree().item(quantities, static_cast<std::size_t>(j - 1)), {Pedido, 0, j});
    return pedido;
}

// The 1-based line and column of a byte of the text, as the JSON library's
// errors say them.
std::string position(std::string_view text, std::size_t offset) {
    const auto before = text.substr(0, offset);
    const auto line = 1 + std::count(before.begin(), before.end(), '\n');
    const auto start = before.rfind('\n');
    const auto column = offset - (start == std::string_view::npos ? 0 : start + 1) + 1;
    return "na linha " + std::to_string(line) + ", coluna " + std::to_string(column) + " da entrada";
}

// Fills the scenario, which starts empty, and the answer when one is
// expected; or throws the Fault.
void parse(std::string_view text, Scenario& cenario, std::optional<calculo::Answer>* answer = nullptr) {
    // The parser takes a NUL byte for the end of its input.
    if (const auto nul = text.find('\0'); nul != std::string_view::npos)
        fail("JSON inválido " + position(text, nul) + ": byte NUL");

    Handler handler(text, answer != nullptr);
    bool complete = json::sax_parse(text.begin(), text.end(), &handler);
    // The parser also stops at a number beyond the double range: then a copy
    // with such numbers zeroed, whose positions are the same, is read again
    // (the handler keeps the numbers as the text writes them).
    if (!complete)
        if (const std::optional<std::string> copy = without_overflow(text)) {
            const std::string_view zeroed = *copy;
            handler = Handler(text, answer != nullptr);
            complete = json::sax_parse(zeroed.begin(), zeroed.end(), &handler);
        }
    if (!complete) {
        const Place& place = handler.error_place();
        const std::string& line = handler.error();
        if (place.key < 0) fail(line);
        fail_at(place, line);
    }

    if (handler.root() != Kind::Object)
        fail("o cenário deve ser um objeto JSON com as chaves \"recursos\", \"processos\", \"existentes\", "
             "\"alocacao\" e \"requisicoes\"");
    if (handler.repeated() >= 0)
        fail("a chave " + in_quotes(Keys[static_cast<std::size_t>(handler.repeated())]) + " aparece mais de uma vez",
             {handler.repeated()});
    if (const auto& unknown = handler.unknown())
        throw Fault{Fault::Malformed, "chave desconhecida " + in_quotes(*unknown), *unknown};
    const bool avoidance = handler.value(Maximo) || handler.value(Necessidades);
    if (avoidance && handler.value(Requisicoes))
        fail("use requisicoes para detecção ou maximo/necessidades para o banqueiro", {Requisicoes});
    if (handler.value(Maximo) && handler.value(Necessidades))
        fail("use maximo ou necessidades, não as duas: uma diz o que cada processo pode pedir ao todo, a outra o que "
             "ainda pode pedir",
             {Necessidades});
    for (int key = Recursos; key <= (avoidance ? Alocacao : Requisicoes); ++key)
        if (!handler.value(static_cast<Key>(key))) fail("falta a chave " + in_quotes(Keys[key]), {key});
    if (handler.value(Pedido) && !avoidance)
        fail("a chave \"pedido\" só vale com maximo ou necessidades, para o banqueiro", {Pedido});

    if (const Node* title = handler.value(Titulo)) {
        if (title->kind != Kind::String) fail_at({Titulo}, "deve ser um texto");
        cenario.title = box_text(title->text, {Titulo});
    }
    cenario.QtdeRecursos = whole_number(*handler.value(Recursos), {Recursos}, 6);
    cenario.QtdeProcessos = whole_number(*handler.value(Processos), {Processos}, 5);
    const int m = cenario.QtdeRecursos;
    const Node& existing = array_of(*handler.value(Existentes), static_cast<std::size_t>(m), {Existentes}, "célula", "células");
    for (int r = 1; r <= m; ++r)
        cenario.existing[static_cast<std::size_t>(r - 1)] =
            cell_text(handler.tree().item(existing, static_cast<std::size_t>(r - 1)), {Existentes, 0, r});
    read_grid(handler.tree(), *handler.value(Alocacao), Alocacao, cenario, cenario.allocation);
    if (!avoidance) {
        read_grid(handler.tree(), *handler.value(Requisicoes), Requisicoes, cenario, cenario.requests);
    } else {
        const Key claims = handler.value(Maximo) ? Maximo : Necessidades;
        cenario.declared = claims == Maximo ? calculo::Declaracao::Maximo : calculo::Declaracao::Necessidades;
        read_grid(handler.tree(), *handler.value(claims), claims, cenario, cenario.claims);
        if (const Node* pedido = handler.value(Pedido))
            cenario.pedido = read_request(handler, *pedido, m, cenario.QtdeProcessos);
    }

    if (!answer) return;
    const auto processes = [&](Key key) {
        const Node* value = handler.value(key);
        // A number is its text as written, as in a cell: "resposta": 1 is P1.
        if (value->kind != Kind::String && value->kind != Kind::Number) fail_at({key}, "deve ser um texto");
        auto read = calculo::read_processes(box_text(value->text, {key}));
        if (const auto* error = std::get_if<calculo::NotationError>(&read)) fail_at({key}, error->message);
        return std::get<std::vector<int>>(std::move(read));
    };
    if (handler.value(Resposta))
        *answer = calculo::Answer{processes(Resposta), {}};
    else if (handler.value(Bloqueados))
        fail("a chave \"bloqueados\" vai com a chave \"resposta\"", {Bloqueados});
    if (handler.value(Bloqueados)) (*answer)->blocked = processes(Bloqueados);
}

}  // namespace

std::variant<AnswerLine, Fault> read_answer_line(std::string_view text) {
    // Filled in place, and returned by its one name so that it is never
    // moved: a scenario is 66 texts.
    std::variant<AnswerLine, Fault> parsed_value(std::in_place_type<AnswerLine>);
    try {
        AnswerLine& line = std::get<AnswerLine>(parsed_value);
        parse(text, line.scenario, &line.answer);
    } catch (Fault& fault) {
        parsed_value = std::move(fault);
    }
    return parsed_value;
}

std::variant<Scenario, Fault> read_scenario(std::string_view text) {
    // Filled in place, and returned by its one name so that it is never
    // moved: a scenario is 66 texts.
    std::variant<Scenario, Fault> parsed_value(std::in_place_type<Scenario>);
    try {
        parse(text, std::get<Scenario>(parsed_value));
    } catch (Fault& fault) {
        parsed_value = std::move(fault);
    }
    return parsed_value;
}

}  // namespace cenario

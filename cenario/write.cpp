/*
 * Turns a scenario into JSON text under the keys that the reader looks up. Both public functions
 * run the same writer and differ only in the Layout passed, so keys, order and values are the same
 * in the two forms. Cells go out as JSON strings, so one read as the number 3 is written "3".
 */
#include "write.h"

#include "json_string.h"

namespace cenario {

namespace {

// The blanks between the items of one layout.
struct Layout {
    const char* open_key;    // before each key of the object
    const char* colon;       // after a key
    const char* comma;       // between the cells of a row
    const char* row_open;    // before each row of a grid
    const char* grid_close;  // before the "]" of a grid
    const char* close;       // before the final "}"
};

constexpr Layout Stable{"\n  ", ": ", ", ", "\n    ", "\n  ", "\n"};
// No blank here holds a line break and strings have theirs escaped, so the only newline is the one
// after the final brace.
constexpr Layout OneLine{"", ":", ",", "", "", ""};

// `cells` must point to at least m adjacent strings; a grid passes the address of its row's column
// 1.
void append_cells(std::string& out, const std::string* cells, int m, const Layout& layout) {
    out += '[';
    for (int j = 0; j < m; ++j) {
        if (j > 0) out += layout.comma;
        append_json_string(out, cells[j]);
    }
    out += ']';
}

std::string write(const Scenario& cenario, const Layout& layout) {
    const int m = cenario.QtdeRecursos;
    const int n = cenario.QtdeProcessos;
    std::string out = "{";
    bool first = true;
    // The separator goes before each key but the first, so leaving out the optional title leaves
    // no stray comma.
    const auto key = [&](const char* name) {
        if (!first) out += ',';
        first = false;
        out.append(layout.open_key).append("\"").append(name).append("\"").append(layout.colon);
    };
    const auto grid = [&](const char* name, const calculo::TextosGrade& grid_value) {
        key(name);
        out += '[';
        for (int i = 1; i <= n; ++i) {
            if (i > 1) out += ',';
            out += layout.row_open;
            append_cells(out, &calculo::Celula(grid_value, i, 1), m, layout);
        }
        out.append(layout.grid_close).append("]");
    };

    if (cenario.title) {
        key("titulo");
        append_json_string(out, *cenario.title);
    }
    key("recursos");
    out += std::to_string(m);
    key("processos");
    out += std::to_string(n);
    key("existentes");
    append_cells(out, cenario.existing.data(), m, layout);
    grid("alocacao", cenario.allocation);
    // The reader refuses requests alongside claims, so one grid or the other is written, and a
    // request only with claims.
    if (!cenario.declared) {
        grid("requisicoes", cenario.requests);
    } else {
        grid(*cenario.declared == calculo::Declaracao::Maximo ? "maximo" : "necessidades", cenario.claims);
        if (cenario.pedido) {
            key("pedido");
            out.append("{\"processo\"").append(layout.colon).append(std::to_string(cenario.pedido->processo));
            out.append(layout.comma).append("\"quantidades\"").append(layout.colon);
            append_cells(out, cenario.pedido->quantidades.data(), m, layout);
            out += '}';
        }
    }
    return out.append(layout.close).append("}\n");
}

}  // namespace

std::string write_scenario(const Scenario& cenario) { return write(cenario, Stable); }

std::string write_scenario_line(const Scenario& cenario) { return write(cenario, OneLine); }

}  // namespace cenario

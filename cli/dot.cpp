/*
 * Writes the scenario and the result of its run as a Graphviz digraph. The caption comes first,
 * then the nodes with their looks, then the two rows that fix their places, and last the edges,
 * allocations before requests. Nodes are tied together by name alone, so all parts must build
 * names through node.
 */
#include "dot.h"

#include <algorithm>

#include "calculo/conversoes.h"
#include "json_text.h"

namespace cli {

namespace {

// A text inside a double-quoted Graphviz string, shown as it is.
std::string dot_text(std::string_view text) {
    std::string out;
    for (const char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out;
}

// "P2", "R5". (Built by appending: g++ 12 at -O3 warns falsely on "P" + text.)
std::string node(const char* prefix, int k) {
    std::string nome(prefix);
    return nome.append(std::to_string(k));
}

std::string processos(const std::vector<int>& lista) {
    std::string texto;
    for (const int i : lista) texto.append(texto.empty() ? "" : ", ").append(node("P", i));
    return texto;
}

// The flag pedido turns the arrow round: with a value of 2 in row 1, column 3, an allocation gives
// R3 -> P1 and a request a dashed P1 -> R3, both labelled 2.
void edges(std::string& out, const calculo::TextosGrade& grade, int m, int n, bool pedido) {
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= m; ++j) {
            const double valor = calculo::Valor_Texto(calculo::Celula(grade, i, j));
            if (valor == 0) continue;
            const std::string P = node("P", i), R = node("R", j);
            out.append("  ").append(pedido ? P : R).append(" -> ").append(pedido ? R : P).append(" [label=\"");
            append_number(out, valor);
            out.append(pedido ? "\", style=dashed];\n" : "\"];\n");
        }
}

// Nodes 1..count on one rank, held in order by invisible edges.
void row(std::string& out, const char* prefix, int count) {
    out.append("  { rank=same; ");
    for (int k = 1; k <= count; ++k) out.append(k > 1 ? " -> " : "").append(node(prefix, k));
    // Three processes give P1 -> P2 -> P3 [style=invis]. With a single node there is no edge, and
    // the attribute would hide the node itself, so it is left out.
    out.append(count > 1 ? " [style=invis]; }\n" : "; }\n");
}

}  // namespace

void append_dot(std::string& out, const cenario::Scenario& cenario, const Result& resultado) {
    const int m = cenario.QtdeRecursos;
    const int n = cenario.QtdeProcessos;

    std::string legenda;
    // The line break is added after the escaping; inside dot_text its backslash would be doubled
    // and the caption would show it as text.
    if (cenario.titulo) legenda = dot_text(*cenario.titulo) + "\\n";
    legenda += resultado.ordem.empty() ? "Nenhum processo executou"
                                       : "Ordem de execução: " + processos(resultado.ordem);
    if (!resultado.bloqueados.empty()) legenda += "\\nBloqueados: " + processos(resultado.bloqueados);

    out.append("digraph deadlock {\n");
    out.append("  graph [label=\"").append(legenda).append("\", fontname=\"DejaVu Sans\"];\n");
    // Graphviz applies these defaults only to nodes and edges created later, so they must come
    // before the first of them.
    out.append("  node [fontname=\"DejaVu Sans\"];\n");
    out.append("  edge [fontname=\"DejaVu Sans\"];\n");
    for (int i = 1; i <= n; ++i) {
        const bool bloqueado =
            std::find(resultado.bloqueados.begin(), resultado.bloqueados.end(), i) != resultado.bloqueados.end();
        out.append("  ").append(node("P", i)).append(" [shape=circle");
        out.append(bloqueado ? ", color=red, fontcolor=red, penwidth=2];\n" : "];\n");
    }
    for (int j = 1; j <= m; ++j) {
        const std::string R = node("R", j);
        out.append("  ").append(R).append(" [shape=box, label=\"").append(R).append("\\nE = ");
        // The totals are indexed by resource number from 1, so the list must reach index m.
        out.append(std::to_string(resultado.existentes[j])).append("\"];\n");
    }
    // Processes in one row and resource types in another, each in its order.
    row(out, "P", n);
    row(out, "R", m);
    edges(out, cenario.alocacao, m, n, false);
    edges(out, cenario.requisicoes, m, n, true);
    out.append("}\n");
}

}  // namespace cli

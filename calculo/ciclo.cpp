/*
 * Looks for a cycle in the resource-allocation graph by a depth-first search that colours its
 * nodes. The graph is not stored: each edge is worked out from the request and allocation cells
 * when asked for. Search holds the colours and the current path for one run, and find_cycle makes
 * a new one for each call.
 */
#include "ciclo.h"

#include <string_view>

#include "conversoes.h"

namespace calculo {

// With no resource types the answer is false, not vacuously true.
bool single_instance(const Vetor& existing, int resource_types) {
    for (int j = 1; j <= resource_types; ++j)
        if (existing[j] != 1) return false;
    return resource_types > 0;
}

namespace {

// Nodes 0..n-1 are the processes, n..n+m-1 the resource types.
class Search {
public:
    explicit Search(const EstadoCalculo& s) : s_(s), n_(s.QtdeProcessos), m_(s.QtdeRecursos) {
        colour_.assign(static_cast<std::size_t>(n_ + m_), White);
    }

    std::optional<std::vector<std::string>> run() {
        // Starting again from each unvisited node covers parts of the graph that the earlier
        // starts cannot reach.
        for (int start = 0; start < n_ + m_; ++start)
            if (colour_[static_cast<std::size_t>(start)] == White && visit(start)) return cycle_;
        return std::nullopt;
    }

private:
    // White is not yet visited, Grey is on the current path, Black is fully explored without
    // finding a cycle.
    enum Colour { White, Grey, Black };

    bool edge(int from, int to) const {
        const bool from_process = from < n_;
        if (from_process == (to < n_)) return false;
        // Turns node numbers into matrix indices from 1: with 3 processes, node 4 is resource type
        // 4 - 3 + 1 = 2.
        const int i = (from_process ? from : to) + 1, j = (from_process ? to : from) - n_ + 1;
        if (from_process)
            return std::string_view(s_.MatrizR[i][j]) == MarcaFinalizado || Valor_Texto(s_.MatrizR[i][j]) > 0;
        return Valor_Texto(s_.MatrizC[i][j]) > 0;
    }

    std::string name(int node) const {
        std::string text(1, node < n_ ? 'P' : 'R');  // appended, not "P" + ...: g++ 12 at -O3 warns of an overlap there
        return text.append(std::to_string(node < n_ ? node + 1 : node - n_ + 1));
    }

    // Depth first; a grey node met again closes the cycle along the path.
    bool visit(int node) {
        colour_[static_cast<std::size_t>(node)] = Grey;
        path_.push_back(node);
        for (int next = 0; next < n_ + m_; ++next) {
            if (!edge(node, next)) continue;
            if (colour_[static_cast<std::size_t>(next)] == Grey) {
                // A grey node is on the path, so this scan ends. The lead-in is left out: path P1,
                // R1, P2 meeting R1 again gives R1, P2, R1.
                std::size_t k = 0;
                while (path_[k] != next) ++k;
                for (; k < path_.size(); ++k) cycle_.push_back(name(path_[k]));
                cycle_.push_back(name(next));
                return true;
            }
            if (colour_[static_cast<std::size_t>(next)] == White && visit(next)) return true;
        }
        colour_[static_cast<std::size_t>(node)] = Black;
        path_.pop_back();
        return false;
    }

    // Must outlive the search.
    const EstadoCalculo& s_;
    int n_, m_;
    std::vector<Colour> colour_;
    std::vector<int> path_;
    std::vector<std::string> cycle_;
};

}  // namespace

std::optional<std::vector<std::string>> find_cycle(const EstadoCalculo& state) { return Search(state).run(); }

std::string cycle_text(const std::vector<std::string>& cycle) {
    std::string text;
    for (const auto& node : cycle) text.append(text.empty() ? "" : " → ").append(node);
    return text;
}

}  // namespace calculo

#include "generate.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <random>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "calculo/banqueiro.h"
#include "calculo/scenario_run.h"
#include "cenario/write.h"

namespace cli {

namespace {

// Draws from the generator alone: the standard's distributions differ from
// one library to the next, and one --semente must give the same exercises everywhere.
class Draw {
public:
    explicit Draw(std::uint64_t random_start) : engine_(random_start) {}

    // Uniform in [least, most], without bias.
    int operator()(int least, int most) {
        const auto span = static_cast<std::uint64_t>(most - least) + 1;
        const std::uint64_t threshold = (0 - span) % span;  // 2^64 mod span
        std::uint64_t x;
        do x = engine_();
        while (x < threshold);
        return least + static_cast<int>(x % span);
    }

private:
    std::mt19937_64 engine_;
};

// One of the items, each as likely.
template <class T>
const T& one_of(const std::vector<T>& items, Draw& draw) {
    return items[static_cast<std::size_t>(draw(0, static_cast<int>(items.size()) - 1))];
}

// One exercise of at least least_n processes, or none when every process
// already holds all it could ever get of every type, so that no request
// fits (the caller draws again).
std::optional<cenario::Scenario> exercise(const Options& options, int least_n, Draw& draw) {
    cenario::Scenario cenario;
    const int m = cenario.QtdeRecursos = options.resources ? *options.resources : draw(1, 6);
    const int n = cenario.QtdeProcessos = options.processes ? *options.processes : draw(least_n, 5);
    std::array<int, 7> E{};
    std::array<std::array<int, 7>, 6> C{}, R{};

    int total = 0;
    for (int j = 1; j <= m; ++j) {
        E[j] = draw(1, 9);
        // Each instance is held by a random process, or by none.
        for (int u = 0; u < E[j]; ++u)
            if (draw(0, 1) == 1) ++C[draw(1, n)][j], ++total;
    }
    if (total == 0) C[draw(1, n)][draw(1, m)] = 1;  // an empty grid would be refused
    if (options.negative) {
        // One resource type given out past what exists.
        const int j = draw(1, m);
        int held = 0;
        for (int i = 1; i <= n; ++i) held += C[i][j];
        for (int extra = E[j] - held + draw(1, 3); extra > 0; --extra) ++C[draw(1, n)][j];
    }

    // Each request at most what the process could ever get of that type.
    std::vector<std::pair<int, int>> open;  // the cells where a request fits
    total = 0;
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= m; ++j) {
            if (C[i][j] >= E[j]) continue;
            open.emplace_back(i, j);
            R[i][j] = draw(0, E[j] - C[i][j]);
            total += R[i][j];
        }
    if (open.empty()) return std::nullopt;
    if (total == 0) {  // an empty grid would be refused
        const auto [i, j] = open[static_cast<std::size_t>(draw(0, static_cast<int>(open.size()) - 1))];
        R[i][j] = 1;
    }

    for (int j = 1; j <= m; ++j) {
        cenario.existing[static_cast<std::size_t>(j - 1)] = std::to_string(E[j]);
        for (int i = 1; i <= n; ++i) {
            calculo::Celula(cenario.allocation, i, j) = std::to_string(C[i][j]);
            calculo::Celula(cenario.requests, i, j) = std::to_string(R[i][j]);
        }
    }
    return cenario;
}

// What a banker's exercise comes to: whether its state is safe, and what
// becomes of its request.
struct BankerEnd {
    bool safe;
    calculo::Decisao::Resultado result;
};

// Every end worth asking, those of one end of a request side by side. None
// is unsafe with its request granted: a state that is safe with a request
// granted is safe without it.
constexpr BankerEnd banker_ends[] = {
    {true, calculo::Decisao::Atendido},
    {true, calculo::Decisao::Espera},   {false, calculo::Decisao::Espera},
    {true, calculo::Decisao::Recusado}, {false, calculo::Decisao::Recusado},
};

// The kinds an end is of: one for its state, one for its request.
Options::Ending state_kind(const BankerEnd& end) { return end.safe ? Options::Safe : Options::Unsafe; }
Options::Ending request_kind(const BankerEnd& end) {
    switch (end.result) {
    case calculo::Decisao::Atendido: return Options::Granted;
    case calculo::Decisao::Espera: return Options::Waits;
    case calculo::Decisao::Recusado:
    case calculo::Decisao::Excede: break;
    }
    return Options::Refused;
}

int least_processes(const BankerEnd& end) {
    return std::max(least_processes(state_kind(end)), least_processes(request_kind(end)));
}

// The end of each banker's exercise, among those of the kind asked for that
// the number of processes allows: each end of a request in an equal share,
// then its state safe or not in equal shares where the end allows both.
BankerEnd banker_end_of(const Options& options, Draw& draw) {
    const auto allowed = [&](const BankerEnd& end) {
        const Options::Ending kind = options.ending;
        return (kind == Options::Mixed || kind == state_kind(end) || kind == request_kind(end)) &&
               least_processes(end) <= options.processes.value_or(5);
    };
    std::vector<calculo::Decisao::Resultado> results;
    for (const auto& end : banker_ends)
        if (allowed(end) && (results.empty() || results.back() != end.result)) results.push_back(end.result);
    const auto result = one_of(results, draw);
    std::vector<BankerEnd> ends;
    for (const auto& end : banker_ends)
        if (allowed(end) && end.result == result) ends.push_back(end);
    return one_of(ends, draw);
}

// An avoidance exercise that ends as drawn, drawn again until it does. Some
// process runs in every run it shows, and its request asks something.
cenario::Scenario avoidance_exercise(const Options& options, Draw& draw) {
    const BankerEnd wanted = banker_end_of(options, draw);
    for (;;) {
        cenario::Scenario cenario;
        const int m = cenario.QtdeRecursos = options.resources ? *options.resources : draw(1, 6);
        const int n = cenario.QtdeProcessos = options.processes ? *options.processes : draw(least_processes(wanted), 5);
        std::array<int, 7> E{}, D{};
        std::array<std::array<int, 7>, 6> C{}, Max{};
        // Needs drawn evenly make safe states rare among many resource types,
        // needs leaning small make unsafe ones rare among few: each state is
        // drawn one way or the other.
        const bool small_needs = draw(0, 1) == 1;
        int claimed = 0;
        for (int j = 1; j <= m; ++j) {
            D[j] = E[j] = draw(1, 9);
            for (int u = 0; u < E[j]; ++u)
                if (draw(0, 2) != 0) ++C[draw(1, n)][j], --D[j];
            // Each claim at most what exists.
            for (int i = 1; i <= n; ++i) {
                const int most = E[j] - C[i][j];
                claimed += Max[i][j] = C[i][j] + draw(0, small_needs ? draw(0, most) : most);
            }
        }
        if (claimed == 0) continue;  // a Max grid of 0 would be refused
        for (int j = 1; j <= m; ++j) {
            cenario.existing[static_cast<std::size_t>(j - 1)] = std::to_string(E[j]);
            for (int i = 1; i <= n; ++i) {
                calculo::Celula(cenario.allocation, i, j) = std::to_string(C[i][j]);
                calculo::Celula(cenario.claims, i, j) = std::to_string(Max[i][j]);
            }
        }
        cenario.declared = calculo::Declaracao::Maximo;
        const auto state = std::get<calculo::EstadoBanqueiro>(calculo::avoidance_state(
            m, n, cenario.existing, cenario.allocation, calculo::Declaracao::Maximo, cenario.claims));
        const auto safety = calculo::safety(state);
        if (safety->safe != wanted.safe || safety->sequence.empty()) continue;

        // The request: within the need, and past D for one that waits, else
        // within D; from a process that can ask so.
        const auto most = [&](int i, int j) {
            const int need = Max[i][j] - C[i][j];
            return wanted.result == calculo::Decisao::Espera ? need : std::min(need, D[j]);
        };
        // Whether it asks something, and for one that waits passes D.
        const auto fits = [&](const std::array<int, 7>& q) {
            for (int j = 1; j <= m; ++j)
                if (q[j] > (wanted.result == calculo::Decisao::Espera ? D[j] : 0)) return true;
            return false;
        };
        std::vector<int> askers;
        for (int i = 1; i <= n; ++i) {
            std::array<int, 7> q{};
            for (int j = 1; j <= m; ++j) q[j] = most(i, j);
            if (fits(q)) askers.push_back(i);
        }
        if (askers.empty()) continue;
        const int k = one_of(askers, draw);
        std::array<int, 7> q{};
        do
            for (int j = 1; j <= m; ++j) q[j] = draw(0, most(k, j));
        while (!fits(q));
        calculo::Pedido pedido{k, {}};
        for (int j = 1; j <= m; ++j) pedido.quantidades[static_cast<std::size_t>(j - 1)] = std::to_string(q[j]);

        const auto decision = std::get<calculo::Decisao>(calculo::decide(state, pedido));
        if (decision.result != wanted.result) continue;
        if (decision.result == calculo::Decisao::Recusado && decision.safety_after->sequence.empty()) continue;
        cenario.pedido = pedido;
        return cenario;
    }
}

// How many processes the run of the scenario lets run and how many it
// leaves blocked; nothing when the input steps refuse it.
struct Ending {
    std::size_t ran;
    std::size_t blocked;
};

std::optional<Ending> ending_of(const cenario::Scenario& scenario) {
    const auto run = calculo::run_scenario(scenario);
    const auto* result = std::get_if<calculo::Result>(&run);
    if (!result) return std::nullopt;
    return Ending{result->order.size(), result->blocked.size()};
}

// Whether the scenario ends as the kind asks; some process always runs, so
// that there is something to work out.
bool ends_as(Options::Ending kind, const Ending& ending) {
    switch (kind) {
    case Options::Finishes: return ending.blocked == 0;
    case Options::Partial: return ending.ran >= 2 && ending.blocked > 0;
    case Options::Deadlock: return ending.ran == 1;
    case Options::Safe:
    case Options::Unsafe:
    case Options::Granted:
    case Options::Waits:
    case Options::Refused:
    case Options::Mixed: break;
    }
    return false;
}

// The kind of each exercise: the one asked for, or for a mix one drawn
// among those that the number of processes allows.
Options::Ending kind_of(const Options& options, Draw& draw) {
    if (options.ending != Options::Mixed) return options.ending;
    std::vector<Options::Ending> kinds;
    for (const auto kind : {Options::Finishes, Options::Partial, Options::Deadlock})
        if (least_processes(kind) <= options.processes.value_or(5)) kinds.push_back(kind);
    return kinds[static_cast<std::size_t>(draw(0, static_cast<int>(kinds.size()) - 1))];
}

// An exercise of that kind, drawn again until it is one. With --negativo no
// process runs, whatever the kind.
cenario::Scenario exercise_of(const Options& options, Draw& draw) {
    if (options.negative) {
        for (;;)
            if (auto scenario = exercise(options, 1, draw)) return *scenario;
    }
    const Options::Ending kind = kind_of(options, draw);
    for (;;) {
        auto scenario = exercise(options, least_processes(kind), draw);
        if (!scenario) continue;
        if (const auto ending = ending_of(*scenario); ending && ends_as(kind, *ending)) return *scenario;
    }
}

}  // namespace

ExitStatus generate(const Options& options, Output& out) {
    std::uint64_t random_start;
    if (options.random_start) {
        random_start = *options.random_start;
    } else {
        std::random_device device;
        random_start = (static_cast<std::uint64_t>(device()) << 32) | device();
        complain("--semente " + std::to_string(random_start));
    }
    Draw draw(random_start);
    for (std::uint64_t k = 0; k < options.amount && !out.failed(); ++k) {
        out.write(cenario::write_scenario_line(options.banker ? avoidance_exercise(options, draw)
                                                              : exercise_of(options, draw)));
        out.flush_if_full();
    }
    return finished;
}

}  // namespace cli

// The graph of any scenario, or of a fixed one under any title: every step's
// SVG, and the picture of the scenario before a run, is XML that a parser
// reads whole; an avoidance scenario's, the banker's graph.
//
// The input is a scenario file; when it is not one, a fixed scenario takes
// the whole input as its title.

#include <QByteArray>
#include <QString>
#include <QXmlStreamReader>

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "calculo/avoidance_run.h"
#include "calculo/scenario_run.h"
#include "cenario/read.h"
#include "grafo/scenario_graph.h"

namespace {

void check(bool holds) {
    if (!holds) __builtin_trap();
}

constexpr std::string_view Fixed = R"({"recursos": 2, "processos": 2, "existentes": ["3", "2"],
    "alocacao": [["1", "0"], ["1", "1"]], "requisicoes": [["2", "2"], ["1", "0"]]})";

void check_svg(const std::string& svg) {
    QXmlStreamReader xml(QByteArray::fromStdString(svg));
    while (!xml.atEnd()) xml.readNext();
    check(!xml.hasError());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    auto parsed = cenario::read_scenario(input);
    if (!std::holds_alternative<cenario::Scenario>(parsed)) {
        parsed = cenario::read_scenario(Fixed);
        // A title is UTF-8 (the reader refuses anything else): the bytes as
        // the reader would take them, their ill-formed pieces replaced.
        std::get<cenario::Scenario>(parsed).title = QString::fromUtf8(input.data(), static_cast<int>(size)).toStdString();
    }
    const auto& scenario = std::get<cenario::Scenario>(parsed);
    if (scenario.declared) {
        const auto run = calculo::run_avoidance(scenario);
        if (const auto* result = std::get_if<calculo::AvoidanceResult>(&run)) {
            const grafo::RunGraph graph(*result, scenario.title);
            for (int step = 0; step <= graph.last_step(); ++step) check_svg(graph.svg(step));
        }
        if (const auto before = grafo::banker_boxes_graph(scenario)) check_svg(before->svg(0));
        return 0;
    }
    const auto graph = grafo::run_graph(calculo::run_scenario(scenario), scenario.title);
    if (graph)
        for (int step = 0; step <= graph->last_step(); ++step) check_svg(graph->svg(step));
    if (const auto before = grafo::scenario_graph(scenario)) check_svg(before->svg(0));
    return 0;
}

// Any bytes as a scenario file: a read either gives a scenario that writes
// and reads back to itself in both layouts, or one fault on one line; and
// as a batch line, which reads the same scenario.

#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <variant>

#include "cenario/read.h"
#include "cenario/write.h"

namespace {

void check(bool ok) {
    if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto parsed = cenario::read_scenario(text);
    // The same bytes as a batch line: one fault on one line, or the same
    // scenario, with an answer only where the scenario reader saw a key it does not know.
    const auto line = cenario::read_answer_line(text);
    if (const auto* fault = std::get_if<cenario::Fault>(&line)) {
        check(!fault->message.empty() && fault->message.find('\n') == std::string_view::npos);
        check(!std::holds_alternative<cenario::Scenario>(parsed));
    } else if (const auto* alone = std::get_if<cenario::Scenario>(&parsed)) {
        check(std::get<cenario::AnswerLine>(line).scenario == *alone && !std::get<cenario::AnswerLine>(line).answer);
    }
    if (const auto* fault = std::get_if<cenario::Fault>(&parsed)) {
        check(fault->kind == cenario::Fault::Malformed && !fault->message.empty());
        check(fault->message.find('\n') == std::string_view::npos);
        check(fault->row >= 0 && fault->column >= 0);
        return 0;
    }
    const auto& cenario = std::get<cenario::Scenario>(parsed);
    check(cenario.QtdeRecursos >= 1 && cenario.QtdeRecursos <= 6);
    check(cenario.QtdeProcessos >= 1 && cenario.QtdeProcessos <= 5);
    for (const auto& written_text : {cenario::write_scenario(cenario), cenario::write_scenario_line(cenario)}) {
        const auto reread = cenario::read_scenario(written_text);
        check(std::holds_alternative<cenario::Scenario>(reread) && std::get<cenario::Scenario>(reread) == cenario);
    }
    return 0;
}

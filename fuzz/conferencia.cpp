// The answer check on any scenario and any typed answer. The input's first
// line is the order as typed, its second the blocked processes as typed (a
// line that is not there: no blocked set given), the rest a scenario file.
//
// A typed answer is read, or refused in one short line; a scenario that the
// steps take is checked without a crash, its verdict told a line a sentence;
// and the run's own order and blocked set are always a right answer.

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "calculo/conferencia.h"
#include "calculo/notacao.h"
#include "calculo/scenario_run.h"
#include "cenario/read.h"

namespace {

void check(bool holds) {
    if (!holds) __builtin_trap();
}

// The next line of the text, taken off it.
std::string_view take_line(std::string_view& text) {
    const auto feed = text.find('\n');
    const std::string_view line = text.substr(0, feed);
    text.remove_prefix(feed == std::string_view::npos ? text.size() : feed + 1);
    return line;
}

// A typed list read, or its refusal checked and nothing.
std::optional<std::vector<int>> typed(std::string_view text) {
    auto read = calculo::read_processes(text);
    if (const auto* error = std::get_if<calculo::NotationError>(&read)) {
        // What was typed is quoted cut: a long answer makes no long line.
        check(!error->message.empty() && error->message.find('\n') == std::string::npos);
        check(error->message.size() < 1024);
        return std::nullopt;
    }
    return std::get<std::vector<int>>(std::move(read));
}

void check_lines(const std::vector<std::string>& lines) {
    for (const auto& line : lines) check(!line.empty() && line.find('\n') == std::string::npos);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::string_view order_text = take_line(text);
    const bool blocked_given = text.find('\n') != std::string_view::npos;
    const std::string_view blocked_text = blocked_given ? take_line(text) : std::string_view();
    const auto order = typed(order_text);
    const auto blocked = blocked_given ? typed(blocked_text) : std::optional<std::vector<int>>(std::vector<int>());

    const auto parsed = cenario::read_scenario(text);
    const auto* scenario = std::get_if<cenario::Scenario>(&parsed);
    if (!scenario) return 0;
    const auto run = calculo::run_scenario(*scenario);
    const auto* result = std::get_if<calculo::Result>(&run);
    if (!result) return 0;

    const calculo::Verdict own = calculo::check_answer(result->before, {result->order, result->blocked});
    check(own.right && own.blocked_right == true && own.valid_orders >= 1);
    check_lines(calculo::hint_lines(own));
    check(calculo::answer_lines(own).empty());

    if (order && blocked) {
        const calculo::Answer answer{*order, blocked_given ? blocked : std::nullopt};
        const calculo::Verdict verdict = calculo::check_answer(result->before, answer);
        check(verdict.right == verdict.reason.empty());
        check(verdict.valid_orders == own.valid_orders);
        check_lines(calculo::hint_lines(verdict));
        check_lines(calculo::answer_lines(verdict));
    }
    return 0;
}

#include "batch.h"

#include <memory>
#include <string_view>
#include <utility>

#include "calculo/conferencia.h"
#include "cenario/documents.h"
#include "cenario/fault_text.h"
#include "cenario/file.h"
#include "cenario/read.h"
#include "cenario/write.h"
#include "input.h"
#include "lines.h"
#include "posix/system_error.h"

namespace cli {

namespace {

// The run of the document's scenario and, when it carries a student's
// answer, its verdict, told as an outcome that reads the result where the
// run left it; with `echo`, the scenario on one line, before it is told.
void answer(std::string_view document, std::optional<std::string>* echo, const auto& tell) {
    auto parsed = cenario::read_answer_line(document);
    if (const auto* fault = std::get_if<cenario::Fault>(&parsed)) return tell(failure(*fault));
    const auto& [scenario, student] = std::get<cenario::AnswerLine>(parsed);
    if (echo) {
        *echo = cenario::write_scenario_line(scenario);
        (*echo)->pop_back();  // its line feed
    }
    if (scenario.declared) {
        if (student && student->blocked)
            return tell(usage_failure("\"bloqueados\" não vale para um cenário do banqueiro, que não tem bloqueados"));
        auto run = calculo::run_avoidance(scenario);
        if (auto* result = std::get_if<calculo::AvoidanceResult>(&run); result && student)
            result->conferencia = calculo::check_sequence(result->state, student->order);
        return tell(outcome_of(run));
    }
    auto run = calculo::run_scenario(scenario);
    if (auto* result = std::get_if<calculo::Result>(&run); result && student)
        result->conferencia = calculo::check_answer(result->before, *student);
    tell(outcome_of(run));
}

// Answers one input's documents; false when it could not be read on.
bool answer_input(int fd, const std::string& name, bool echo, long long& number, ExitStatus& status, Output& out) {
    const auto answer_one = [&](const Outcome& outcome, long long line, std::optional<std::string> scenario) {
        if (const auto* failed = std::get_if<Failure>(&outcome); failed && failed->status == malformed) {
            status = malformed;
            complain("linha " + std::to_string(line) + ": " + failed->error);
        }
        append_answer(out.buffer(), outcome, BatchLine{line, std::move(scenario)});
    };
    const auto take = [&](cenario::Documents::Got got, std::string_view document, long long line) {
        if (got == cenario::Documents::TooLong)
            return answer_one(failure(cenario::Fault{cenario::Fault::Malformed, cenario::too_large("o cenário")}), line,
                              std::nullopt);
        std::optional<std::string> scenario;
        answer(document, echo ? &scenario : nullptr,
               [&](const Outcome& outcome) { answer_one(outcome, line, std::move(scenario)); });
    };
    cenario::Documents documents;
    auto lines = std::make_unique<Lines>(fd);
    std::string line;
    for (; !out.failed(); ++number) {
        const Lines::Got got = lines->next(line);
        if (got == Lines::End) break;
        if (got == Lines::Line) {
            documents.add(line, number, take);
        } else {
            documents.finish(take);
            answer_one(got == Lines::TooLong
                           ? failure(cenario::Fault{cenario::Fault::Malformed, cenario::too_large("a linha")})
                           : failure(cenario::Fault{cenario::Fault::Unreadable,
                                                    "não foi possível ler " + name + ": " +
                                                        posix::system_error(lines->error())}),
                       number, std::nullopt);
        }
        if (got == Lines::Error) return false;
        // Whoever waits for this answer before sending more gets it now; input
        // at hand fills the buffer first, as a file does. The rest of an
        // endless line may never come, so its refusal goes out at once.
        if (got == Lines::TooLong || !lines->at_hand())
            out.flush();
        else
            out.flush_if_full();
    }
    documents.finish(take);
    return true;
}

}  // namespace

ExitStatus run_batch(const Options& options, Output& out) {
    ExitStatus status = finished;
    long long number = 1;  // the lines are counted over the inputs, one after another
    // Answers appended to the file they are read from would be read back
    // until the disk is full: the output is refused as an input.
    const bool read = read_each_stream(options.file_names, out.fd(), [&](int fd, const std::string& name) {
        if (!answer_input(fd, name, options.echo, number, status, out)) return false;
        out.flush_if_full();
        return true;
    });
    return read ? status : malformed;
}

}  // namespace cli

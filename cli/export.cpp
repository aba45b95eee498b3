#include "export.h"

#include <string>
#include <utility>
#include <variant>

#include "cenario/documents.h"
#include "cenario/fault_text.h"
#include "cenario/read.h"
#include "escape.h"
#include "exercise.h"
#include "gift.h"
#include "input.h"
#include "latex.h"
#include "lines.h"
#include "moodle.h"
#include "posix/system_error.h"
#include "questions.h"
#include "spool.h"

namespace cli {

namespace {

// The input file's name without its folder and extension; for standard
// input, several files, or a name that is not plain text, what the
// exercises are about.
std::string default_name(const std::vector<std::string>& file_names) {
    const std::string& file_name = file_names.front();
    std::string name = file_name.substr(file_name.find_last_of('/') + 1);
    name = name.substr(0, name.find_last_of('.'));
    if (file_names.size() > 1 || file_name == "-" || name.empty() || !is_plain_text(name)) return "Detecção de deadlock";
    return name;
}

// Each scenario document of the spooled input with its first line; false,
// after its line on standard error, when the input could not be read back.
template <typename Take>
bool for_each_document(Spool& input, Take take) {
    const int fd = input.rewound();
    Lines lines(fd);
    cenario::Documents documents;
    std::string line;
    Lines::Got got = fd < 0 ? Lines::Error : Lines::Line;
    for (long long number = 1; got != Lines::Error && (got = lines.next(line)) == Lines::Line; ++number)
        documents.add(line, number, take);
    if (got == Lines::Error) {
        complain("não foi possível reler a entrada: " + posix::system_error(fd < 0 ? input.error() : lines.error()));
        return false;
    }
    documents.finish(take);
    return true;
}

// The exercise of one document, detection or avoidance, or why it is none.
using Made = std::variant<Exercise, AvoidanceExercise, Failure>;
Made exercise_of(cenario::Documents::Got got, std::string_view document) {
    if (got == cenario::Documents::TooLong)
        return failure(cenario::Fault{cenario::Fault::Malformed, cenario::too_large("o cenário")});
    auto parsed = cenario::read_scenario(document);
    if (const auto* fault = std::get_if<cenario::Fault>(&parsed)) return failure(*fault);
    const auto& scenario = std::get<cenario::Scenario>(parsed);
    if (scenario.declared) {
        auto run = calculo::run_avoidance(scenario);
        if (auto* result = std::get_if<calculo::AvoidanceResult>(&run)) return make_exercise(scenario, std::move(*result));
        return failure(std::get<calculo::RecusaBanqueiro>(run));
    }
    auto run = calculo::run_scenario(scenario);
    if (auto* result = std::get_if<calculo::Result>(&run)) return make_exercise(scenario, std::move(*result));
    return failure(std::get<calculo::Refusal>(run));
}

// Writes the exercise, numbered, in the chosen format; its worked answer
// into the key when there is one.
template <typename Shown>
void append_exercise(const Options& options, Output& out, Spool* key, const std::string& title, std::size_t number,
                     std::size_t width, const Shown& exercise) {
    switch (options.format) {
    case Options::Moodle:
        if (number == 1) begin_moodle(out.buffer(), title);
        append_moodle_question(out.buffer(), exercise_name(number, width), exercise);
        break;
    case Options::Gift:
        if (number == 1) begin_gift(out.buffer(), title);
        append_gift_questions(out.buffer(), exercise_name(number, width), exercise);
        break;
    case Options::Latex:
        if (number == 1) begin_latex(out.buffer(), title);
        append_latex_exercise(out.buffer(), number, exercise);
        if (key) {
            append_latex_key(key->buffer(), number, exercise);
            key->flush_if_full();
        }
        break;
    }
}

}  // namespace

ExitStatus export_exercises(const Options& options, Output& out) {
    // The input waits in a temporary file, read once to count its documents
    // and once to make them exercises, so that memory stays flat.
    Spool input;
    if (const ExitStatus copied = spool_inputs(options.file_names, input); copied != finished) return copied;
    const std::string title = options.category ? *options.category : default_name(options.file_names);

    // The names are numbered so that they sort: as wide as the count of documents.
    std::size_t documents = 0;
    if (!for_each_document(input, [&](auto, std::string_view, long long) { ++documents; })) return lost;
    const std::size_t width = name_width(documents);

    // Each exercise is written as soon as it is made; the format's start
    // waits for the first, so that an input with none writes nothing.
    ExitStatus status = finished;
    std::size_t made = 0;
    // The answer key comes after every exercise: it waits in a temporary file meanwhile.
    std::optional<Spool> key;
    if (options.answer_key) key.emplace();
    const bool read_back = for_each_document(input, [&](cenario::Documents::Got got, std::string_view document, long long line) {
        if (out.failed()) return;
        auto made_now = exercise_of(got, document);
        if (const auto* failed = std::get_if<Failure>(&made_now)) {
            complain("linha " + std::to_string(line) + ": " + failed->error + "; o cenário ficou fora dos exercícios");
            if (status != malformed) status = failed->status;
            return;
        }
        const std::size_t number = ++made;
        Spool* const answer_key = key ? &*key : nullptr;
        if (const auto* exercise = std::get_if<Exercise>(&made_now))
            append_exercise(options, out, answer_key, title, number, width, *exercise);
        else
            append_exercise(options, out, answer_key, title, number, width, std::get<AvoidanceExercise>(made_now));
        out.flush_if_full();
    });
    if (!read_back) return lost;
    // An empty quiz or sheet is no class's exercises: nothing is written.
    if (made == 0) {
        if (status == finished)
            complain((options.file_names.size() == 1 ? input_name(options.file_names.front()) : "a entrada") +
                     " não tem nenhum cenário");
        return status == finished ? malformed : status;
    }
    if (options.format == Options::Moodle) end_moodle(out.buffer());
    if (options.format == Options::Latex) {
        if (key) {
            begin_latex_key(out.buffer());
            if (!key->copy_to(out)) {
                complain("não foi possível guardar o gabarito: " + posix::system_error(key->error()));
                return lost;
            }
        }
        end_latex(out.buffer());
    }
    return status;
}

}  // namespace cli

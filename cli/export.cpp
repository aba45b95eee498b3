#include "export.h"

#include "escape.h"
#include "exercise.h"
#include "gift.h"
#include "input.h"
#include "latex.h"
#include "moodle.h"

namespace cli {

namespace {

// The input file's name without its folder and extension; for standard
// input, or a name that is not plain text, what the exercises are about.
std::string default_name(const std::string& file_name) {
    std::string name = file_name.substr(file_name.find_last_of('/') + 1);
    name = name.substr(0, name.find_last_of('.'));
    if (file_name == "-" || name.empty() || !is_plain_text(name)) return "Detecção de deadlock";
    return name;
}

}  // namespace

ExitStatus export_exercises(const Options& options, Output& out) {
    const auto set = read_exercises(options.file_name);
    if (!set) return malformed;
    // An empty quiz or sheet is no class's exercises: nothing is written.
    if (set->exercises.empty()) {
        if (set->status == finished) complain(input_name(options.file_name) + " não tem nenhum cenário");
        return set->status == finished ? malformed : set->status;
    }
    const std::string title = options.category ? *options.category : default_name(options.file_name);
    switch (options.format) {
    case Options::Moodle: append_moodle(out.buffer(), title, set->exercises); break;
    case Options::Gift: append_gift(out.buffer(), title, set->exercises); break;
    case Options::Latex: append_latex(out.buffer(), title, set->exercises, options.answer_key); break;
    }
    return set->status;
}

}  // namespace cli

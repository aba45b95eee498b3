// Any scenario, under any title and category, made an exercise in the three
// formats, each read back: the Moodle quiz by an XML parser, with the title
// in its question's name; the GIFT questions by their structure (a name in
// "::", the answers in one pair of unescaped braces, a question a line); the
// LaTeX sheet by its braces, balanced outside escapes, and no line past what
// TeX reads of one.
//
// The input's first line is the category, the rest a scenario file; when it
// is not one, a fixed scenario takes the whole input as its title, when the
// reader would take it as one.

#include <QByteArray>
#include <QString>
#include <QXmlStreamReader>

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "calculo/scenario_run.h"
#include "cenario/read.h"
#include "cli/escape.h"
#include "cli/exercise.h"
#include "cli/gift.h"
#include "cli/latex.h"
#include "cli/moodle.h"

namespace {

void check(bool holds) {
    if (!holds) __builtin_trap();
}

constexpr std::string_view Fixed = R"({"recursos": 2, "processos": 2, "existentes": ["3", "2"],
    "alocacao": [["1", "0"], ["1", "1"]], "requisicoes": [["2", "2"], ["1", "0"]]})";

void check_moodle(const std::string& quiz, const cli::Exercise& exercise) {
    QXmlStreamReader xml(QByteArray::fromStdString(quiz));
    bool in_name = false;
    int names = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("name")) in_name = true;
        if (in_name && xml.isStartElement() && xml.name() == QLatin1String("text")) {
            const QString name = xml.readElementText();
            if (exercise.title) check(name.endsWith(": " + QString::fromStdString(*exercise.title)));
            ++names;
            in_name = false;
        }
    }
    check(!xml.hasError() && names == 1);
}

// GIFT's structure: every question on a line of its own (blank lines
// between), its name between "::", its answers between the one pair of
// braces that no backslash escapes.
void check_gift(const std::string& gift) {
    std::size_t questions = 0;
    std::size_t start = gift.find("\n\n");  // after the category
    check(start != std::string::npos);
    for (start += 2; start < gift.size();) {
        const std::size_t end = gift.find('\n', start);
        check(end != std::string::npos);
        const std::string_view line(gift.data() + start, end - start);
        if (!line.empty()) {
            ++questions;
            check(line.starts_with("::") && line.find("::", 2) != std::string_view::npos && line.ends_with("}"));
            int opened = 0, closed = 0;
            for (std::size_t k = 0; k < line.size(); ++k) {
                if (line[k] == '\\') ++k;
                else opened += line[k] == '{', closed += line[k] == '}';
            }
            check(opened == 1 && closed == 1);
        }
        start = end + 1;
    }
    check(questions == 4);
}

// Braces balanced outside escapes, and no line longer than TeX's buffer.
void check_latex(const std::string& tex) {
    int depth = 0;
    std::size_t line = 0;
    for (std::size_t k = 0; k < tex.size(); ++k) {
        line = tex[k] == '\n' ? 0 : line + 1;
        check(line < 100000);
        if (tex[k] == '\\') ++k;
        else depth += tex[k] == '{' ? 1 : tex[k] == '}' ? -1 : 0;
        check(depth >= 0);
    }
    check(depth == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const auto feed = input.find('\n');
    std::string category(input.substr(0, feed));
    if (category.empty() || !cli::is_plain_text(category)) category = "Detecção de deadlock";
    auto parsed = cenario::read_scenario(feed == std::string_view::npos ? std::string_view() : input.substr(feed + 1));
    if (!std::holds_alternative<cenario::Scenario>(parsed)) {
        // A title as the reader takes one: UTF-8 without control characters.
        if (!cli::is_plain_text(input)) return 0;
        parsed = cenario::read_scenario(Fixed);
        std::get<cenario::Scenario>(parsed).title = std::string(input);
    }
    const auto& scenario = std::get<cenario::Scenario>(parsed);
    auto run = calculo::run_scenario(scenario);
    if (!std::holds_alternative<calculo::Result>(run)) return 0;
    const cli::Exercise exercise = cli::make_exercise(scenario, std::get<calculo::Result>(std::move(run)));

    std::string quiz;
    cli::begin_moodle(quiz, category);
    cli::append_moodle_question(quiz, "Exercício 1", exercise);
    cli::end_moodle(quiz);
    check_moodle(quiz, exercise);

    std::string gift;
    cli::begin_gift(gift, category);
    cli::append_gift_questions(gift, "Exercício 1", exercise);
    check_gift(gift);

    std::string tex, key;
    cli::begin_latex(tex, category);
    cli::append_latex_exercise(tex, 1, exercise);
    cli::append_latex_key(key, 1, exercise);
    cli::begin_latex_key(tex);
    tex += key;
    cli::end_latex(tex);
    check_latex(tex);
    return 0;
}

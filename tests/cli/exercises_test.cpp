// deadlock-cli's exercises for a class: the Moodle quiz, the GIFT questions
// and the LaTeX sheet, read back as the platforms and pdflatex read them.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "exemplo.h"
#include "readers.h"
#include "run_cli.h"

namespace {

using nlohmann::json;

// A folder of its own under the test's temporary folder.
std::string new_folder() {
    // mkdtemp replaces the six X's in place, so it needs the writable buffer of path, and path
    // holds the real folder name afterwards. Each call makes a new folder, which lets tests reuse
    // names such as prova.xml without meeting each other's files. The returned name ends in a
    // slash, so callers just append a file name.
    std::string path = testing::TempDir() + "exercicios-XXXXXX";
    if (!mkdtemp(path.data())) throw std::runtime_error("mkdtemp failed");
    return path + "/";
}

// The stream is a temporary that closes at the end of the statement, so the text is on disk before
// xmllint or pdflatex opens the file. Binary mode keeps line feeds as they are. An existing file
// is replaced, which the tests that write the same path twice rely on.
void write_file(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// The checks here are EXPECT, not ASSERT, because an ASSERT can stand only in a function that
// returns void. After a failure the caller therefore goes on with whatever was written.
std::string generated(const std::vector<std::string>& args) {
    const CliRun run = run_cli(args);
    EXPECT_EQ(run.status, 0) << run.err;
    return run.out;
}

// Exercises of every size, some with D starting negative.
std::string mixed_exercises() {
    // The two outputs can be joined as they are because each generated scenario ends with its own
    // line feed. The sum is 44 exercises, a number with two digits, and the tests that expect
    // names such as "Exercício 01" depend on that: fewer than 10 or more than 99 would change the
    // zeros.
    return generated({"--gerar", "40", "--semente", "2024"}) +
           generated({"--gerar", "4", "--semente", "5", "--negativo"});
}

// The --json answer of each line.
std::vector<json> answers_of(const std::string& lines) {
    // The batch gives one answer per scenario in input order, so answers_of(input)[k] belongs to
    // lines_of(input)[k] as long as the input has one scenario a line and no blank lines. Status 0
    // means that each line could be read, whether or not its scenario ends in deadlock.
    const CliRun run = run_cli({"--lote"}, lines);
    EXPECT_EQ(run.status, 0) << run.err;
    std::vector<json> answers;
    for (const auto& line : lines_of(run.out)) answers.push_back(json::parse(line));
    return answers;
}

// D before the run, read from the caption "D = (  2   1   0   0   )".
std::vector<int> d_before(const json& answer) {
    // Splitting at blanks makes the padding of the caption irrelevant. The caption "D = (  2   1
    // 0   0   )" gives the words D, =, (, 2, 1, 0, 0 and ), of which the four numbers remain.
    // Negative values pass through stoi with their sign, as the exercises made with --negativo
    // need.
    std::istringstream caption(answer.at("rotulo").get<std::string>());
    std::vector<int> D;
    for (std::string word; caption >> word;)
        if (word != "D" && word != "=" && word != "(" && word != ")") D.push_back(std::stoi(word));
    return D;
}

// Gives an order in the plain form that the tests use for comparison: {3, 1, 2} becomes "3 1 2",
// and an empty order becomes "nenhum", the word a student writes when no process can run.
std::string order_text(const std::vector<int>& order) {
    if (order.empty()) return "nenhum";
    std::string text;
    for (const int i : order) text += (text.empty() ? "" : " ") + std::to_string(i);
    return text;
}

// Every complete valid order of a scenario of whole numbers, found apart from
// the program: each process's requests fit D at its turn, it gives back what
// it holds, and once the order ends no other process fits.
std::set<std::string> valid_orders(const json& scenario) {
    // A search with backtracking over all choices, kept independent of the program so that the two
    // can be compared. With E = 2, C = 1, 0, 1 and R = 1, 0, 1 for three processes, D starts at 0:
    // only P2 fits, it gives back 0, nobody else fits, and the result is {"2"}.
    const int m = scenario.at("recursos"), n = scenario.at("processos");
    const auto cell = [&](const char* key, int i, int j) {
        return std::stoi(scenario.at(key)[i][j].get<std::string>());
    };
    // D is what exists less what is allocated, and it may start below zero. Then no request of 0
    // or more fits that resource type, as 0 <= -1 is false, so the first call finds no process and
    // the result is {"nenhum"}.
    std::vector<int> D(static_cast<std::size_t>(m));
    for (int j = 0; j < m; ++j) {
        D[j] = std::stoi(scenario.at("existentes")[j].get<std::string>());
        for (int i = 0; i < n; ++i) D[j] -= cell("alocacao", i, j);
    }
    std::set<std::string> orders;
    std::vector<int> order;
    std::vector<bool> done(static_cast<std::size_t>(n));
    // The lambda calls itself by name, which needs a declared type: with auto it could not be used
    // inside its own initializer. It works on D, order and done by reference, so each level sees
    // the state that the levels above it left.
    const std::function<void()> extend = [&] {
        bool any = false;
        for (int i = 0; i < n; ++i) {
            bool fits = !done[i];
            // The loop stops at the first resource type that falls short, and a process already
            // done starts with fits false and is not compared at all.
            for (int j = 0; j < m && fits; ++j) fits = cell("requisicoes", i, j) <= D[j];
            if (!fits) continue;
            any = true;
            done[i] = true;
            order.push_back(i + 1);
            // The process has finished: it returns its allocation, and its satisfied request
            // leaves no trace in D, since what it received comes back too. The search then goes on
            // from the larger D.
            for (int j = 0; j < m; ++j) D[j] += cell("alocacao", i, j);
            extend();
            // Undoes the three changes made before the recursive call. Without it the next process
            // tried at this level would find resources that were returned on another branch, and
            // the set would hold impossible orders.
            for (int j = 0; j < m; ++j) D[j] -= cell("alocacao", i, j);
            order.pop_back();
            done[i] = false;
        }
        // Only an order that cannot be extended is kept. If P3 can run and P1 after it, "3" alone
        // is not recorded, just "3 1" or what follows from it. When nobody fits at the very start,
        // order is empty and "nenhum" is recorded.
        if (!any) orders.insert(order_text(order));
    };
    // The first call starts with no process done and D as computed above; by the time it returns,
    // the undo steps have brought both back to that state.
    extend();
    return orders;
}

// An order in any of the forms a blank takes ("P3, P1, P2"), as "3 1 2".
std::string canonical_order(const std::string& form) {
    // Each digit is taken as a process number of its own, so "P3, P1, P2", "3,1,2" and "3 1 2" all
    // become "3 1 2". This holds for up to nine processes: "P10" would come out as "1 0". A form
    // without digits, such as "nenhum", is returned unchanged.
    std::string digits;
    for (const char c : form)
        if (c >= '0' && c <= '9') digits += (digits.empty() ? "" : " ") + std::string(1, c);
    return digits.empty() ? form : digits;
}

// The texts a student may write for an order given as "3 1 2": the numbers
// or the names, separated by blanks, commas, or both.
std::set<std::string> written_forms(const std::string& order) {
    // The word for an empty order has a single spelling here. Prefixes and separators have nothing
    // to act on.
    if (order == "nenhum") return {order};
    std::istringstream numbers(order);
    std::vector<std::string> processes;
    for (std::string number; numbers >> number;) processes.push_back(number);
    std::set<std::string> forms;
    for (const std::string prefix : {"", "P"})
        for (const std::string separator : {" ", ",", ", "}) {
            // Two prefixes with three separators make six forms for two or more processes: "3 1",
            // "3,1", "3, 1", "P3 P1", "P3,P1" and "P3, P1". With a single process the separator is
            // not used, so the set keeps just two, such as "2" and "P2".
            std::string form;
            for (const auto& process : processes) form += (form.empty() ? "" : separator) + prefix + process;
            forms.insert(form);
        }
    return forms;
}

// Turns the numbers of --json into the labels of the choices, so [1, 3] becomes P1 and P3. An
// empty list becomes "nenhum", which is then itself the right choice to tick.
std::vector<std::string> process_names(const json& processes) {
    std::vector<std::string> names;
    for (const int i : processes) names.push_back("P" + std::to_string(i));
    if (names.empty()) names.push_back("nenhum");
    return names;
}

// The right choices of the blocked question: each shares 100%, the wrong ones -100%.
std::vector<std::string> right_choices(const std::vector<GradedAnswer>& answers, int n) {
    // Checks the weights and returns the texts with positive weight in their order. With three
    // processes of which P1 and P3 are blocked, the right ones are worth 50% each, while P2 and
    // nenhum together take away 100%. A student who ticks everything thus ends with nothing.
    std::vector<std::string> right, all;
    double right_total = 0, wrong_total = 0;
    for (const auto& answer : answers) {
        all.push_back(answer.text);
        if (answer.percent > 0) {
            right.push_back(answer.text);
            right_total += answer.percent;
        } else {
            wrong_total += answer.percent;
        }
    }
    // The full list of choices is compared in order, P1 to Pn and then nenhum. The choices offered
    // must depend on the number of processes alone, so that they tell nothing about the answer.
    std::vector<std::string> every;
    for (int i = 1; i <= n; ++i) every.push_back("P" + std::to_string(i));
    every.push_back("nenhum");
    EXPECT_EQ(all, every) << "every process and nenhum, always";
    // The tolerance is for shares such as a third, which have no exact decimal form: three of them
    // add up to slightly less than 100. The wrong total can be demanded in every case because
    // nenhum is wrong when a process is blocked, and each process is wrong when none is.
    EXPECT_NEAR(right_total, 100, 0.001);
    EXPECT_NEAR(wrong_total, -100, 0.001) << "there is always a wrong choice";
    return right;
}

// Asks xmllint for the value of one expression. With string() the answer is the text as an XML
// reader sees it, entities and CDATA sections resolved, which is why the tests compare it with
// plain text. A node that does not exist gives an empty string, seen by the caller as a failed
// comparison.
std::string xpath(const std::string& file, const std::string& expression) {
    const CliRun run = run_program(XMLLINT, {"--xpath", expression, file});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(run.out.ends_with('\n'));
    return run.out.substr(0, run.out.size() - 1);  // xmllint ends its answer with a line feed
}

// Compares the quiz with two sources: the program's own --json answers for D and the blocked
// processes, and the separate search in valid_orders for the orders. The first guards against a
// quiz that disagrees with the program, the second against both being wrong in the same way.
TEST(Moodle, EachQuestionHoldsTheAnswersOfItsScenario) {
    const std::string input = mixed_exercises();
    const auto answers = answers_of(input);
    const auto scenarios = lines_of(input);
    const CliRun run = run_cli({"--moodle"}, input);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const std::string file = new_folder() + "prova.xml";
    write_file(file, run.out);
    const CliRun lint = run_program(XMLLINT, {"--noout", file});
    ASSERT_EQ(lint.status, 0) << lint.err;
    EXPECT_EQ(lint.err, "");

    EXPECT_EQ(xpath(file, "string(//question[@type='category']/category/text)"), "$course$/top/Detecção de deadlock");
    // An ASSERT, because the loop below asks for each question by position and would otherwise
    // report one missing question as many unrelated failures.
    ASSERT_EQ(xpath(file, "count(//question[@type='cloze'])"), std::to_string(answers.size()));
    bool some_blocked = false, several_orders = false;
    for (std::size_t k = 0; k < answers.size(); ++k) {
        SCOPED_TRACE("line " + std::to_string(k + 1));
        const json& answer = answers[k];
        const json scenario = json::parse(scenarios[k]);
        const int m = scenario.at("recursos"), n = scenario.at("processos");
        // XPath counts from 1, hence k + 1. The parentheses make the position apply to the list of
        // all cloze questions in the document; without them it would be counted among the children
        // of each parent element.
        const std::string question = "(//question[@type='cloze'])[" + std::to_string(k + 1) + "]";
        EXPECT_EQ(xpath(file, "string(" + question + "/name/text)"),
                  "Exercício " + std::string(k < 9 ? "0" : "") + std::to_string(k + 1));
        const auto blanks = cloze_blanks(xpath(file, "string(" + question + "/questiontext/text)"));
        // The blanks stand in a fixed order: m values of D before, the blocked processes, the
        // order, m values of D after. With two resource types that is 6 blanks: 0 and 1, then 2,
        // then 3, then 4 and 5. The ASSERT keeps the indexes below within the vector.
        ASSERT_EQ(blanks.size(), static_cast<std::size_t>(2 * m + 2));

        // D before and after: one whole number per resource type, and a
        // number no D can be, for no marks.
        std::vector<int> before, after;
        // Each turn checks one resource type in both groups, blank j and blank m + 2 + j, and the
        // pointer in the pair says which vector receives the number. The values thus arrive in the
        // order R1 to Rm in each of the two vectors.
        for (int j = 0; j < m; ++j)
            for (const auto& [blank, values] : {std::pair{blanks[j], &before}, std::pair{blanks[m + 2 + j], &after}}) {
                EXPECT_EQ(blank.type, "NUMERICAL");
                ASSERT_EQ(blank.answers.size(), 2u);
                EXPECT_EQ(blank.answers[0].percent, 100);
                EXPECT_EQ(blank.answers[1].percent, 0);
                for (const auto& value : blank.answers)
                    ASSERT_TRUE(value.text.ends_with(":0")) << value.text << ": no tolerance";
                // The answer is written as value and tolerance, such as "2:0". The last two
                // characters are removed, leaving the number, once the check above has made sure
                // that they are ":0".
                const std::string& text = blank.answers[0].text;
                values->push_back(std::stoi(text.substr(0, text.size() - 2)));
                // The second answer lies above 32767, the largest value that the program accepts,
                // so it cannot be mistaken for a real D. stoi stops at the colon, and the
                // tolerance needs no removal here.
                EXPECT_GT(std::stoi(blank.answers[1].text), 32767);
            }
        EXPECT_EQ(before, d_before(answer));
        EXPECT_EQ(json(after), answer.at("disponivel"));

        EXPECT_EQ(blanks[m].type, "MULTIRESPONSE");
        // The choices come from the quiz, the names from --json, and both list the processes in
        // increasing order, so the vectors can be compared directly.
        EXPECT_EQ(right_choices(blanks[m].answers, n), process_names(answer.at("bloqueados")));
        some_blocked |= !answer.at("bloqueados").empty();

        // Every valid order is accepted in each of its forms, and nothing
        // else; the last answer, for no marks, only widens the blank.
        const Blank& order_blank = blanks[m + 1];
        // The order is a free text blank, so each accepted spelling must be listed as an answer of
        // its own. The checks below take the list apart twice: reduced to plain orders, and as the
        // literal forms.
        EXPECT_EQ(order_blank.type, "SHORTANSWER");
        // At least one accepted order and the answer that widens the blank. It also makes the
        // calls of front() and back() below valid.
        ASSERT_GE(order_blank.answers.size(), 2u);
        EXPECT_EQ(order_blank.answers.back().percent, 0);
        EXPECT_EQ(order_blank.answers.back().text.find_first_not_of('_'), std::string::npos);
        std::set<std::string> accepted, forms;
        // The bound a + 1 leaves out the last answer, the row of underscores for no marks. Counted
        // with the others it would fail the 100% check and enter the set of accepted orders.
        for (std::size_t a = 0; a + 1 < order_blank.answers.size(); ++a) {
            EXPECT_EQ(order_blank.answers[a].percent, 100);
            accepted.insert(canonical_order(order_blank.answers[a].text));
            EXPECT_TRUE(forms.insert(order_blank.answers[a].text).second) << "each once";
        }
        // Both sides are complete sets, so a missing order and one that cannot happen are each a
        // failure. The comparison of forms that follows does the same for the spellings of each
        // order.
        EXPECT_EQ(accepted, valid_orders(scenario));
        std::set<std::string> every_form;
        for (const auto& order : accepted) every_form.merge(written_forms(order));
        EXPECT_EQ(forms, every_form);
        EXPECT_EQ(order_blank.answers.front().text, order_text(answer.at("ordem"))) << "the program's own first";
        several_orders |= accepted.size() > 1;

        // The worked answer names the program's order and the blocked processes.
        const std::string feedback = html_text(xpath(file, "string(" + question + "/generalfeedback/text)"));
        // Builds the list as the feedback writes it, such as "P3, P1, P2". The blank added after
        // it in the search matters: "P3, P1 " does not match a feedback that goes on with ", P2",
        // so a list that is too long is noticed.
        std::string ran;
        for (const int i : answer.at("ordem")) ran += (ran.empty() ? "" : ", ") + std::string("P") + std::to_string(i);
        EXPECT_NE(feedback.find(ran.empty() ? "Nenhum processo pode executar" : "O programa executa " + ran + " "),
                  std::string::npos)
            << feedback;
    }
    // Guards the sample itself. If the generated exercises had no blocked process, or one valid
    // order each, the loop above would pass without having tried the cases it is there for.
    EXPECT_TRUE(some_blocked && several_orders) << "the exercises should have blocked processes and several orders";
}

// The width Moodle gives a text blank: its longest answer (a number's
// without its tolerance), in characters.
std::size_t moodle_width(const Blank& blank) {
    // For numbers the part after the colon is not shown in the blank and is cut off: "-32768:0"
    // counts as 6.
    std::size_t width = 0;
    for (const auto& answer : blank.answers) {
        const std::string text = blank.type == "NUMERICAL" ? answer.text.substr(0, answer.text.find(':')) : answer.text;
        std::size_t characters = 0;
        // Counts characters in UTF-8 by skipping the continuation bytes, those whose two top bits
        // are 10. The two bytes of "ã" count once, so "não" is 3 wide, not 4.
        for (const char c : text) characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
        width = std::max(width, characters);
    }
    return width;
}

// A blank wider than its neighbours would hint at a long answer. The test therefore collects the
// widths that occur and expects a single one for the numbers, and a single one for the orders of
// each number of processes.
TEST(Moodle, EveryBlankOfAKindIsAsWideWhateverItsAnswer) {
    // The added scenario has 32767 instances of one resource type, so that the numbers include
    // values of five digits beside the small ones of the generated exercises.
    const std::string input = mixed_exercises() + sample_with(R"({"existentes": ["32767", "9"]})") + "\n";
    const CliRun run = run_cli({"--moodle"}, input);
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string file = new_folder() + "prova.xml";
    write_file(file, run.out);
    const auto scenarios = lines_of(input);
    std::map<int, std::set<std::size_t>> order_widths;  // by the number of processes
    std::set<std::size_t> value_widths;
    std::set<std::size_t> finishing;  // how many processes an order blank's answer names
    for (std::size_t k = 0; k < scenarios.size(); ++k) {
        const int n = json::parse(scenarios[k]).at("processos");
        const auto html = xpath(file, "string((//question[@type='cloze'])[" + std::to_string(k + 1) + "]/questiontext/text)");
        for (const auto& blank : cloze_blanks(html)) {
            if (blank.type == "NUMERICAL") value_widths.insert(moodle_width(blank));
            if (blank.type != "SHORTANSWER") continue;
            order_widths[n].insert(moodle_width(blank));
            // The length of the plain order stands for the number of processes in it: one gives 1
            // character, two give 3, three give 5, and "nenhum" gives 6. What matters is that
            // different lengths occur.
            finishing.insert(canonical_order(blank.answers.front().text).size());
        }
    }
    // More than three different lengths must have been seen, or equal widths would prove little.
    // The next check asks likewise for at least four numbers of processes, each of which has its
    // own width.
    EXPECT_GT(finishing.size(), 3u) << "answers of many lengths";
    EXPECT_GE(order_widths.size(), 4u);
    for (const auto& [n, widths] : order_widths) EXPECT_EQ(widths.size(), 1u) << n << " processes";
    EXPECT_EQ(value_widths, std::set<std::size_t>{6}) << "as wide as -32768";
}

// With a file and no --categoria, the category takes the file's name without folder and extension.
// As the only exercise it is numbered 1 without a leading zero, and its title follows after a
// colon.
TEST(Moodle, OneScenarioFileIsOneQuestionInACategoryNamedAfterIt) {
    const CliRun run = run_cli({"--moodle", EXEMPLOS "/tres_processos_deadlock.json"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string file = new_folder() + "q.xml";
    write_file(file, run.out);
    EXPECT_EQ(xpath(file, "string(//question[@type='category']/category/text)"),
              "$course$/top/tres_processos_deadlock");
    EXPECT_EQ(xpath(file, "string(//question[@type='cloze']/name/text)"),
              "Exercício 1: Três processos em deadlock: o 3º pede também o recurso 4");

    // Here the scenario comes from standard input and has no file name, so the category is the one
    // given. The slash must come through unchanged, since Moodle reads it as the border between a
    // category and one inside it.
    const CliRun named = run_cli({"--moodle", "--categoria", "SO 2025/Deadlock"}, read_file(Exemplo));
    ASSERT_EQ(named.status, 0) << named.err;
    write_file(file, named.out);
    EXPECT_EQ(xpath(file, "string(//question[@type='category']/category/text)"), "$course$/top/SO 2025/Deadlock");
}

// The title holds the sequence that ends a CDATA section, characters that XML reserves, and
// "&amp;" as literal text, which would come back as "&" if it were decoded once too often. Two
// readers, moodle_xml_texts and xmllint, must agree on the question and the feedback.
TEST(Moodle, NamesAndTextsKeepEveryBlankForAReaderThatDropsBlankPieces) {
    const std::string title = R"(Processos "A" & "B" ]]> <x> &amp; fim)";
    const std::string category = R"(Prova "A" & "B")";
    // The patch is built as a json object and then written out, so quotes and backslashes in the
    // title are escaped by the library and reach the program as they stand here.
    const CliRun run = run_cli({"--moodle", "--categoria", category}, sample_with(json{{"titulo", title}}.dump()));
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string file = new_folder() + "q.xml";
    write_file(file, run.out);
    const auto texts = moodle_xml_texts(run.out);
    // One text for the category and three for the question: name, question and feedback. The
    // indexes below depend on this order.
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(texts[0], "$course$/top/" + category);
    EXPECT_EQ(texts[1], "Exercício 1: " + title);
    EXPECT_EQ(texts[2], xpath(file, "string(//question[@type='cloze']/questiontext/text)"));
    EXPECT_EQ(texts[3], xpath(file, "string(//question[@type='cloze']/generalfeedback/text)"));

    // The tables' labels are paragraphs over them, not captions a theme may blow up.
    EXPECT_EQ(texts[2].find("<caption"), std::string::npos);
    for (const char* label : {"Recursos Existentes (E)", "Alocação Corrente (C)", "Requisições (R)"})
        EXPECT_NE(texts[2].find(std::string("<p>") + label + "</p><table"), std::string::npos) << label;
}

// An empty title and one of blanks and a tab must give the same exercise as no title: a name
// without colon, a question that begins with its usual first sentence, and a sheet without the
// italic text that would hold the title.
TEST(Exercicios, ATitleOfNothingOrBlanksIsNoTitle) {
    for (const std::string title : {"", "  \t "}) {
        SCOPED_TRACE(testing::PrintToString(title));
        const std::string scenario = sample_with(json{{"titulo", title}}.dump());
        const CliRun quiz = run_cli({"--moodle"}, scenario);
        ASSERT_EQ(quiz.status, 0) << quiz.err;
        const auto texts = moodle_xml_texts(quiz.out);
        ASSERT_EQ(texts.size(), 4u);
        EXPECT_EQ(texts[1], "Exercício 1");
        EXPECT_TRUE(texts[2].starts_with("<p>Um sistema tem ")) << texts[2].substr(0, 40);
        const CliRun sheet = run_cli({"--latex"}, scenario);
        ASSERT_EQ(sheet.status, 0) << sheet.err;
        EXPECT_EQ(sheet.out.find("\\textit{"), std::string::npos);
    }
}

// A title that every format must show as text: markup, Cloze, GIFT and TeX
// characters, and a blank as Cloze writes one.
const std::string Title = R"(<b>&"}#~ {1:SHORTANSWER:=x} \ ^ _ % $ | ' `` -- ,, ::a=b)";

// The title goes through json on its way into the patch, which takes care of its quote and
// backslash. The tests for the quiz, the GIFT questions and the sheet share this scenario, so all
// formats face the same text.
std::string titled_scenario() { return sample_with(json{{"titulo", Title}}.dump()); }

// If the braces in the title were left as they are, the reader would find a seventh blank in the
// question. The list of types must stay at the six that a scenario with two resource types has.
TEST(Titulo, SurvivesAsTextInTheQuizAndTheGiftQuestions) {
    const CliRun quiz = run_cli({"--moodle"}, titled_scenario());
    ASSERT_EQ(quiz.status, 0) << quiz.err;
    const std::string file = new_folder() + "q.xml";
    write_file(file, quiz.out);
    ASSERT_EQ(run_program(XMLLINT, {"--noout", file}).status, 0);
    EXPECT_EQ(xpath(file, "string(//question[@type='cloze']/name/text)"), "Exercício 1: " + Title);
    const std::string html = xpath(file, "string(//question[@type='cloze']/questiontext/text)");
    std::vector<std::string> types;
    for (const auto& blank : cloze_blanks(html)) types.push_back(blank.type);
    EXPECT_EQ(types, (std::vector<std::string>{"NUMERICAL", "NUMERICAL", "MULTIRESPONSE", "SHORTANSWER", "NUMERICAL",
                                               "NUMERICAL"}))
        << "no blank from the title";
    // html_text undoes the HTML escapes, so the title must reappear character by character as a
    // student would see it, including the part that looks like a blank.
    EXPECT_NE(html_text(html).find(Title), std::string::npos) << html;

    const CliRun gift = run_cli({"--gift"}, titled_scenario());
    ASSERT_EQ(gift.status, 0) << gift.err;
    std::string category;
    const auto questions = gift_questions(gift.out, category);
    // One scenario gives four questions, a) to d), because GIFT holds one answer field per
    // question where the quiz puts all blanks into one. Each repeats the statement, and so the
    // title must survive in each.
    ASSERT_EQ(questions.size(), 4u);
    for (const auto& question : questions) {
        EXPECT_NE(html_text(question.text).find(Title), std::string::npos) << question.text;
        EXPECT_FALSE(question.answers.empty());
    }
}

// The same comparison as for the quiz, with four separate questions per scenario: D before, the
// blocked processes, the order, D after. Their positions are 4k to 4k + 3, which holds because the
// input has detection scenarios only.
TEST(Gift, EveryQuestionParsesWithTheAnswersOfItsScenario) {
    const std::string input = mixed_exercises();
    const auto answers = answers_of(input);
    const auto scenarios = lines_of(input);
    const CliRun run = run_cli({"--gift"}, input);
    ASSERT_EQ(run.status, 0) << run.err;
    std::string category;
    const auto questions = gift_questions(run.out, category);
    EXPECT_EQ(category, "$course$/top/Detecção de deadlock");
    ASSERT_EQ(questions.size(), 4 * answers.size());

    // The plain form of D, values separated by single blanks: {2, 1} gives "2 1". The first answer
    // listed must be this one.
    const auto values = [](const std::vector<int>& D) {
        std::string text;
        for (const int v : D) text += (text.empty() ? "" : " ") + std::to_string(v);
        return text;
    };
    for (std::size_t k = 0; k < answers.size(); ++k) {
        SCOPED_TRACE("line " + std::to_string(k + 1));
        const json& answer = answers[k];
        const json scenario = json::parse(scenarios[k]);
        // Points at the first of the scenario's four questions. The ASSERT on the total above
        // makes four[0] to four[3] valid for each k.
        const GiftQuestion* four = &questions[4 * k];
        const std::string name = "Exercício " + std::string(k < 9 ? "0" : "") + std::to_string(k + 1);
        for (int part = 0; part < 4; ++part) {
            // Indexing the literal "abcd" with the part gives its letter, so part 2 of the first
            // scenario is named "Exercício 01 c)". All four parts must carry the same feedback.
            EXPECT_EQ(four[part].name, name + " " + "abcd"[part] + ")");
            EXPECT_EQ(four[part].feedback, four[0].feedback);
        }

        // D's values with blanks, commas or both, in parentheses or not.
        for (const auto& [question, D] : {std::pair{&four[0], d_before(answer)},
                                          std::pair{&four[3], answer.at("disponivel").get<std::vector<int>>()}}) {
            // D is typed as one text here, so its spellings are listed like those of an order.
            // Three separators, with and without parentheses, give six forms for D = (2, 1); for a
            // single resource type the separator is not used and two remain, "2" and "(2)".
            std::set<std::string> forms, expected;
            for (const auto& value : question->answers) {
                EXPECT_EQ(value.percent, 100);
                forms.insert(value.text);
            }
            for (const std::string separator : {" ", ",", ", "}) {
                std::string text;
                for (const int v : D) text += (text.empty() ? "" : separator) + std::to_string(v);
                expected.insert(text);
                expected.insert("(" + text + ")");
            }
            EXPECT_EQ(question->answers.front().text, values(D));
            EXPECT_EQ(forms, expected);
            // The set would hide a form listed twice. Equal sizes of the set and the list of
            // answers show that there is none.
            EXPECT_EQ(forms.size(), question->answers.size()) << "each once";
        }

        EXPECT_EQ(right_choices(four[1].answers, scenario.at("processos")), process_names(answer.at("bloqueados")));

        // In contrast to the quiz there is no last answer that widens the field, so all the
        // answers take part and each must be worth 100%.
        std::set<std::string> accepted, forms, every_form;
        for (const auto& order : four[2].answers) {
            EXPECT_EQ(order.percent, 100);
            accepted.insert(canonical_order(order.text));
            forms.insert(order.text);
        }
        EXPECT_EQ(accepted, valid_orders(scenario));
        for (const auto& order : accepted) every_form.merge(written_forms(order));
        EXPECT_EQ(forms, every_form);
        EXPECT_EQ(forms.size(), four[2].answers.size()) << "each once";

        // The values asked for, counted.
        const int m = scenario.at("recursos");
        // With one resource type the sentence is in the singular; with four it must say "Escreva
        // os 4 valores, de R1 a R4,". A question with the wrong count would tell the student to
        // type a D that no answer matches.
        EXPECT_NE(html_text(four[0].text).find(m == 1 ? "Escreva o valor de R1." : "Escreva os " + std::to_string(m) +
                                                                                     " valores, de R1 a R" +
                                                                                     std::to_string(m) + ","),
                  std::string::npos)
            << four[0].text;
    }
}

// The PDF's text, one line, after pdflatex compiled the sheet; empty if it did not.
std::string compiled_text(const std::string& tex) {
    // Compiles in a new folder, where pdflatex also leaves its auxiliary files. The first error
    // ends the run with a nonzero status, and nonstopmode keeps pdflatex from waiting for input at
    // a terminal, which would hang the test.
    const std::string folder = new_folder();
    write_file(folder + "folha.tex", tex);
    const CliRun latex = run_program(
        PDFLATEX, {"-halt-on-error", "-interaction=nonstopmode", "-output-directory", folder, folder + "folha.tex"});
    EXPECT_EQ(latex.status, 0) << latex.out;
    // There may be no PDF to read after a failed run. The empty text lets the calling test report
    // its own failed searches.
    if (latex.status != 0) return "";
    // pdflatex reports content wider than its line or page as an overfull box but still succeeds,
    // so the status does not show it. Searching the output makes such a layout a failure.
    EXPECT_EQ(latex.out.find("Overfull"), std::string::npos) << latex.out;
    // The dash sends the text to standard output. one_line then joins the lines, so that a phrase
    // which the page breaks in two can still be found.
    const CliRun text = run_program(PDFTOTEXT, {folder + "folha.pdf", "-"});
    EXPECT_EQ(text.status, 0) << text.err;
    return one_line(text.out);
}

TEST(Latex, TheSheetCompilesWithAndWithoutItsKey) {
    // Six exercises with 6 resource types and 5 processes, the largest that --gerar draws by
    // itself, and one that starts with D negative. Seven exercises keep the numbers at one digit,
    // so the names searched for below need no leading zero.
    const std::string input = generated({"--gerar", "6", "--semente", "7", "--recursos", "6", "--processos", "5"}) +
                              generated({"--gerar", "1", "--semente", "5", "--negativo"});
    const auto answers = answers_of(input);

    const CliRun sheet = run_cli({"--latex", "--categoria", "Prova 1"}, input);
    ASSERT_EQ(sheet.status, 0) << sheet.err;
    const std::string text = compiled_text(sheet.out);
    EXPECT_TRUE(text.starts_with("Prova 1 Nome: Turma: Exercício 1 ")) << text.substr(0, 80);
    for (std::size_t k = 1; k <= answers.size(); ++k)
        EXPECT_NE(text.find("Exercício " + std::to_string(k) + " "), std::string::npos) << k;
    // The sheet handed to the students must not contain the answers: without --gabarito even the
    // heading of the key is absent.
    EXPECT_EQ(text.find("Gabarito"), std::string::npos);

    const CliRun keyed = run_cli({"--latex", "--gabarito", "--categoria", "Prova 1"}, input);
    ASSERT_EQ(keyed.status, 0) << keyed.err;
    // The sheet without its key is cut before its last line, since the key goes between the last
    // exercise and the end of the document. Up to there both must be identical, so the key cannot
    // shift anything in the exercises.
    EXPECT_TRUE(keyed.out.starts_with(sheet.out.substr(0, sheet.out.rfind("\\end{document}"))))
        << "the same sheet first";
    const std::string with_key = compiled_text(keyed.out);
    const std::size_t key = with_key.find("Gabarito");
    ASSERT_NE(key, std::string::npos);
    // The key writes D with commas and in parentheses: {2, 1} becomes "(2, 1)".
    const auto vector_text = [](const std::vector<int>& D) {
        std::string text;
        for (const int v : D) text += (text.empty() ? "(" : ", ") + std::to_string(v);
        return text + ")";
    };
    // The searches start at the heading of the key and each goes on from where the previous one
    // matched. The same exercise names earlier in the sheet are thus not taken for the key, and
    // the answers must appear in order.
    std::size_t at = key;
    for (std::size_t k = 0; k < answers.size(); ++k) {
        SCOPED_TRACE(k + 1);
        const json& answer = answers[k];
        std::string blocked = "b) Bloqueados: ";
        for (const auto& name : process_names(answer.at("bloqueados")))
            blocked += (blocked.ends_with(": ") ? "" : ", ") + name;
        for (const std::string& expected :
             {"Exercício " + std::to_string(k + 1) + " ",
              "a) D antes da execução: " + vector_text(d_before(answer)) + ".", blocked,
              "d) D ao final: " + vector_text(answer.at("disponivel").get<std::vector<int>>()) + "."}) {
            const std::size_t found = with_key.find(expected, at);
            ASSERT_NE(found, std::string::npos) << expected;
            at = found;
        }
    }
}

// Looks at the printed text, not the source: TeX would join "--" into a dash and two quotes into
// one sign if they were not kept apart, and the text taken from the PDF would then differ from the
// title.
TEST(Latex, TheTitleSurvivesAsText) {
    const CliRun sheet = run_cli({"--latex"}, titled_scenario());
    ASSERT_EQ(sheet.status, 0) << sheet.err;
    const std::string text = compiled_text(sheet.out);
    EXPECT_NE(text.find(Title), std::string::npos) << text.substr(0, 200);
}

// All titles are put on the same largest scenario, so a failure comes from the title alone. They
// cover great length, text with no place to break a line, TeX commands as text, ligatures, and
// characters that the fonts may lack.
TEST(Latex, HostileTitlesCompileToAWholeSheetWithEveryQuestion) {
    const json scenario = json::parse(generated({"--gerar", "1", "--semente", "3", "--recursos", "6", "--processos", "5"}));
    std::string words;
    // 450 words of 8 characters each, blank included, make 3600 characters. The text serves both
    // as a title and as the category, the heading of the whole sheet.
    for (int k = 0; k < 450; ++k) words += "palavra ";
    // Characters that need a command grow when escaped: cli::latex_escaped turns one tilde into 17
    // characters, so 12500 of them written in full would make a text of 212500.
    const std::vector<std::string> titles = {
        std::string(12500, '~'), std::string(32767, '\\'), words, std::string(200, 'x') + " fim",
        "}{ \\end{document} % $ # ^ _ & \\input{/etc/passwd}", "-- ,, `` '' << >> !` ?` \\\\ \\par",
        "ſ ẞ ☃ 漢字 😀 α≤β " + std::string(300, '-'),
    };
    std::string input;
    for (const auto& title : titles) {
        json titled = scenario;
        titled["titulo"] = title;
        input += titled.dump() + "\n";
    }
    const CliRun sheet = run_cli({"--latex", "--gabarito", "--categoria", words}, input);
    ASSERT_EQ(sheet.status, 0) << sheet.err;
    const std::string text = compiled_text(sheet.out);  // nothing overfull either
    for (std::size_t k = 1; k <= titles.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_NE(text.find("Exercício " + std::to_string(k) + " "), std::string::npos);
    }
    for (const std::string question : {"a) Quais são os recursos disponíveis D antes da execução?",
                                       "b) Quais processos terminam bloqueados?", "c) Dê uma ordem em que os processos",
                                       "d) Quais são os recursos disponíveis D ao final da execução?"}) {
        // Each question must be there once per title, seven times in all. Fewer means that a title
        // swallowed part of the sheet or ended the document early; more would mean that the key
        // repeats the question.
        std::size_t count = 0;
        for (std::size_t at = text.find(question); at != std::string::npos; at = text.find(question, at + 1)) ++count;
        EXPECT_EQ(count, titles.size()) << question;
    }
}

TEST(Exercicios, RefusedAndMalformedScenariosAreLeftOutWithTheirLine) {
    const std::string valid = sample_with("{}");
    const std::string unfilled = sample_with(R"({"alocacao": [["0", "0"], ["0", "0"]]})");
    const std::string too_large = sample_with(R"({"existentes": ["40000", "2"]})");
    for (const char* format : {"--moodle", "--gift", "--latex"}) {
        SCOPED_TRACE(format);
        const CliRun refused = run_cli({format}, valid + "\n" + unfilled + "\n" + too_large + "\n" + valid + "\n");
        EXPECT_EQ(refused.status, 2) << "refused, as one such scenario alone";
        EXPECT_EQ(
            lines_of(refused.err),
            (std::vector<std::string>{
                "deadlock-cli: linha 2: \"alocacao\": Matriz não foi preenchida; o cenário ficou fora dos exercícios",
                "deadlock-cli: linha 3: \"existentes\": Valor fora do limite permitido (-32768 a 32767); o cenário "
                "ficou fora dos exercícios"}));
        const std::string& out = refused.out;
        // In the sheet the heading ends with a closing brace right after the number, which makes
        // the search exact there; the other formats continue in their own ways.
        const std::string second = std::string(format) == "--latex" ? "Exercício 2}" : "Exercício 2";
        EXPECT_NE(out.find(second), std::string::npos);
        EXPECT_EQ(out.find("Exercício 3"), std::string::npos);

        const CliRun malformed = run_cli({format}, unfilled + "\n{\n" + valid + "\n");
        EXPECT_EQ(malformed.status, 3) << "malformed over refused";
        const auto errors = lines_of(malformed.err);
        ASSERT_EQ(errors.size(), 2u);
        EXPECT_TRUE(errors[1].starts_with("deadlock-cli: linha 2: ")) << errors[1];
        EXPECT_NE(malformed.out.find("Exercício 1"), std::string::npos);
    }
    // A file that cannot be opened differs from a bad line: there is no partial result, and
    // standard output stays empty.
    const CliRun unreadable = run_cli({"--moodle", "/nonexistent/x.jsonl"});
    EXPECT_EQ(unreadable.status, 3);
    EXPECT_EQ(unreadable.out, "") << "nothing written without an input";
}

// Covers the inputs for which no output may be started at all: an empty one, a file that is also
// the output, and one over the size limit.
TEST(Exercicios, NothingIsWrittenForAnInputWithoutScenariosOrThatIsTheOutput) {
    const std::string file = new_folder() + "turma.jsonl";
    const std::string valid = sample_with("{}") + "\n";
    for (const std::string format : {"--moodle", "--gift", "--latex"}) {
        SCOPED_TRACE(format);
        const CliRun empty = run_cli({format}, "");
        EXPECT_EQ(empty.status, 3);
        EXPECT_EQ(empty.err, "deadlock-cli: a entrada padrão não tem nenhum cenário\n");
        EXPECT_EQ(empty.out, "");

        // Appended to its own input, the input stays as it was.
        for (const char* redirection : {">", ">>"}) {
            // Written anew for each redirection, because with ">" the shell empties the file
            // before the program starts, and the program cannot prevent that. It can only notice
            // that input and output are one file.
            write_file(file, valid);
            // In the shell line "$0" is the tool and "$1" the file, both quoted, so a blank in the
            // path does no harm.
            const CliRun same = run_cli_in_shell("\"$0\" " + format + " \"$1\" " + redirection + " \"$1\"", {file});
            EXPECT_EQ(same.status, 3) << redirection;
            EXPECT_EQ(same.err, "deadlock-cli: a entrada e a saída são o mesmo arquivo (\"" + file + "\")\n");
        }
        // Checked after the loop, so it speaks of ">>", the last redirection tried. If the program
        // wrote while reading, the file would have grown by its own output.
        EXPECT_EQ(read_file(file), valid);
    }
    // The limit of an input of many scenarios is told as such.
    const CliRun too_large = run_cli({"--gift"}, std::string(17 << 20, ' '));
    // The input is 17 MiB of blanks, one more than the limit of 16 MiB. The message must name the
    // limit, not say that the input has no scenarios, although that is true of it too.
    EXPECT_EQ(too_large.status, 3);
    EXPECT_EQ(too_large.err, "deadlock-cli: a entrada padrão passa de 16 MiB, o máximo que um lote de cenários pode ter\n");
}

// Three ways to hand over the same three scenarios must give the same bytes: as file arguments, as
// the files written one after another, and as a mix of single lines and a document laid out over
// several. The end of a document is therefore not simply the end of a line.
TEST(Exercicios, ManyFilesAndConcatenatedDocumentsMakeOneSheet) {
    const std::vector<std::string> files = {EXEMPLOS "/tres_processos.json", EXEMPLOS "/tres_processos_deadlock.json",
                                            Exemplo};
    std::string concatenated;  // as cat writes them: pretty-printed, one after another
    for (const auto& file : files) concatenated += read_file(file);
    // The same scenarios mixed: one a line, then one laid out over lines.
    const std::string mixed = json::parse(read_file(files[0])).dump() + "\n" +
                              json::parse(read_file(files[1])).dump() + "\n\n" + read_file(files[2]);
    for (const std::string format : {"--moodle", "--gift", "--latex"}) {
        SCOPED_TRACE(format);
        std::vector<std::string> args = {format};
        args.insert(args.end(), files.begin(), files.end());
        const CliRun from_files = run_cli(args);
        ASSERT_EQ(from_files.status, 0) << from_files.err;
        EXPECT_EQ(from_files.err, "");
        for (const char* name : {"Exercício 1", "Exercício 3"})
            EXPECT_NE(from_files.out.find(name), std::string::npos) << name;
        EXPECT_EQ(from_files.out.find("Exercício 4"), std::string::npos);
        // A category named after the file works for one file only. With several, the general name
        // is used, as it is for standard input, and without that the outputs compared below would
        // differ.
        EXPECT_NE(from_files.out.find("Detecção de deadlock"), std::string::npos) << "no one file to name it";
        for (const std::string& input : {concatenated, mixed}) {
            const CliRun piped = run_cli({format}, input);
            EXPECT_EQ(piped.status, 0) << piped.err;
            EXPECT_EQ(piped.out, from_files.out);
        }
    }
}

// A teacher can filter the answers of a batch and turn the chosen scenarios into a quiz. The test
// does this with the blocked ones: it collects them once from the echo and once from the original
// lines, and both must give the same quiz.
TEST(Lote, EchoedScenariosGoBackIntoTheExports) {
    const std::string input = generated({"--gerar", "30", "--semente", "11", "--recursos", "3", "--processos", "4"});
    const CliRun lote = run_cli({"--lote", "--cenario"}, input);
    ASSERT_EQ(lote.status, 0) << lote.err;
    const auto scenarios = lines_of(input);
    std::string deadlocks, expected;
    std::size_t k = 0;
    for (const auto& line : lines_of(lote.out)) {
        const json answer = json::parse(line);
        // Compared as parsed values, since the echo may order keys and blanks in another way than
        // the input line. The later comparison of the two quizzes shows that this makes no
        // difference to the exercises.
        EXPECT_EQ(answer.at("cenario"), json::parse(scenarios[k])) << k;
        if (!answer.at("bloqueados").empty()) {
            deadlocks += answer.at("cenario").dump() + "\n";
            expected += scenarios[k] + "\n";
        }
        ++k;
    }
    // Shows that no scenario went without an answer. Together with the next check, which asks for
    // at least one deadlock, it keeps the comparison of the quizzes from being one of two empty
    // inputs.
    ASSERT_EQ(k, scenarios.size());
    ASSERT_FALSE(deadlocks.empty());
    const CliRun quiz = run_cli({"--moodle"}, deadlocks);
    ASSERT_EQ(quiz.status, 0) << quiz.err;
    EXPECT_EQ(quiz.out, run_cli({"--moodle"}, expected).out);
}

// Runs the whole chain from generator to export twice, in separate processes. Anything that
// depended on the time, on chance or on the order of a container in memory would show as a
// difference between the two outputs.
TEST(Exercicios, TheSameSementeGivesTheSameFiles) {
    for (const char* format : {"--moodle", "--gift", "--latex --gabarito"}) {
        SCOPED_TRACE(format);
        // "$0" stands for the tool on both sides of the pipe. The format is appended without
        // quotes, so the shell splits "--latex --gabarito" into two options.
        const std::string pipeline =
            std::string(R"("$0" --gerar 20 --semente 7 --recursos 4 --processos 3 | "$0" )") + format;
        const CliRun first = run_cli_in_shell(pipeline), second = run_cli_in_shell(pipeline);
        ASSERT_EQ(first.status, 0) << first.err;
        EXPECT_FALSE(first.out.empty());
        EXPECT_EQ(first.out, second.out);
    }
}

TEST(Exercicios, TheHelpNamesEveryOption) {
    const std::string help = run_cli({"--help"}).out;
    for (const char* option : {"--moodle", "--gift", "--latex", "--gabarito", "--categoria NOME"})
        EXPECT_NE(help.find(option), std::string::npos) << option;
}

// Two formats at once, an option that needs another one, and a category that is absent, empty or
// broken over lines. All end with status 3 and a single message.
TEST(Exercicios, CommandLinesThatCannotBeRun) {
    const std::vector<std::vector<std::string>> wrong = {
        {"--moodle", "--gift"},
        {"--latex", "--json"},
        {"--gift", "--dot"},
        {"--moodle", "--lote"},
        {"--gerar", "2", "--moodle"},
        {"--gabarito"},
        {"--moodle", "--gabarito"},
        {"--categoria", "x"},
        {"--moodle", "--categoria", ""},
        {"--moodle", "--categoria"},
        {"--latex", "--categoria", "a\nb"},
    };
    for (const auto& args : wrong) {
        SCOPED_TRACE(testing::PrintToString(args));
        // The input is a valid scenario, so the failure can come only from the command line.
        const CliRun run = run_cli(args, sample_with("{}"));
        EXPECT_EQ(run.status, 3);
        // With --json the error is answered on standard output as well, for the program that reads
        // it; without it standard output stays empty. This bool hides the type name json within
        // the loop.
        const bool json = std::find(args.begin(), args.end(), "--json") != args.end();
        EXPECT_EQ(run.out.empty(), !json) << run.out;
        EXPECT_EQ(lines_of(run.err).size(), 1u) << run.err;
    }
}

// Avoidance exercises: the states of every outcome, with Max and with N,
// one a line.
const std::string Granted = EXEMPLOS "/banqueiro_livro.json";

// Brings a laid out example file into the form of one scenario a line, which the tests need to
// pair lines with answers. In the patch a null removes a key, and the default patch changes
// nothing.
std::string one_line_file(const std::string& path, const std::string& patch = "{}") {
    json scenario = json::parse(read_file(path));
    scenario.merge_patch(json::parse(patch));
    return scenario.dump() + "\n";
}

// Generated states alone might miss an outcome, so five fixed ones follow. In the one with E = 3
// and C = 1, 1, one instance is free: P1 needs 1 and finishes, which leaves 2, but P2 needs 5 - 1
// = 4 and the state is unsafe.
std::string avoidance_exercises() {
    return generated({"--gerar", "30", "--semente", "2024", "--banqueiro"}) + one_line_file(Granted) +
           one_line_file(EXEMPLOS "/banqueiro_livro_recusado.json") +
           // P2 asks more than it declared.
           one_line_file(Granted, R"({"pedido": {"processo": 2, "quantidades": ["2", "0", "0"]}})") +
           // Two processes, P2 never able to finish.
           R"({"recursos": 1, "processos": 2, "existentes": ["3"], "alocacao": [["1"], ["1"]], "maximo": [["2"], ["5"]]})"
           "\n" +
           // The needs themselves, and no request.
           one_line_file(Granted, R"({"maximo": null, "pedido": null,
               "necessidades": [["7", "4", "3"], ["1", "2", "2"], ["6", "0", "0"], ["0", "1", "1"], ["4", "3", "1"]]})");
}

// Every safe sequence of an avoidance scenario of whole numbers, found apart
// from the program: every order of all the processes in which each need
// (Max - C, or N as given) fits what is free at its turn.
std::set<std::string> safe_sequences(const json& scenario) {
    // Tries every permutation and keeps those that run to the end. For E = 3, C = 1, 1 and Max =
    // 2, 2, one instance is free and each process needs 1, so both "1 2" and "2 1" are safe. The
    // number of permutations grows as n!, 120 for five processes.
    const int m = scenario.at("recursos"), n = scenario.at("processos");
    const auto cell = [&](const char* key, int i, int j) { return std::stoi(scenario.at(key)[i][j].get<std::string>()); };
    // The scenario has either the maximum or the needs. A maximum still includes what the process
    // holds, so the allocation is taken off; given needs are used as they are.
    const auto need = [&](int i, int j) {
        return scenario.contains("maximo") ? cell("maximo", i, j) - cell("alocacao", i, j) : cell("necessidades", i, j);
    };
    std::vector<int> order(static_cast<std::size_t>(n));
    // next_permutation goes upwards from the present order and stops after the last one, so the
    // search must start from the sorted order 0, 1, 2 and so on, or permutations would be left
    // out.
    for (int i = 0; i < n; ++i) order[i] = i;
    std::set<std::string> safe;
    do {
        // D is computed anew for each permutation, because the simulation below changes it by
        // adding what each finished process returns.
        std::vector<int> D(static_cast<std::size_t>(m));
        for (int j = 0; j < m; ++j) {
            D[j] = std::stoi(scenario.at("existentes")[j].get<std::string>());
            for (int i = 0; i < n; ++i) D[j] -= cell("alocacao", i, j);
        }
        bool fits = true;
        for (const int i : order) {
            for (int j = 0; j < m && fits; ++j) fits = need(i, j) <= D[j];
            if (!fits) break;
            for (int j = 0; j < m; ++j) D[j] += cell("alocacao", i, j);
        }
        // In a do-while loop, continue jumps to the condition, so the next permutation is still
        // made and the loop cannot stick at an unsafe one.
        if (!fits) continue;
        // The indexes count from 0 and the names of the processes from 1. In contrast to
        // valid_orders a sequence must hold all processes; an unsafe state therefore gives an
        // empty set, not "nenhum".
        std::vector<int> named;
        for (const int i : order) named.push_back(i + 1);
        safe.insert(order_text(named));
    } while (std::next_permutation(order.begin(), order.end()));
    return safe;
}

// The word that the right choice of a request's question holds, for each
// outcome --json gives.
std::string outcome_word(const json& answer) {
    // Maps atendido to "sim", excede to "erro" and recusado to itself; what remains is the outcome
    // in which the process has to wait. The callers look for the word inside the text of the right
    // choice, so the rest of the sentence may change freely.
    const std::string result = answer.at("pedido").at("resultado");
    if (result == "atendido") return "sim";
    return result == "excede" ? "erro" : result == "recusado" ? "recusado" : "espera";
}

// The one right choice of a choice blank or question: every choice is
// either right (100%) or worth nothing.
std::string right_choice(const std::vector<GradedAnswer>& choices) {
    // Returns an empty text if no choice is worth 100%, and the caller's comparison then fails. A
    // second right choice is reported here. Wrong choices cost nothing, in contrast to the
    // question on blocked processes, because a student can select just one.
    std::string right;
    for (const auto& choice : choices) {
        EXPECT_TRUE(choice.percent == 100 || choice.percent == 0) << choice.text;
        if (choice.percent == 100) {
            EXPECT_EQ(right, "") << "one right choice";
            right = choice.text;
        }
    }
    return right;
}

// Keeps the order of the answers, since the tests want the choices in the same order in each
// question, not merely the same set.
std::vector<std::string> texts_of(const std::vector<GradedAnswer>& answers) {
    std::vector<std::string> texts;
    for (const auto& answer : answers) texts.push_back(answer.text);
    return texts;
}

// A sequence question's answers: every safe sequence in each of its forms and
// nothing else, the program's first; "nenhuma" or "nenhum" for an unsafe state.
void expect_sequences(const std::vector<GradedAnswer>& answers, const json& scenario, const json& answer) {
    // Shared by the quiz and the GIFT test. The quiz must leave out its last answer before the
    // call, since each answer passed in has to be worth 100%. The program's verdict is checked
    // too: the state is safe exactly when the search finds a sequence.
    const std::set<std::string> expected = safe_sequences(scenario);
    EXPECT_EQ(answer.at("seguro").get<bool>(), !expected.empty());
    std::set<std::string> forms;
    for (const auto& form : answers) {
        EXPECT_EQ(form.percent, 100) << form.text;
        EXPECT_TRUE(forms.insert(form.text).second) << "each once: " << form.text;
    }
    // An unsafe state has no order to spell out, so both genders of the word for none are accepted
    // and the rest of the function does not apply; answer.at("sequencia") is not consulted either.
    if (expected.empty()) {
        EXPECT_EQ(forms, (std::set<std::string>{"nenhuma", "nenhum"}));
        return;
    }
    // Two comparisons, as for detection: reduced to plain sequences the answers must be exactly
    // the safe ones, and each sequence must be there in all of its written forms.
    std::set<std::string> accepted, every_form;
    for (const auto& form : forms) accepted.insert(canonical_order(form));
    EXPECT_EQ(accepted, expected);
    for (const auto& sequence : expected) every_form.merge(written_forms(sequence));
    EXPECT_EQ(forms, every_form);
    EXPECT_EQ(answers.front().text, order_text(answer.at("sequencia"))) << "the program's own first";
}

// Mixes both kinds of exercise in one quiz: 35 avoidance states, 6 detection scenarios, then 2
// states with difficult titles. The 43 questions keep the order of the lines, so answers,
// scenarios and question positions share the index k.
TEST(Moodle, AvoidanceQuestionsHoldTheAnswersOfTheirStateBesideDetectionOnes) {
    const std::string detection = generated({"--gerar", "6", "--semente", "3"});
    const std::string title = R"(Banqueiro "A" & "B" ]]> <x> &amp; fim)";
    const std::string input = avoidance_exercises() + detection +
                              one_line_file(Granted, json{{"titulo", title}}.dump()) +
                              one_line_file(Granted, json{{"titulo", std::string(300, 'x')}}.dump());
    const auto answers = answers_of(input);
    const auto scenarios = lines_of(input);
    const CliRun run = run_cli({"--moodle"}, input);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const std::string file = new_folder() + "prova.xml";
    write_file(file, run.out);
    const CliRun lint = run_program(XMLLINT, {"--noout", file});
    ASSERT_EQ(lint.status, 0) << lint.err;
    ASSERT_EQ(xpath(file, "count(//question[@type='cloze'])"), std::to_string(scenarios.size()));

    // The detection questions are as they are in a quiz of their own.
    const std::string alone = new_folder() + "deteccao.xml";
    write_file(alone, run_cli({"--moodle"}, detection).out);
    // The detection scenarios follow the avoidance ones, so the number of the latter, 35, is the
    // index of the first. In the quiz of their own they start at 1, which gives the position k -
    // 35 + 1 used below.
    const std::size_t first_detection = lines_of(avoidance_exercises()).size();

    std::set<std::string> outcomes;
    std::set<bool> safety;
    std::map<int, std::set<std::size_t>> sequence_widths;  // by the number of processes
    std::map<int, std::set<std::size_t>> answer_widths;   // of the program's own answer, likewise
    std::vector<std::string> request_texts;
    for (std::size_t k = 0; k < scenarios.size(); ++k) {
        SCOPED_TRACE("line " + std::to_string(k + 1));
        const std::string question = "(//question[@type='cloze'])[" + std::to_string(k + 1) + "]";
        const std::string html = xpath(file, "string(" + question + "/questiontext/text)");
        const json scenario = json::parse(scenarios[k]);
        // The key "requisicoes" tells a detection scenario from an avoidance state. Its question
        // must have the same text as in the quiz without any avoidance state, and nothing more is
        // checked here.
        if (scenario.contains("requisicoes")) {
            const std::string own = "(//question[@type='cloze'])[" + std::to_string(k - first_detection + 1) + "]";
            EXPECT_EQ(html, xpath(alone, "string(" + own + "/questiontext/text)"));
            continue;
        }
        const json& answer = answers[k];
        const int n = scenario.at("processos");
        const auto blanks = cloze_blanks(html);
        // Whether the state is safe, a sequence, and a third blank only if the scenario contains a
        // request.
        ASSERT_EQ(blanks.size(), scenario.contains("pedido") ? 3u : 2u);

        EXPECT_EQ(blanks[0].type, "MULTICHOICE_H");
        EXPECT_EQ(texts_of(blanks[0].answers), (std::vector<std::string>{"sim", "não"})) << "the same, whatever the answer";
        EXPECT_EQ(right_choice(blanks[0].answers), answer.at("seguro") ? "sim" : "não");
        safety.insert(answer.at("seguro").get<bool>());

        // The last answer, for no marks, only widens the blank.
        const Blank& sequence = blanks[1];
        EXPECT_EQ(sequence.type, "SHORTANSWER");
        // At least two accepted answers, since even an unsafe state takes "nenhuma" and "nenhum",
        // and the one that widens the blank.
        ASSERT_GE(sequence.answers.size(), 3u);
        EXPECT_EQ(sequence.answers.back().percent, 0);
        EXPECT_EQ(sequence.answers.back().text.find_first_not_of('_'), std::string::npos);
        expect_sequences({sequence.answers.begin(), sequence.answers.end() - 1}, scenario, answer);
        sequence_widths[n].insert(moodle_width(sequence));
        answer_widths[n].insert(sequence.answers.front().text.size());

        const std::string feedback = html_text(xpath(file, "string(" + question + "/generalfeedback/text)"));
        EXPECT_NE(feedback.find(answer.at("seguro") ? "O estado é seguro." : "O estado não é seguro: "), std::string::npos)
            << feedback;
        if (!scenario.contains("pedido")) continue;
        EXPECT_EQ(blanks[2].type, "MULTICHOICE_V");
        // The first question with a request sets the four choices, and the later ones must repeat
        // them in the same order. The position of a choice then tells nothing about the outcome.
        if (request_texts.empty()) request_texts = texts_of(blanks[2].answers);
        EXPECT_EQ(texts_of(blanks[2].answers), request_texts) << "every outcome, always in one order";
        EXPECT_EQ(request_texts.size(), 4u);
        EXPECT_NE(right_choice(blanks[2].answers).find(outcome_word(answer)), std::string::npos);
        outcomes.insert(answer.at("pedido").at("resultado").get<std::string>());
        EXPECT_NE(feedback.find(answer.at("pedido").at("motivo").get<std::string>()), std::string::npos) << feedback;
    }
    // All four outcomes and both verdicts must have occurred, or some of the branches above would
    // have passed without being tried.
    EXPECT_EQ(outcomes, (std::set<std::string>{"atendido", "espera", "recusado", "excede"}));
    EXPECT_EQ(safety, (std::set<bool>{false, true}));
    std::size_t telling = 0;  // the processes counts whose answers differ in length
    for (const auto& [n, widths] : sequence_widths) {
        EXPECT_EQ(widths.size(), 1u) << n << " processes";
        // Equal widths mean something only where the answers differ: for five processes "1 2 3 4
        // 5" has 9 characters and "nenhuma" has 7. At least one number of processes must show such
        // a difference.
        telling += answer_widths[n].size() > 1;
    }
    EXPECT_GE(telling, 1u) << "answers of different lengths in blanks of one width";

    // Names kept whole for a reader that drops blank pieces, and cut at the title's limit.
    const auto texts = moodle_xml_texts(run.out);
    // The category comes first, then name, question and feedback for each scenario. Counted from
    // the end, the name of the last question is at size - 3 and its text at size - 2, and the name
    // of the one before is at size - 6.
    ASSERT_EQ(texts.size(), 1 + 3 * scenarios.size());
    const std::string last = std::to_string(scenarios.size()), before_last = std::to_string(scenarios.size() - 1);
    // The number is padded to the width of the last one. With 43 questions none is added to 42; if
    // the last were 10, the one before would be written 09.
    EXPECT_EQ(texts[texts.size() - 6],
              "Exercício " + std::string(last.size() - before_last.size(), '0') + before_last + ": " + title);
    // A title of 300 characters is cut to 199 and an ellipsis, 200 in all.
    EXPECT_EQ(texts[texts.size() - 3], "Exercício " + last + ": " + std::string(199, 'x') + "…");
    for (const char* label : {"Recursos Existentes (E)", "Alocação Corrente (C)", "Máximo (Max)"})
        EXPECT_NE(texts[texts.size() - 2].find(std::string("<p>") + label + "</p><table"), std::string::npos) << label;
}

TEST(Gift, AvoidanceQuestionsParseWithTheAnswersOfTheirState) {
    const std::string input = avoidance_exercises() + generated({"--gerar", "3", "--semente", "3"});
    const auto answers = answers_of(input);
    const auto scenarios = lines_of(input);
    const CliRun run = run_cli({"--gift"}, input);
    ASSERT_EQ(run.status, 0) << run.err;
    std::string category;
    const auto questions = gift_questions(run.out, category);
    // The questions per scenario vary: 4 for detection, 3 for a state with a request, 2 without.
    // This index therefore walks along instead of being computed from k.
    std::size_t at = 0;
    std::set<std::string> outcomes;
    for (std::size_t k = 0; k < scenarios.size(); ++k) {
        SCOPED_TRACE("line " + std::to_string(k + 1));
        const json scenario = json::parse(scenarios[k]);
        const json& answer = answers[k];
        const std::string name = "Exercício " + std::string(k < 9 ? "0" : "") + std::to_string(k + 1);
        if (scenario.contains("requisicoes")) {
            ASSERT_LT(at + 3, questions.size());
            EXPECT_EQ(questions[at].name, name + " a)");
            at += 4;
            continue;
        }
        const bool request = scenario.contains("pedido");
        // Makes sure that the questions of this scenario exist before the pointer is used. The
        // index moves on at once, so the continue further down for states without a request cannot
        // leave it behind.
        ASSERT_LE(at + (request ? 3 : 2), questions.size());
        const GiftQuestion* parts = &questions[at];
        at += request ? 3 : 2;
        for (std::size_t part = 0; part < (request ? 3u : 2u); ++part) {
            EXPECT_EQ(parts[part].name, name + " " + "abc"[part] + ")");
            EXPECT_EQ(parts[part].feedback, parts[0].feedback);
            EXPECT_NE(html_text(parts[part].text).find("Aplique o algoritmo do banqueiro"), std::string::npos);
        }
        EXPECT_EQ(texts_of(parts[0].answers), (std::vector<std::string>{"sim", "não"}));
        EXPECT_EQ(right_choice(parts[0].answers), answer.at("seguro") ? "sim" : "não");
        // The whole list is passed, as GIFT has no answer that only widens the field.
        expect_sequences(parts[1].answers, scenario, answer);
        if (!request) continue;
        const std::string asker = "P" + std::to_string(scenario.at("pedido").at("processo").get<int>()) + " pede ";
        EXPECT_NE(html_text(parts[2].text).find(asker), std::string::npos) << parts[2].text;
        EXPECT_EQ(parts[2].answers.size(), 4u);
        EXPECT_NE(right_choice(parts[2].answers).find(outcome_word(answer)), std::string::npos);
        outcomes.insert(answer.at("pedido").at("resultado").get<std::string>());
    }
    // The walk must end exactly at the last question; otherwise the export wrote some that belong
    // to no scenario.
    EXPECT_EQ(at, questions.size());
    EXPECT_EQ(outcomes.size(), 4u);
}

// Puts 2 detection scenarios, 8 states of the largest size and the 35 mixed ones on one sheet,
// then checks the key answer by answer and the exercises by counting their questions.
TEST(Latex, AvoidanceExercisesCompileBesideDetectionOnesWithTheirKey) {
    const std::string input = generated({"--gerar", "2", "--semente", "7", "--recursos", "6", "--processos", "5"}) +
                              generated({"--gerar", "8", "--semente", "7", "--recursos", "6", "--processos", "5",
                                         "--banqueiro"}) +
                              avoidance_exercises();
    const auto answers = answers_of(input);
    const auto scenarios = lines_of(input);
    const CliRun sheet = run_cli({"--latex", "--gabarito"}, input);
    ASSERT_EQ(sheet.status, 0) << sheet.err;
    const std::string text = compiled_text(sheet.out);  // nothing overfull either
    const std::size_t key = text.find("Gabarito");
    ASSERT_NE(key, std::string::npos);
    // Counts the matches that begin before the end given. A search without result returns npos,
    // the largest value, which is not below that end and stops the loop.
    const auto count = [&](const std::string& words, std::size_t from, std::size_t to) {
        std::size_t found = 0;
        for (std::size_t at = text.find(words, from); at < to; at = text.find(words, at + 1)) ++found;
        return found;
    };
    std::size_t avoidance = 0, requests = 0;
    // Starting at the heading of the key passes over the exercises, which carry the same names.
    // From there each phrase must come after the one before, so the key follows the order of the
    // input.
    std::size_t at = key;
    for (std::size_t k = 0; k < scenarios.size(); ++k) {
        SCOPED_TRACE("line " + std::to_string(k + 1));
        const json scenario = json::parse(scenarios[k]);
        const json& answer = answers[k];
        std::vector<std::string> expected = {"Exercício " + std::to_string(k + 1) + " "};
        if (scenario.contains("requisicoes")) {
            expected.push_back("a) D antes da execução: ");
        } else {
            ++avoidance;
            expected.push_back(answer.at("seguro") ? "O estado é seguro." : "O estado não é seguro: ");
            expected.push_back(answer.at("seguro") ? "b) Sequências seguras (" : "b) Não há sequência segura");
            if (scenario.contains("pedido")) {
                ++requests;
                const std::string result = answer.at("pedido").at("resultado");
                // The three outcomes other than atendido share this beginning; their reasons
                // follow it in the text.
                expected.push_back(result == "atendido" ? "c) Sim, o pedido é atendido: " : "c) Não, ");
            }
        }
        for (const std::string& words : expected) {
            const std::size_t found = text.find(words, at);
            ASSERT_NE(found, std::string::npos) << words;
            at = found;
        }
    }
    // Counted before the key only, where the exercises are. Each state must ask for its safety
    // once, each request add its question, and the remaining scenarios, here 2, keep the one for
    // detection.
    EXPECT_EQ(count("a) O estado é seguro?", 0, key), avoidance);
    EXPECT_EQ(count("O pedido pode ser atendido?", 0, key), requests);
    EXPECT_EQ(count("a) Quais são os recursos disponíveis D antes da execução?", 0, key), scenarios.size() - avoidance);
}

TEST(Exercicios, RefusedAvoidanceStatesAreLeftOutWithTheirLine) {
    const std::string safe = R"({"recursos": 1, "processos": 2, "existentes": ["3"], "alocacao": [["1"], ["1"]], "maximo": [["2"], ["2"]]})";
    // Allocated are 1 + 3 = 4 of the 3 that exist, so D would be -1. A detection exercise may
    // start like that, as --negativo shows, but an avoidance state is refused.
    const std::string too_much_allocated =
        R"({"recursos": 1, "processos": 2, "existentes": ["3"], "alocacao": [["1"], ["3"]], "maximo": [["2"], ["5"]]})";
    // P1 holds 1 and declared at most 0, so its need would be 0 - 1 = -1. Here the message names
    // the cell, row and column, while the excess above concerns a column as a whole.
    const std::string holds_more = R"({"recursos": 1, "processos": 2, "existentes": ["3"], "alocacao": [["1"], ["1"]], "maximo": [["0"], ["5"]]})";
    for (const char* format : {"--moodle", "--gift", "--latex"}) {
        SCOPED_TRACE(format);
        const CliRun run = run_cli({format}, safe + "\n" + too_much_allocated + "\n" + holds_more + "\n" + safe + "\n");
        EXPECT_EQ(run.status, 2) << "refused, as one such state alone";
        EXPECT_EQ(lines_of(run.err),
                  (std::vector<std::string>{"deadlock-cli: linha 2: \"alocacao\" coluna 1: Disponível negativo: há mais "
                                            "alocado do que existe; o cenário ficou fora dos exercícios",
                                            "deadlock-cli: linha 3: \"maximo\" linha 1 coluna 1: Necessidade negativa: o "
                                            "processo detém mais do que declarou; o cenário ficou fora dos exercícios"}));
        EXPECT_NE(run.out.find(std::string(format) == "--latex" ? "Exercício 2}" : "Exercício 2"), std::string::npos);
        EXPECT_EQ(run.out.find("Exercício 3"), std::string::npos);
    }
}

}  // namespace

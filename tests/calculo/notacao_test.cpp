/*
 * Checks the reader that turns a typed order of processes into a list of numbers or a worded
 * refusal. read_processes returns one of the two in a variant, so the tests ask which one is held
 * before they take it out. One table covers accepted spellings, another the exact refusal
 * messages, and the last test feeds the examples quoted in NotationForms back to the reader, so
 * that the help text and the reader cannot drift apart.
 */
#include "calculo/notacao.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace calculo;

namespace {

// Gives "(lido)" when the text was accepted, so a case that should have been refused fails with a
// readable difference instead of an exception from std::get.
std::string refusal(std::string_view text) {
    const auto read = read_processes(text);
    const auto* error = std::get_if<NotationError>(&read);
    return error ? error->message : "(lido)";
}

}  // namespace

// Blanks and commas both separate, and empty pieces between them are dropped, which is why a
// trailing comma or a lone " , " is accepted. The P is optional, in either case, and may differ
// from piece to piece. An empty text and the word for none both give an empty list.
TEST(ReadProcesses, EveryNaturalWayOfWritingAnOrder) {
    struct Case {
        const char* text;
        std::vector<int> processes;
    };
    const Case cases[] = {
        {"3 2 1", {3, 2, 1}},
        {"3, 2, 1", {3, 2, 1}},
        {"3,2,1", {3, 2, 1}},
        {" 3 ,2 ,\t1, ", {3, 2, 1}},
        {"P3 P2 P1", {3, 2, 1}},
        {"p3,p2,p1", {3, 2, 1}},
        {"P3, p2 1", {3, 2, 1}},
        {"P1", {1}},
        {"07 P0", {7, 0}},  // a process that does not exist is the check's to name, not the reader's
        {"nenhum", {}},
        {"NENHUM", {}},
        {" Nenhum ", {}},
        {"nenhuma", {}},  // a safe sequence's none
        {"NENHUMA", {}},
        {"", {}},
        {" , ", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto read = read_processes(c.text);
        // Must stop the test here: std::get on the line below throws if the variant holds the
        // error.
        ASSERT_TRUE(std::holds_alternative<std::vector<int>>(read)) << refusal(c.text);
        EXPECT_EQ(std::get<std::vector<int>>(read), c.processes);
    }
}

TEST(ReadProcesses, EverythingElseIsRefusedWithTheAcceptedForms) {
    const std::string forms(NotationForms);
    const std::string lookalike = ", que não separa processos; separe-os com espaços comuns ou vírgulas";
    struct Case {
        std::string text;
        std::string message;
    };
    const Case cases[] = {
        {"x", "\"x\" não é um processo; " + forms},
        {"3 2x", "\"2x\" não é um processo; " + forms},
        {"3;2;1", "\"3;2;1\" não é um processo; " + forms},
        {"-1", "\"-1\" não é um processo; " + forms},
        {"+1", "\"+1\" não é um processo; " + forms},
        {"P", "\"P\" não é um processo; " + forms},
        {"P-1", "\"P-1\" não é um processo; " + forms},
        {"Q1", "\"Q1\" não é um processo; " + forms},
        {"99999999999", "\"99999999999\" não é um processo; " + forms},
        {"nenhumas", "\"nenhumas\" não é um processo; " + forms},
        {"2 Nenhuma", "\"Nenhuma\" vale sozinho, sem outros processos"},
        {"nenhum 2", "\"nenhum\" vale sozinho, sem outros processos"},
        {"nenhum nenhum", "\"nenhum\" vale sozinho, sem outros processos"},
        {"2 2 3", "P2 aparece duas vezes"},
        {"p3 1 P3", "P3 aparece duas vezes"},
        {"1 4 1 1", "P1 aparece 3 vezes"},
        // A blank that only looks like one is named, with its place in characters.
        {"2\u00A01 3", "\"2\u00A01\" não é um processo: há um espaço não separável (U+00A0) na posição 2" + lookalike},
        {"1, 2\u30003", "\"2\u30003\" não é um processo: há um espaço ideográfico (U+3000) na posição 5" + lookalike},
        {"P1\u202FP2", "\"P1\u202FP2\" não é um processo: há um espaço estreito não separável (U+202F) na posição 3" +
                           lookalike},
        {"3\u2009\u200B2", "\"3\u2009\u200B2\" não é um processo: há um espaço tipográfico (U+2009) na posição 2" + lookalike},
        // A long piece is quoted cut.
        {"ab" + std::string(5000, 'x'), "\"ab" + std::string(37, 'x') + "…\" não é um processo; " + forms},
    };
    for (const Case& c : cases) EXPECT_EQ(refusal(c.text), c.message) << c.text;
}

TEST(ReadProcesses, TheFormsShownAreReadAsTheyAreShown) {
    // Every quoted example of the accepted forms reads as the same order.
    const std::string forms(NotationForms);
    std::vector<std::string> examples;
    // Each step looks for the closing quote and then for the next opening one, so the quotes in
    // the forms must come in pairs. In "a", "b" the quotes stand at 0, 2, 5 and 7, and open takes
    // 0 and then 5.
    for (std::size_t open = forms.find('"'); open != std::string::npos; open = forms.find('"', forms.find('"', open + 1) + 1))
        examples.push_back(forms.substr(open + 1, forms.find('"', open + 1) - open - 1));
    // Keeps the loop below from passing on an empty list. Adding or removing a quoted example in
    // NotationForms means changing this number.
    ASSERT_EQ(examples.size(), 5u);
    for (const std::string& example : examples) {
        const auto read = read_processes(example);
        ASSERT_TRUE(std::holds_alternative<std::vector<int>>(read)) << example;
        const std::vector<int> meant = example == "nenhum" ? std::vector<int>() : std::vector<int>({2, 1, 3});
        EXPECT_EQ(std::get<std::vector<int>>(read), meant) << example;
    }
}

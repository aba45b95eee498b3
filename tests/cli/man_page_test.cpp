// deadlock-cli's manual page says the command line's forms as --help does,
// with the same Portuguese names for the values, read as man shows them.

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "run_cli.h"

namespace {

// The words of a text, one blank between each.
std::string words(const std::string& text) {
    std::istringstream in(text);
    std::string out, word;
    while (in >> word) out.append(out.empty() ? "" : " ").append(word);
    return out;
}

TEST(ManPage, SynopsisIsTheHelpsForms) {
    const CliRun help = run_cli({"--help"});
    ASSERT_EQ(help.status, 0);
    const std::string forms = help.out.substr(0, help.out.find("\nExecuta"));
    ASSERT_EQ(forms.rfind("Uso: ", 0), 0u) << forms;

    const CliRun page = run_program("/usr/bin/env", {"MANWIDTH=200", "LC_ALL=C.UTF-8", "man", "-l", MAN_PAGE});
    ASSERT_EQ(page.status, 0) << page.err;
    const auto start = page.out.find("SINOPSE");
    const auto end = page.out.find("DESCRIÇÃO");
    ASSERT_NE(start, std::string::npos);
    ASSERT_NE(end, std::string::npos);
    const std::string synopsis = page.out.substr(start + 7, end - start - 7);
    EXPECT_EQ(words(synopsis), words(forms.substr(5))) << synopsis;
}

}  // namespace

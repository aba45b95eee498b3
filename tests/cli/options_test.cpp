// The command line's rules read from its one table of options: every usage
// error, whichever options meet, ends the same way.

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "cli/options.h"

namespace {

std::variant<cli::Options, cli::UsageError> parse(const std::vector<std::string>& args) {
    std::vector<const char*> argv{"deadlock-cli"};
    for (const auto& arg : args) argv.push_back(arg.c_str());
    return cli::parse_options(static_cast<int>(argv.size()), argv.data());
}

// The option as typed, with a value that it accepts when it takes one.
std::vector<std::string> given(const cli::OptionSpec& entry) {
    if (entry.value.empty()) return {std::string(entry.name)};
    return {std::string(entry.name), "1"};
}

bool ends_as_usage(const std::string& message) {
    return message.size() > 14 && message.ends_with(" (veja --help)");
}

TEST(Options, EveryUsageErrorEndsPointingToHelp) {
    const auto table = cli::option_table();
    int errors = 0;
    for (const cli::OptionSpec& entry : table) {
        SCOPED_TRACE(std::string(entry.name));
        // Given twice, with a value it does not take, or without the one it takes.
        std::vector<std::string> twice = given(entry);
        for (const auto& arg : given(entry)) twice.push_back(arg);
        std::vector<std::vector<std::string>> wrong = {twice};
        wrong.push_back(entry.value.empty() ? std::vector<std::string>{std::string(entry.name) + "=1"}
                                           : std::vector<std::string>{std::string(entry.name)});
        for (const auto& args : wrong) {
            const auto parsed = parse(args);
            ASSERT_TRUE(std::holds_alternative<cli::UsageError>(parsed)) << args.front();
            EXPECT_TRUE(ends_as_usage(std::get<cli::UsageError>(parsed).message)) << std::get<cli::UsageError>(parsed).message;
        }
        // Beside any other option and a file: either a command line to run, or a usage error.
        for (const cli::OptionSpec& other : table) {
            std::vector<std::string> args = given(entry);
            for (const auto& arg : given(other)) args.push_back(arg);
            args.push_back("cenario.json");
            const auto parsed = parse(args);
            if (const auto* error = std::get_if<cli::UsageError>(&parsed)) {
                ++errors;
                EXPECT_TRUE(ends_as_usage(error->message)) << error->message;
            }
        }
    }
    EXPECT_GT(errors, static_cast<int>(table.size()));  // the pairs reach the rules that combine options
    // An option's value out of its bounds, worded for any option as for --passo once its run is known.
    EXPECT_EQ(cli::usage_message(cli::out_of_range("--passo", 0, 7, "8")),
              "a opção \"--passo\" deve ser seguida de um número inteiro de 0 a 7, não de \"8\" (veja --help)");
}

}  // namespace

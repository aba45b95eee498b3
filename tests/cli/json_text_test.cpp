// The answers' own JSON numbers, read back by the JSON library.

#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "cli/json_text.h"

namespace {

TEST(JsonText, NumbersWholeOrShortest) {
    // The last literal is 2^53 + 1, which no double holds; it is already 9007199254740992 before
    // the call. Negative zero must lose its sign.
    const std::pair<double, const char*> cases[] = {
        {0, "0"}, {-0.0, "0"}, {4, "4"}, {-32768, "-32768"}, {4.5, "4.5"}, {0.1, "0.1"},
        {1e20, "1e+20"}, {1e300, "1e+300"}, {9007199254740993.0, "9007199254740992"},
    };
    for (const auto& [number, text] : cases) {
        std::string written_text;
        cli::append_number(written_text, number);
        EXPECT_EQ(written_text, text);
        // Reading the text back must give the same double, so a short form may not cost precision.
        EXPECT_EQ(nlohmann::json::parse(written_text).get<double>(), number);
    }
}

}  // namespace

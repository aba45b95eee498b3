// Texts as JSON strings: what a name in a message, a cell in a file and a
// line in an answer become.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "cenario/json_string.h"

namespace {

using namespace std::literals;

TEST(JsonString, EscapesWhatWouldBreakTheStringAndKeepsTheRest) {
    const struct {
        std::string_view text;
        std::string_view json;
    } cases[] = {
        {"", R"("")"},
        {"« RECURSO DISPONIVEL »", R"("« RECURSO DISPONIVEL »")"},
        {R"(a"b\c/)", R"("a\"b\\c/")"},
        {"\b\f\n\r\t", R"("\b\f\n\r\t")"},
        {"\x01 \x1f \x7f"sv, "\"\\u0001 \\u001f \x7f\""sv},
        {"a\0b"sv, R"("a\u0000b")"},
        // Invalid UTF-8, as a file name may hold: each bad sequence one U+FFFD.
        {"\xff.json", "\"\xEF\xBF\xBD.json\""},
        {"fim\xc3", "\"fim\xEF\xBF\xBD\""},
    };
    for (const auto& test_case : cases) {
        EXPECT_EQ(cenario::in_quotes(test_case.text), test_case.json) << test_case.json;
        std::string out = "[1,";
        cenario::append_json_string(out, test_case.text);
        EXPECT_EQ(out, "[1," + std::string(test_case.json)) << test_case.json;
    }
}

// Random bytes, mostly pieces of UTF-8 and the ASCII that needs escapes,
// cut anywhere, between runs of plain text as long as a transcript's: the
// same string as the library writes, ill-formed pieces replaced the same way.
TEST(JsonString, AsTheLibraryWritesAnyBytes) {
    const std::string_view pieces[] = {"a", "ab", "C = (0   1   0   )", "\"", "\\", "\n", "\x01", "\x1f", "\x7f", "ç",
                                       "€", "😀", "\xc3", "\xe2\x82", "\xf0\x9f\x98", "\x80", "\xbf", "\xc0\x80", "\xed\xa0\x80",
                                       "\xe0\x80", "\xf4\x90\x80\x80", "\xf5", "\xff"};
    std::mt19937 rng(18);
    for (int k = 0; k < 20000; ++k) {
        std::string text_value;
        const int how_many = std::uniform_int_distribution<int>(0, 12)(rng);
        for (int p = 0; p < how_many; ++p)
            text_value += pieces[std::uniform_int_distribution<std::size_t>(0, std::size(pieces) - 1)(rng)];
        const std::string library_handle =
            nlohmann::json(text_value).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        ASSERT_EQ(cenario::in_quotes(text_value), library_handle) << nlohmann::json(text_value).dump(-1, ' ', true,
                                                                                        nlohmann::json::error_handler_t::replace);
    }
    // Every byte, alone and between others.
    for (int c = 0; c < 256; ++c)
        for (const std::string& text_value : {std::string(1, char(c)), "ab" + std::string(1, char(c)) + "çd"})
            ASSERT_EQ(cenario::in_quotes(text_value),
                      nlohmann::json(text_value).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace))
                << c;
}

}  // namespace

// Scenario documents found in a stream of lines: where each begins and what
// it holds, whatever the brackets inside its strings.

#include "cenario/documents.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Found {
    long long line;
    std::string text;
    bool operator==(const Found&) const = default;
};

void PrintTo(const Found& found, std::ostream* os) { *os << found.line << ": " << testing::PrintToString(found.text); }

std::vector<Found> documents_of(const std::string& input) {
    std::vector<Found> found;
    const auto take = [&](cenario::Documents::Got got, std::string_view text, long long line) {
        found.push_back({line, got == cenario::Documents::TooLong ? "(too long)" : std::string(text)});
    };
    cenario::Documents documents;
    std::string_view rest = input;
    for (long long line = 1; !rest.empty(); ++line) {
        const auto feed = rest.find('\n');
        documents.add(rest.substr(0, feed), line, take);
        rest.remove_prefix(feed == std::string_view::npos ? rest.size() : feed + 1);
    }
    documents.finish(take);
    return found;
}

TEST(Documents, EachEndsWhereItsBracesClose) {
    struct Case {
        std::string input;
        std::vector<Found> found;
    };
    const Case cases[] = {
        // JSON Lines, a blank line between.
        {"{\"a\": 1}\n\n{\"b\": [2]}\n", {{1, "{\"a\": 1}"}, {3, "{\"b\": [2]}"}}},
        // Pretty-printed files one after another, as cat joins them.
        {"{\n  \"a\": [\n    [1]\n  ]\n}\n{\n  \"b\": 2\n}\n", {{1, "{\n  \"a\": [\n    [1]\n  ]\n}\n"}, {6, "{\n  \"b\": 2\n}\n"}}},
        // Brackets and escaped quotes inside strings do not count.
        {"{\"t\": \"} { \\\" ]\"}\n{\"u\": 1}", {{1, "{\"t\": \"} { \\\" ]\"}"}, {2, "{\"u\": 1}"}}},
        // One that never closes is handed over when the next starts, or at the end.
        {"{\"a\": 1,\n{\"b\": 2}\n{\"c\":\n", {{1, "{\"a\": 1,\n"}, {2, "{\"b\": 2}"}, {3, "{\"c\":\n"}}},
        // Anything else is one line's document, for the reader to refuse.
        {"x\n}\n", {{1, "x"}, {2, "}"}}},
    };
    for (const auto& c : cases) EXPECT_EQ(documents_of(c.input), c.found) << testing::PrintToString(c.input);
}

TEST(Documents, OnePastTheLimitIsToldAndTheNextIsRead) {
    const std::string line(1024 * 1024, ' ');
    std::string input = "{\n";
    while (input.size() <= cenario::MaxBytes) input += line + "\n";
    input += "}\n{\"b\": 2}\n";
    const auto found = documents_of(input);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0], (Found{1, "(too long)"}));
    EXPECT_EQ(found[1].text, "{\"b\": 2}");
}

}  // namespace

// The forms in which an exercise's answers are accepted: each one is read
// back by the answer check's own reading as the answer it stands for.

#include "cli/questions.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "calculo/notacao.h"

namespace {

TEST(Forms, EveryFormOfAnOrderReadsBackAsThatOrder) {
    // The descending and mixed orders matter: a reading that sorted its processes would pass {3}
    // but fail {3, 1, 2}.
    const std::vector<std::vector<int>> orders = {{}, {3}, {2, 1}, {3, 1, 2}, {5, 4, 3, 2, 1}};
    for (const auto& order : orders) {
        SCOPED_TRACE(testing::PrintToString(order));
        const auto forms = cli::order_forms(order);
        EXPECT_EQ(forms.front(), cli::order_text(order)) << "the plain form first";
        // An empty order has a single form and one process has two. From two processes on the
        // count stays at six, however long the order is.
        EXPECT_EQ(forms.size(), order.empty() ? 1u : order.size() == 1 ? 2u : 6u);
        for (const auto& form : forms) {
            const auto read = calculo::read_processes(form);
            ASSERT_TRUE(std::holds_alternative<std::vector<int>>(read)) << form;
            EXPECT_EQ(std::get<std::vector<int>>(read), order) << form;
            // The width for five processes has to hold every form of the longest order here, so
            // the shorter ones must fit in it too.
            EXPECT_LE(form.size(), cli::order_width(5)) << form;
        }
    }
}

TEST(Titles, PastTheLimitAreCutToItWithTheirLastCharacterAnEllipsis) {
    const auto repeated = [](const std::string& c, std::size_t count) {
        std::string text;
        for (std::size_t k = 0; k < count; ++k) text += c;
        return text;
    };
    const std::size_t limit = cli::TitleLength;
    // These take one, two, three and four bytes in UTF-8, so a cut that counted bytes would miss
    // the limit or split a character.
    for (const std::string c : {"x", "á", "漢", "😀"}) {
        SCOPED_TRACE(c);
        EXPECT_EQ(cli::shown_title(repeated(c, limit)), repeated(c, limit)) << "kept whole at the limit";
        // One character too many costs two: limit - 1 are kept and the ellipsis takes the last
        // place, so the title shown is exactly at the limit.
        EXPECT_EQ(cli::shown_title(repeated(c, limit + 1)), repeated(c, limit - 1) + "…");
        EXPECT_EQ(cli::shown_title(repeated(c, 100 * limit)), repeated(c, limit - 1) + "…");
    }
}

}  // namespace

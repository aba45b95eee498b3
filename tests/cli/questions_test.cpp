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
    const std::vector<std::vector<int>> orders = {{}, {3}, {2, 1}, {3, 1, 2}, {5, 4, 3, 2, 1}};
    for (const auto& order : orders) {
        SCOPED_TRACE(testing::PrintToString(order));
        const auto forms = cli::order_forms(order);
        EXPECT_EQ(forms.front(), cli::order_text(order)) << "the plain form first";
        EXPECT_EQ(forms.size(), order.empty() ? 1u : order.size() == 1 ? 2u : 6u);
        for (const auto& form : forms) {
            const auto read = calculo::read_processes(form);
            ASSERT_TRUE(std::holds_alternative<std::vector<int>>(read)) << form;
            EXPECT_EQ(std::get<std::vector<int>>(read), order) << form;
            EXPECT_LE(form.size(), cli::order_width(5)) << form;
        }
    }
}

}  // namespace

/*
 * Checks the arithmetic on a text grid: the rounded total of its leading corner, the vector D left
 * when the column sums of C are taken from E, and the copy of box texts into a matrix. In the
 * calls, m counts columns and n counts rows. Boxes are numbered from 1 along rows of six whatever
 * m is, so box 7 opens row 2 even when m is 2. Results that can leave the 16-bit range come back
 * as optionals, and an empty one stands for an entry or running total outside -32768 to 32767.
 */
#include "calculo/grade.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>

using namespace calculo;

namespace {

// A grid with the given boxes (numbered from 1) set and every other one empty.
TextosGrade grid_of(std::initializer_list<std::pair<int, const char*>> boxes) {
    // Box k lands at index k - 1, so k must start at 1. A box listed twice keeps its last text.
    TextosGrade g{};
    for (const auto& [k, text] : boxes) g[k - 1] = text;
    return g;
}

}  // namespace

// Six columns of 0.4 tell the rounding points apart: rounding after each column keeps the total at
// 0, while one rounding at the end would turn 2.4 into 2. In the 2.5 case, 1.5 and 1 share column
// 1, and the tie goes to 2, not 3.
TEST(sum_matrix, RoundsAfterEachColumn) {
    const struct {
        const char* test_case;
        TextosGrade grid;
        int m, n, total;
    } cases[] = {
        {"empty", grid_of({}), 6, 5, 0},
        {"zeros", grid_of({{1, "0"}, {2, "0"}, {7, "0"}}), 6, 5, 0},
        {"3 and -3 in one column", grid_of({{1, "3"}, {13, "-3"}}), 6, 5, 0},
        {"0.4 across row 2", grid_of({{7, "0.4"}, {8, "0.4"}, {9, "0.4"}, {10, "0.4"}, {11, "0.4"}, {12, "0.4"}}), 6, 5, 0},
        {"0.6 in one box", grid_of({{7, "0.6"}}), 6, 5, 1},
        {"2.5 rounds to even", grid_of({{1, "1.5"}, {7, "1"}}), 6, 5, 2},
        {"two columns", grid_of({{1, "1"}, {2, "2"}, {8, "3"}}), 2, 2, 6},
        {"words count 0", grid_of({{1, "abc"}, {2, " *"}}), 6, 5, 0},
        {"3x3", grid_of({{1, "1"}, {8, "1"}, {9, "1"}, {13, "1"}}), 3, 3, 4},
    };
    for (const auto& c : cases) {
        const auto total = sum_matrix(c.grid, c.m, c.n);
        ASSERT_TRUE(total.has_value()) << c.test_case;
        EXPECT_EQ(*total, c.total) << c.test_case;
    }
}

TEST(sum_matrix, CountsOnlyTheCellsOfTheCurrentDimensions) {
    // A box left over from a larger scenario: row 3 and column 5.
    const auto leftovers = grid_of({{13, "2"}, {5, "4"}});
    EXPECT_EQ(sum_matrix(leftovers, 4, 2), 0);
    EXPECT_EQ(sum_matrix(leftovers, 4, 3), 2);
    EXPECT_EQ(sum_matrix(leftovers, 5, 2), 4);
}

TEST(sum_matrix, ReportsARunningTotalBeyondSixteenBits) {
    // Boxes 4 and 10 are both in column 4, so that column alone reaches 40000 although each text
    // fits.
    EXPECT_FALSE(sum_matrix(grid_of({{4, "20000"}, {10, "20000"}}), 4, 2).has_value());
    // The total leaves the range after column 1 even though column 2 brings it back.
    EXPECT_FALSE(sum_matrix(grid_of({{4, "40000"}, {5, "-40000"}}), 6, 1).has_value());
    EXPECT_FALSE(sum_matrix(grid_of({{1, std::string(400, '9').c_str()}}), 1, 1).has_value());
    // Out-of-range texts outside the dimensions do not count.
    EXPECT_EQ(sum_matrix(grid_of({{30, "99999"}, {1, "1"}}), 5, 4), 1);
}

TEST(existing_vector, TakesTheFirstMBoxesAndKeepsTheRest) {
    const Vetor before{9, 9, 9, 9, 9, 9, 9};
    const auto d = existing_vector(before, {"3", "", "07", "99", "5", "6"}, 4);
    ASSERT_TRUE(d.has_value());
    // Entries are stored from index 1, so index 0 keeps its 9, as do indexes 5 and 6, which lie
    // beyond m = 4.
    EXPECT_EQ(*d, (Vetor{9, 3, 0, 7, 99, 9, 9}));
    EXPECT_FALSE(existing_vector(before, {"1", "40000"}, 2).has_value());
    EXPECT_TRUE(existing_vector(before, {"1", "40000"}, 1).has_value());
}

TEST(available_vector, SubtractsTheColumnSumsOfTheInRangeCells) {
    // E = (3, 2, 2); rows of C (1, 0, 0), (0, 1, 1), (1, 0, 0); leftovers in
    // column 4 and row 4 must not count.
    const Vetor E{0, 3, 2, 2, 8, 8, 8};
    // The columns of C add up to 2, 1 and 1, so D is 3 - 2, 2 - 1 and 2 - 1. The 8s beyond m pass
    // from E to D untouched.
    const auto C = grid_of({{1, "1"}, {2, "0"}, {3, "0"}, {7, "0"}, {8, "1"}, {9, "1"}, {13, "1"}, {4, "5"}, {19, "2"}});
    const auto D = available_vector(E, C, 3, 3);
    ASSERT_TRUE(D.has_value());
    EXPECT_EQ(*D, (Vetor{0, 1, 1, 1, 8, 8, 8}));
    EXPECT_EQ(vector_caption(*D, 3), "D = (  1   1   1   )");
}

TEST(available_vector, RoundsTheSubtractionOnceAndAcceptsNegatives) {
    const auto D = available_vector(Vetor{0, 3, 1}, grid_of({{7, "0.6"}, {1, "1"}, {2, "2"}}), 2, 2);
    ASSERT_TRUE(D.has_value());
    EXPECT_EQ((*D)[1], 1);  // 3 - 1.6 = 1.4
    EXPECT_EQ((*D)[2], -1);
    EXPECT_EQ(vector_caption(*D, 2), "D = (  1  -1   )");
    // An entry takes four characters and a minus sign uses one of its blanks, so three entries
    // give 5 + 3 * 4 + 3 = 20.
    EXPECT_EQ(vector_caption(Vetor{0, 2, 0, -1}, 3).size(), 20u);
}

TEST(available_vector, ReportsAnEntryBeyondSixteenBits) {
    // Both texts fit, but 0 - (99 + 32700) = -32799 does not. The next two cases sit around the
    // upper bound: 5 + 32767 = 32772 is refused and 5 + 32762 = 32767 is accepted.
    EXPECT_FALSE(available_vector(Vetor{0, 0}, grid_of({{1, "99"}, {7, "32700"}}), 1, 2).has_value());
    EXPECT_FALSE(available_vector(Vetor{0, 5}, grid_of({{7, "-32767"}}), 1, 2).has_value());
    EXPECT_TRUE(available_vector(Vetor{0, 5}, grid_of({{7, "-32762"}}), 1, 2).has_value());
}

TEST(fill_matrix, CopiesAllThirtyTextsUnchanged) {
    // Box 6 ends row 1 and box 7 begins row 2, which catches a wrong row width. Row and column 0
    // of the matrix are not written.
    auto g = grid_of({{1, " 1 "}, {6, "x"}, {7, "2"}, {30, " *"}});
    Matriz matrix{};
    matrix[0][0] = "unused";
    fill_matrix(g, matrix);
    EXPECT_EQ(matrix[1][1], " 1 ");
    EXPECT_EQ(matrix[1][6], "x");
    EXPECT_EQ(matrix[2][1], "2");
    EXPECT_EQ(matrix[5][6], " *");
    EXPECT_EQ(matrix[3][3], "");
    EXPECT_EQ(matrix[0][0], "unused");
}

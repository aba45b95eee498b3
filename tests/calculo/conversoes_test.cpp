/*
 * Pins the conversions between cell texts, doubles and 16-bit whole numbers with tables of inputs
 * and exact results. Valor_Texto turns text into a double, Texto_Numero writes one back, and a
 * round trip ties the two together. Inteiro_Arredondado may come back empty, so its result is
 * tested before it is read. Doubles are compared with EXPECT_EQ and no tolerance, so a last-bit
 * difference fails.
 */
#include "calculo/conversoes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

using calculo::Inteiro_Arredondado;
using calculo::Texto_Numero;
using calculo::Valor_Texto;

// Blanks, tabs and line feeds are skipped even inside a number, so "1 2" is 12 and "- 3" is -3,
// but a carriage return ends the reading: "1\r2" is 1. Reading stops at the first character that
// cannot continue the number ("1.2.3" gives 1.2), and a text with no digit before that point gives
// 0.
TEST(Valor_Texto, ReadsPlainDecimalsAndIgnoresTheRest) {
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"", 0},       {"3", 3},        {" 12", 12},   {"-2", -2},       {"+7", 7},
        {"1 2", 12},   {"\t1\n2 ", 12}, {"2x", 2},     {"1,5", 1},       {"1.5", 1.5},
        {".5", 0.5},   {"-.5", -0.5},   {"5.", 5},     {"1.2.3", 1.2},   {" *", 0},
        {"abc", 0},    {"-", 0},        {".", 0},      {"+-1", 0},       {"- 3", -3},
        {"1e3", 1},    {"&H10", 0},     {"07", 7},     {"99", 99},       {"0.4", 0.4},
        {"1\r2", 1},   {"x1", 0},       {"٣", 0},      {"12345678901234567890", 12345678901234567890.0},
    };
    for (const auto& c : cases) EXPECT_EQ(Valor_Texto(c.text), c.value) << '"' << c.text << '"';
}

TEST(Valor_Texto, LongDigitStringsRoundToTheNearestDouble) {
    // 0.1 written with many more digits than a double holds still reads as 0.1.
    EXPECT_EQ(Valor_Texto("0.1000000000000000055511151231257827021181583404541015625"), 0.1);
    // 2^53 + 1 lies halfway between two doubles: ties go to the even one.
    EXPECT_EQ(Valor_Texto("9007199254740993"), 9007199254740992.0);
    // The tail lifts the value just above the halfway point, so it must round up. A reader that
    // dropped the far digits would see a tie and return 9007199254740992.
    EXPECT_EQ(Valor_Texto("9007199254740993.0000000000000001"), 9007199254740994.0);
}

TEST(Valor_Texto, BeyondTheDoubleRangeIsInfiniteOrZero) {
    const std::string huge(400, '9');
    EXPECT_EQ(Valor_Texto(huge), std::numeric_limits<double>::infinity());
    EXPECT_EQ(Valor_Texto("-" + huge + ".5"), -std::numeric_limits<double>::infinity());
    // The 1 stands at the 401st decimal, far below the smallest double (about 4.9e-324). The next
    // case shows that length alone does not overflow: 400 leading zeros leave 7 intact.
    EXPECT_EQ(Valor_Texto("0." + std::string(400, '0') + "1"), 0.0);
    EXPECT_EQ(Valor_Texto(std::string(400, '0') + "7"), 7.0);
}

// The blank takes the place of the sign, and negative zero counts as zero, not as negative. 0.1 +
// 0.2 needs all 17 digits to stay distinct from 0.3, and 1e22 is written out in full.
TEST(Texto_Numero, BlankBeforeZeroAndPositiveMinusBeforeNegative) {
    const struct {
        double number;
        const char* text;
    } cases[] = {
        {0, " 0"},     {7, " 7"},          {-3, "-3"},        {10, " 10"},  {12, " 12"},
        {32767, " 32767"}, {-32768, "-32768"}, {1.5, " 1.5"}, {0.5, " 0.5"}, {-0.25, "-0.25"},
        {-0.0, " 0"},  {0.1 + 0.2, " 0.30000000000000004"}, {1e22, " 10000000000000000000000"},
    };
    for (const auto& c : cases) EXPECT_EQ(Texto_Numero(c.number), c.text) << c.number;
}

TEST(Texto_Numero, ReadsBackToTheSameDouble) {
    const double extremes[] = {
        std::numeric_limits<double>::max(),        std::numeric_limits<double>::lowest(),
        std::numeric_limits<double>::denorm_min(), -std::numeric_limits<double>::min(),
        1.0 / 3.0, 123456.789, 2.5e-300,
    };
    for (double x : extremes) {
        const auto text = Texto_Numero(x);
        // An exponent would break the round trip, because Valor_Texto stops at the letter: "1e3"
        // reads as 1.
        EXPECT_EQ(text.find('e'), std::string::npos) << text;
        EXPECT_EQ(Valor_Texto(text), x) << text;
    }
}

// Ties go to the even neighbour, so -32768.5 becomes -32768 and still fits. 0.49999999999999994 is
// the double just below 0.5; adding 0.5 and cutting the fraction would wrongly give 1.
TEST(Inteiro_Arredondado, RoundsHalfwayToEven) {
    const struct {
        double number;
        int whole_value;
    } cases[] = {
        {0.5, 0},   {1.5, 2},       {2.5, 2},         {3.5, 4},         {-0.5, 0},
        {-1.5, -2}, {-2.5, -2},     {2.4999, 2},      {2.5000001, 3},   {32767.4, 32767},
        {-32768.5, -32768},         {0.49999999999999994, 0},           {-7, -7},
    };
    for (const auto& c : cases) {
        const auto r = Inteiro_Arredondado(c.number);
        ASSERT_TRUE(r.has_value()) << c.number;
        EXPECT_EQ(*r, c.whole_value) << c.number;
    }
}

// The range is judged after rounding: 32767.5 ties up to 32768 and is refused, while 32767.4 in
// the test above still fits.
TEST(Inteiro_Arredondado, ReportsWhatSixteenBitsCannotHold) {
    const double outside[] = {32767.5, 32768, -32768.51, -32769, 1e300,
                           std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                           std::numeric_limits<double>::quiet_NaN()};
    for (double x : outside) EXPECT_FALSE(Inteiro_Arredondado(x).has_value()) << x;
}

// Unlike Texto_Numero, this form has no leading blank and may use an exponent, so Valor_Texto
// cannot be relied on to read it back: "1e+300" would give 1.
TEST(NumberText, PlainWhileShortThenTheShortestForm) {
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        double number;
        const char* text;
    } cases[] = {
        {2, "2"},           {-3, "-3"},           {-0.0, "0"},           {0.5, "0.5"},
        {0.0000001, "0.0000001"},  {123456789012, "123456789012"},  {1e300, "1e+300"},
        {-1e300, "-1e+300"}, {1e-300, "1e-300"},  {inf, "∞"},            {-inf, "-∞"},
    };
    for (const auto& c : cases) EXPECT_EQ(calculo::number_text(c.number), c.text) << c.number;
}

#include "conversoes.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>
#include <limits>
#include <system_error>

namespace calculo {

namespace {

bool is_decimal_digit(char c) { return c >= '0' && c <= '9'; }

bool is_ignored(char c) { return c == ' ' || c == '\t' || c == '\n'; }

// Up to 15 digits: exact as a whole number.
double integer_value(std::string_view digit_chars) {
    std::int64_t value = 0;
    for (char c : digit_chars) value = value * 10 + (c - '0');
    return static_cast<double>(value);
}

}  // namespace

double Valor_Texto(std::string_view text) {
    // Digits alone, as a box mostly holds, need none of the reading below.
    if (!text.empty() && text.size() <= 15 && std::all_of(text.begin(), text.end(), is_decimal_digit))
        return integer_value(text);

    std::size_t pos = 0;
    const auto next_one = [&] {  // the next character that counts, or '\0'
        while (pos < text.size() && is_ignored(text[pos])) ++pos;
        return pos < text.size() ? text[pos] : '\0';
    };

    bool negative = false;
    if (const char c = next_one(); c == '+' || c == '-') {
        negative = c == '-';
        ++pos;
    }
    std::string number;  // digits and period, blanks removed
    bool has_digit = false;
    const auto read_digits = [&] {
        for (char c = next_one(); is_decimal_digit(c); ++pos, c = next_one()) {
            number += c;
            has_digit = true;
        }
    };
    read_digits();
    const bool whole_value = next_one() != '.';
    if (!whole_value) {
        number += '.';
        ++pos;
        read_digits();
    }
    if (!has_digit) return 0.0;

    if (whole_value && number.size() <= 15) return negative ? -integer_value(number) : integer_value(number);

    double value = 0.0;
    const auto result =
        std::from_chars(number.data(), number.data() + number.size(), value, std::chars_format::fixed);
    if (result.ec == std::errc::result_out_of_range) {
        // Beyond the double range: a non-zero digit before the period means
        // too large, otherwise too close to 0.
        const bool large = number.substr(0, number.find('.')).find_first_not_of('0') != std::string::npos;
        value = large ? std::numeric_limits<double>::infinity() : 0.0;
    }
    return negative ? -value : value;
}

std::string Texto_Numero(double number) {
    // Shortest fixed notation that reads back to the same double: at most
    // 309 integer digits or 1074 fractional digits, a sign and a period.
    char text[1100];
    char* start = text + 1;  // room for the leading blank
    char* ending;
    if (std::trunc(number) == number && std::fabs(number) < 1e15)  // whole: quicker, and no "-0"
        ending = std::to_chars(start, std::end(text), static_cast<std::int64_t>(number)).ptr;
    else
        ending = std::to_chars(start, std::end(text), number, std::chars_format::fixed).ptr;
    if (*start != '-') *--start = ' ';
    return std::string(start, ending);
}

std::string number_text(double number) {
    if (std::isinf(number)) return number > 0 ? "∞" : "-∞";
    std::string text = Texto_Numero(number);
    if (!text.empty() && text.front() == ' ') text.erase(0, 1);
    if (text.size() <= 12) return text;
    char shortest[32];
    const auto [end, error] = std::to_chars(shortest, std::end(shortest), number);
    return error == std::errc{} ? std::string(shortest, end) : text;
}

std::optional<std::int16_t> Inteiro_Arredondado(double number) {
    // Outside these bounds nothing rounds into 16 bits; NaN fails the test too.
    if (!(number >= -32768.5 && number < 32767.5)) return std::nullopt;
    const int whole_value = static_cast<int>(number);  // toward 0
    if (whole_value == number) return static_cast<std::int16_t>(whole_value);  // whole, the usual case
    const double below_rows = std::floor(number);
    const double rest = number - below_rows;  // exact
    int rounded_value = static_cast<int>(below_rows);
    if (rest > 0.5 || (rest == 0.5 && rounded_value % 2 != 0)) ++rounded_value;
    return static_cast<std::int16_t>(rounded_value);
}

}  // namespace calculo

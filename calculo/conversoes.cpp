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
double integer_value(std::string_view digitos) {
    std::int64_t valor = 0;
    for (char c : digitos) valor = valor * 10 + (c - '0');
    return static_cast<double>(valor);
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
    bool tem_digito = false;
    const auto le_digitos = [&] {
        for (char c = next_one(); is_decimal_digit(c); ++pos, c = next_one()) {
            number += c;
            tem_digito = true;
        }
    };
    le_digitos();
    const bool inteiro = next_one() != '.';
    if (!inteiro) {
        number += '.';
        ++pos;
        le_digitos();
    }
    if (!tem_digito) return 0.0;

    if (inteiro && number.size() <= 15) return negative ? -integer_value(number) : integer_value(number);

    double valor = 0.0;
    const auto result =
        std::from_chars(number.data(), number.data() + number.size(), valor, std::chars_format::fixed);
    if (result.ec == std::errc::result_out_of_range) {
        // Beyond the double range: a non-zero digit before the period means
        // too large, otherwise too close to 0.
        const bool grande = number.substr(0, number.find('.')).find_first_not_of('0') != std::string::npos;
        valor = grande ? std::numeric_limits<double>::infinity() : 0.0;
    }
    return negative ? -valor : valor;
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

std::optional<std::int16_t> Inteiro_Arredondado(double number) {
    // Outside these bounds nothing rounds into 16 bits; NaN fails the test too.
    if (!(number >= -32768.5 && number < 32767.5)) return std::nullopt;
    const int inteiro = static_cast<int>(number);  // toward 0
    if (inteiro == number) return static_cast<std::int16_t>(inteiro);  // whole, the usual case
    const double abaixo = std::floor(number);
    const double rest = number - abaixo;  // exact
    int arredondado = static_cast<int>(abaixo);
    if (rest > 0.5 || (rest == 0.5 && arredondado % 2 != 0)) ++arredondado;
    return static_cast<std::int16_t>(arredondado);
}

}  // namespace calculo

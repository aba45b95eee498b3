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

double Valor_Texto(std::string_view texto) {
    // Digits alone, as a box mostly holds, need none of the reading below.
    if (!texto.empty() && texto.size() <= 15 && std::all_of(texto.begin(), texto.end(), is_decimal_digit))
        return integer_value(texto);

    std::size_t pos = 0;
    const auto proximo = [&] {  // the next character that counts, or '\0'
        while (pos < texto.size() && is_ignored(texto[pos])) ++pos;
        return pos < texto.size() ? texto[pos] : '\0';
    };

    bool negativo = false;
    if (const char c = proximo(); c == '+' || c == '-') {
        negativo = c == '-';
        ++pos;
    }
    std::string numero;  // digits and period, blanks removed
    bool tem_digito = false;
    const auto le_digitos = [&] {
        for (char c = proximo(); is_decimal_digit(c); ++pos, c = proximo()) {
            numero += c;
            tem_digito = true;
        }
    };
    le_digitos();
    const bool inteiro = proximo() != '.';
    if (!inteiro) {
        numero += '.';
        ++pos;
        le_digitos();
    }
    if (!tem_digito) return 0.0;

    if (inteiro && numero.size() <= 15) return negativo ? -integer_value(numero) : integer_value(numero);

    double valor = 0.0;
    const auto resultado =
        std::from_chars(numero.data(), numero.data() + numero.size(), valor, std::chars_format::fixed);
    if (resultado.ec == std::errc::result_out_of_range) {
        // Beyond the double range: a non-zero digit before the period means
        // too large, otherwise too close to 0.
        const bool grande = numero.substr(0, numero.find('.')).find_first_not_of('0') != std::string::npos;
        valor = grande ? std::numeric_limits<double>::infinity() : 0.0;
    }
    return negativo ? -valor : valor;
}

std::string Texto_Numero(double numero) {
    // Shortest fixed notation that reads back to the same double: at most
    // 309 integer digits or 1074 fractional digits, a sign and a period.
    char texto[1100];
    char* inicio = texto + 1;  // room for the leading blank
    char* fim;
    if (std::trunc(numero) == numero && std::fabs(numero) < 1e15)  // whole: quicker, and no "-0"
        fim = std::to_chars(inicio, std::end(texto), static_cast<std::int64_t>(numero)).ptr;
    else
        fim = std::to_chars(inicio, std::end(texto), numero, std::chars_format::fixed).ptr;
    if (*inicio != '-') *--inicio = ' ';
    return std::string(inicio, fim);
}

std::optional<std::int16_t> Inteiro_Arredondado(double numero) {
    // Outside these bounds nothing rounds into 16 bits; NaN fails the test too.
    if (!(numero >= -32768.5 && numero < 32767.5)) return std::nullopt;
    const int inteiro = static_cast<int>(numero);  // toward 0
    if (inteiro == numero) return static_cast<std::int16_t>(inteiro);  // whole, the usual case
    const double abaixo = std::floor(numero);
    const double resto = numero - abaixo;  // exact
    int arredondado = static_cast<int>(abaixo);
    if (resto > 0.5 || (resto == 0.5 && arredondado % 2 != 0)) ++arredondado;
    return static_cast<std::int16_t>(arredondado);
}

}  // namespace calculo

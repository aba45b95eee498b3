#include "conversoes.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace calculo {

namespace {

bool e_digito(char c) { return c >= '0' && c <= '9'; }

bool e_ignorado(char c) { return c == ' ' || c == '\t' || c == '\n'; }

}  // namespace

double Valor_Texto(std::string_view texto) {
    std::size_t pos = 0;
    const auto proximo = [&] {  // the next character that counts, or '\0'
        while (pos < texto.size() && e_ignorado(texto[pos])) ++pos;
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
        for (char c = proximo(); e_digito(c); ++pos, c = proximo()) {
            numero += c;
            tem_digito = true;
        }
    };
    le_digitos();
    if (proximo() == '.') {
        numero += '.';
        ++pos;
        le_digitos();
    }
    if (!tem_digito) return 0.0;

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
    // Shortest fixed notation that reads back to the same double; at most
    // 309 integer digits or 1074 fractional digits plus a sign and a period.
    char digitos[1100];
    if (numero == 0) numero = 0.0;  // no "-0"
    const auto [fim, erro] = std::to_chars(digitos, digitos + sizeof digitos, numero, std::chars_format::fixed);
    (void)erro;  // the buffer holds every double
    std::string texto(digitos, fim);
    if (texto.front() != '-') texto.insert(texto.begin(), ' ');
    return texto;
}

std::optional<std::int16_t> Inteiro_Arredondado(double numero) {
    if (!std::isfinite(numero)) return std::nullopt;
    const double abaixo = std::floor(numero);
    const double resto = numero - abaixo;  // exact
    double inteiro = abaixo;
    if (resto > 0.5 || (resto == 0.5 && std::fmod(abaixo, 2.0) != 0.0)) inteiro = abaixo + 1.0;
    if (inteiro < std::numeric_limits<std::int16_t>::min() || inteiro > std::numeric_limits<std::int16_t>::max())
        return std::nullopt;
    return static_cast<std::int16_t>(inteiro);
}

}  // namespace calculo

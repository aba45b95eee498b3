#pragma once
// Conversions between the texts of the boxes and the numbers of the calculation.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace calculo {

// The numeric value of a text. Blanks, tabs and line feeds are dropped, then
// a plain decimal number is read from the start (optional sign, digits,
// optional period and digits); reading stops at the first character that
// does not continue it. A text with no number gives 0; a number beyond the
// double range gives an infinity.
double Valor_Texto(std::string_view text);

// The display text of a number: a blank before 0 and positive numbers, a
// minus sign before negative ones, the period as decimal separator. A
// fractional number gets the shortest plain decimal that reads back to it.
std::string Texto_Numero(double number);

// A cell's value wherever it is shown as a number (sentences, the graph,
// the exports): Texto_Numero without the leading blank while that takes at
// most 12 characters ("0.0000001"), else the shortest text that reads back
// to it ("1e+300"); "∞" and "-∞" for the infinities.
std::string number_text(double number);

// Rounds to the nearest whole number, halfway values to the even one.
// Empty when the result would not fit 16 bits (or the number is not finite):
// every caller refuses its step then instead of wrapping.
std::optional<std::int16_t> Inteiro_Arredondado(double number);

}  // namespace calculo

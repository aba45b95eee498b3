// The text conversions on arbitrary bytes: the whole input is a text for
// Valor_Texto, its first 8 bytes a double for the display text and its first
// 4 bytes a count of quarters for the rounding (so halfway values and the
// edges of the 16-bit range come up often). Each value read is checked too.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "calculo/conversoes.h"

namespace {

void check(bool holds) {
    if (!holds) __builtin_trap();
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Valor_Texto restated: drop blanks, tabs and line feeds, cut the longest
// plain decimal prefix and let strtod read it.
double expected_value(std::string_view text) {
    std::string kept;
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\n') kept += c;
    std::size_t end = 0;
    if (end < kept.size() && (kept[end] == '+' || kept[end] == '-')) ++end;
    std::size_t digits = 0;
    for (; end < kept.size() && is_digit(kept[end]); ++end) ++digits;
    if (end < kept.size() && kept[end] == '.')
        for (++end; end < kept.size() && is_digit(kept[end]); ++end) ++digits;
    if (digits == 0) return 0.0;
    return std::strtod(kept.substr(0, end).c_str(), nullptr);
}

// Inteiro_Arredondado restated: the current rounding mode is to nearest,
// halfway to even, and the range check comes after rounding.
std::optional<std::int16_t> expected_rounding(double x) {
    if (!std::isfinite(x)) return std::nullopt;
    const double r = std::nearbyint(x);
    if (r < -32768.0 || r > 32767.0) return std::nullopt;
    return static_cast<std::int16_t>(r);
}

void check_rounding(double x) { check(calculo::Inteiro_Arredondado(x) == expected_rounding(x)); }

// Plain notation that reads back: " " or "-", then digits with no leading
// zero, then for a fraction a period and digits with no trailing zero.
void check_display_text(double x) {
    const std::string text = calculo::Texto_Numero(x);
    check(text.size() >= 2);
    check(text[0] == (x < 0 ? '-' : ' '));
    const std::string_view body = std::string_view(text).substr(1);
    const std::size_t period = body.find('.');
    const std::string_view whole = body.substr(0, period);
    check(!whole.empty() && (whole == "0" || whole[0] != '0'));
    for (char c : whole) check(is_digit(c));
    if (period == std::string_view::npos) {
        check(std::trunc(x) == x);
    } else {
        const std::string_view fraction = body.substr(period + 1);
        check(!fraction.empty() && fraction.back() != '0');
        for (char c : fraction) check(is_digit(c));
        // Shortest: x to one fractional digit fewer, correctly rounded by
        // printf, the nearest such decimal, no longer reads back to x.
        const int fewer = static_cast<int>(fraction.size()) - 1;
        std::string shorter(std::snprintf(nullptr, 0, "%.*f", fewer, x) + 1, '\0');
        std::snprintf(shorter.data(), shorter.size(), "%.*f", fewer, x);
        check(std::strtod(shorter.c_str(), nullptr) != x);
    }
    check(calculo::Valor_Texto(text) == x);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const double value = calculo::Valor_Texto(text);
    check(!std::isnan(value));
    check(value == expected_value(text));
    check_rounding(value);
    if (std::isfinite(value)) check_display_text(value);

    if (size >= sizeof(double)) {
        double x;
        std::memcpy(&x, data, sizeof x);
        check_rounding(x);
        if (std::isfinite(x)) check_display_text(x);
    }
    if (size >= sizeof(std::int32_t)) {
        std::int32_t quarters;
        std::memcpy(&quarters, data, sizeof quarters);
        check_rounding(quarters / 4.0);
    }
    return 0;
}

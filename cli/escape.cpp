#include "escape.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace cli {

namespace {

// The bytes of `specials`, as a table.
struct ByteSet {
    std::array<bool, 256> has{};
    constexpr explicit ByteSet(std::string_view specials) {
        for (const char c : specials) has[static_cast<unsigned char>(c)] = true;
    }
    bool operator[](char c) const { return has[static_cast<unsigned char>(c)]; }
};

// The text with each byte of `specials` replaced as `replace` says. Runs of
// other bytes are most of any text, and are copied at once.
template <typename Replace>
void append_replaced(std::string& out, std::string_view text, const ByteSet& specials, Replace replace) {
    std::size_t k = 0;
    while (k < text.size()) {
        const std::size_t run = k;
        while (k < text.size() && !specials[text[k]]) ++k;
        out.append(text, run, k - run);
        if (k == text.size()) break;
        replace(out, text[k++]);
    }
}

constexpr ByteSet XmlSpecials("&<>\"");

void append_xml_entity(std::string& out, char c) {
    switch (c) {
    case '&': out += "&amp;"; break;
    case '<': out += "&lt;"; break;
    case '>': out += "&gt;"; break;
    default: out += "&quot;"; break;
    }
}

std::string after_backslash(std::string_view text, const ByteSet& specials) {
    std::string out;
    out.reserve(text.size());
    append_replaced(out, text, specials, [](std::string& to, char c) { to.append(1, '\\').append(1, c); });
    return out;
}

constexpr ByteSet ClozeSpecials("}#~/\"\\");
constexpr ByteSet GiftSpecials("~=#{}:\\");
constexpr ByteSet ClozeHtmlSpecials("&<>\"{}");

// The characters past ASCII that the sheet's fonts print (T1 and the text
// companion through UTF-8 input), beyond Latin-1 and most of Latin Extended-A.
constexpr std::array<char32_t, 19> Typographic = {
    0x2013, 0x2014, 0x2018, 0x2019, 0x201A, 0x201C, 0x201D, 0x201E, 0x2020, 0x2021,
    0x2022, 0x2026, 0x2030, 0x2039, 0x203A, 0x20AC, 0x2122, 0x2190, 0x2192,
};
// Latin Extended-A letters that T1 has no glyph for.
constexpr std::array<char32_t, 8> MissingLatin = {0x126, 0x127, 0x138, 0x13F, 0x140, 0x149, 0x166, 0x167};

bool printable_in_latex(char32_t c) {
    if (c >= 0xA0 && c <= 0x17E) return std::find(MissingLatin.begin(), MissingLatin.end(), c) == MissingLatin.end();
    return std::find(Typographic.begin(), Typographic.end(), c) != Typographic.end();
}

// Math symbols a title may use, set as math.
const char* latex_math(char32_t c) {
    switch (c) {
    case 0x2212: return "\\ensuremath{-}";
    case 0x221E: return "\\ensuremath{\\infty}";  // a value past the double range
    case 0x2260: return "\\ensuremath{\\neq}";
    case 0x2264: return "\\ensuremath{\\leq}";
    case 0x2265: return "\\ensuremath{\\geq}";
    default: return nullptr;
    }
}

const char* latex_ascii(char c) {
    switch (c) {
    case '\\': return "\\textbackslash{}";
    case '{': return "\\{";
    case '}': return "\\}";
    case '$': return "\\$";
    case '&': return "\\&";
    case '#': return "\\#";
    case '_': return "\\_";
    case '%': return "\\%";
    case '^': return "\\textasciicircum{}";
    case '~': return "\\textasciitilde{}";
    case '<': return "\\textless{}";  // also keeps << from becoming a guillemet
    case '>': return "\\textgreater{}";
    case '"': return "\\textquotedbl{}";  // babel's Portuguese makes " a command
    case '|': return "\\textbar{}";
    case '\'': return "\\textquotesingle{}";  // '' would be a closing quote
    case '`': return "\\textasciigrave{}";
    case '\t': return " ";
    default: return nullptr;
    }
}

// The length of the UTF-8 sequence that starts with this byte, 0 for a byte
// that cannot start one.
std::size_t sequence_length(unsigned char lead) {
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

}  // namespace

bool is_plain_text(std::string_view text) {
    for (std::size_t k = 0; k < text.size();) {
        const auto lead = static_cast<unsigned char>(text[k]);
        const std::size_t length = sequence_length(lead);
        if (length == 0 || k + length > text.size()) return false;
        if (length == 1) {
            if (lead < 0x20 || lead == 0x7F) return false;
            ++k;
            continue;
        }
        // The second byte's range excludes overlong forms, surrogates and code points past U+10FFFF.
        const auto second = static_cast<unsigned char>(text[k + 1]);
        const unsigned char low = lead == 0xE0 ? 0xA0 : lead == 0xF0 ? 0x90 : 0x80;
        const unsigned char high = lead == 0xED ? 0x9F : lead == 0xF4 ? 0x8F : 0xBF;
        if (second < low || second > high) return false;
        for (std::size_t b = 2; b < length; ++b)
            if ((static_cast<unsigned char>(text[k + b]) & 0xC0) != 0x80) return false;
        if (lead == 0xC2 && second < 0xA0) return false;  // C1 controls
        k += length;
    }
    return true;
}

void append_xml_escaped(std::string& out, std::string_view text) {
    append_replaced(out, text, XmlSpecials, append_xml_entity);
}

std::string xml_escaped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    append_xml_escaped(out, text);
    return out;
}

void append_cdata(std::string& out, std::string_view text) {
    out += "<![CDATA[";
    // "]]>" would end the section: it is split over two.
    for (std::size_t end; (end = text.find("]]>")) != std::string_view::npos; text.remove_prefix(end + 2))
        out.append(text.substr(0, end + 2)).append("]]><![CDATA[");
    out.append(text).append("]]>");
}

std::string cloze_escaped(std::string_view text) { return after_backslash(text, ClozeSpecials); }

std::string cloze_html(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    append_replaced(out, text, ClozeHtmlSpecials, [](std::string& to, char c) {
        if (c == '{')
            to += "&#123;";
        else if (c == '}')
            to += "&#125;";
        else
            append_xml_entity(to, c);
    });
    return out;
}

std::string gift_escaped(std::string_view text) { return after_backslash(text, GiftSpecials); }

std::string latex_escaped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t k = 0; k < text.size();) {
        const auto lead = static_cast<unsigned char>(text[k]);
        const std::size_t length = sequence_length(lead);
        if (length == 1) {
            if (const char* by = latex_ascii(text[k]))
                out += by;
            else if (text[k] >= ' ' && text[k] != 0x7F)
                out += text[k];
            // Hyphens and commas in a row would become dashes and low quotes.
            if ((text[k] == '-' || text[k] == ',') && k + 1 < text.size() && text[k + 1] == text[k]) out += "{}";
            ++k;
            continue;
        }
        char32_t c = length == 0 ? 0 : lead & (0x7F >> length);
        std::size_t got = 1;
        while (got < length && k + got < text.size() && (static_cast<unsigned char>(text[k + got]) & 0xC0) == 0x80)
            c = (c << 6) | (static_cast<unsigned char>(text[k + got++]) & 0x3F);
        if (length == 0 || got < length) {
            out += '?';  // not UTF-8
            k += got;
        } else {
            if (printable_in_latex(c))
                out.append(text, k, length);
            else if (const char* math = latex_math(c))
                out += math;
            else
                out += '?';
            k += length;
        }
    }
    return out;
}

}  // namespace cli

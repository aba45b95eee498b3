/*
 * Reads a typed list of processes into numbers, or explains in Portuguese why it cannot.
 * read_processes cuts the text at blanks and commas, tries each piece first as the word for none
 * and then as a process, and stops at the first piece that is neither. The checks that need the
 * whole list, none beside a process and repeated processes, wait until the text is used up.
 * Numbers are not compared here with how many processes a scenario has.
 */
#include "notacao.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <map>

#include "short_text.h"

namespace calculo {

namespace {

bool separator(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == ','; }

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// "nenhum", or "nenhuma" for a sequence, in any case.
bool is_none(std::string_view piece) {
    const auto is = [&](std::string_view none) {
        return piece.size() == none.size() &&
               std::equal(piece.begin(), piece.end(), none.begin(), [](char a, char b) { return lower(a) == b; });
    };
    return is("nenhum") || is("nenhuma");
}

// "3" or "P3"/"p3": digits only, no sign, nothing a 32-bit number cannot hold.
bool read_process(std::string_view piece, int& process) {
    // front() needs a non-empty piece, which read_processes ensures by starting each one on a
    // non-separator. A lone "P" becomes empty here and is refused by the next test.
    if (lower(piece.front()) == 'p') piece.remove_prefix(1);
    // from_chars would accept a minus sign, so the first character must be a digit; the test of
    // stop below then refuses leftovers such as the x in "3x".
    if (piece.empty() || piece.front() < '0' || piece.front() > '9') return false;
    const auto [stop, error] = std::from_chars(piece.data(), piece.data() + piece.size(), process);
    return error == std::errc{} && stop == piece.data() + piece.size();
}

std::size_t characters(std::string_view text) {
    std::size_t count = 0;
    // UTF-8 continuation bytes have 10 as their top two bits; skipping them counts one for each
    // character.
    for (const char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return count;
}

// The name of a character that looks like a blank but is none, or null.
const char* lookalike_space(char32_t c) {
    if (c == 0xA0) return "espaço não separável";
    if (c == 0x202F) return "espaço estreito não separável";
    if (c >= 0x2000 && c <= 0x200A) return "espaço tipográfico";
    if (c == 0x200B || c == 0xFEFF) return "espaço de largura zero";
    if (c == 0x205F) return "espaço matemático";
    if (c == 0x3000) return "espaço ideográfico";
    return nullptr;
}

// Why a piece of the text at `start` is no process: a lookalike blank in it
// named with its place in the text (from 1, in characters), else the forms.
std::string not_a_process(std::string_view text, std::size_t start, std::string_view piece) {
    std::string why = std::string("\"").append(shortened(piece, QuotedLength)).append("\" não é um processo");
    for (std::size_t k = 0; k < piece.size();) {
        const auto lead = static_cast<unsigned char>(piece[k]);
        const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
        // The mask keeps the lead byte's payload bits: for the bytes C2 A0 the length is 2 and the
        // mask 0x1F, so 2 shifted left by 6, joined with 0x20, gives U+00A0.
        char32_t c = length == 1 ? lead : lead & (0x3F >> (length - 1));
        for (std::size_t b = 1; b < length && k + b < piece.size(); ++b)
            c = (c << 6) | (static_cast<unsigned char>(piece[k + b]) & 0x3F);
        if (const char* name = lookalike_space(c)) {
            char code[8];
            std::snprintf(code, sizeof code, "%04X", static_cast<unsigned>(c));
            // A no-break space does not separate, so a 2, that space and a 3 form one piece, and
            // the place reported is 2.
            return why.append(": há um ").append(name).append(" (U+").append(code).append(") na posição ")
                .append(std::to_string(characters(text.substr(0, start + k)) + 1))
                .append(", que não separa processos; separe-os com espaços comuns ou vírgulas");
        }
        k += length;
    }
    return why.append("; ").append(NotationForms);
}

std::string times(int count) { return count == 2 ? "duas vezes" : std::to_string(count).append(" vezes"); }

}  // namespace

std::variant<std::vector<int>, NotationError> read_processes(std::string_view text) {
    std::vector<int> processes;
    int nones = 0;
    std::string_view none;  // the word written for none
    for (std::size_t k = 0; k < text.size();) {
        if (separator(text[k])) {
            ++k;
            continue;
        }
        std::size_t end = k;
        while (end < text.size() && !separator(text[end])) ++end;
        const std::string_view piece = text.substr(k, end - k);
        const std::size_t start = k;
        k = end;
        int process = 0;
        if (is_none(piece)) {
            ++nones;
            none = piece;
        } else if (read_process(piece, process))
            processes.push_back(process);
        else
            return NotationError{not_a_process(text, start, piece)};
    }
    if (nones > 1 || (nones == 1 && !processes.empty()))
        return NotationError{std::string("\"").append(none).append("\" vale sozinho, sem outros processos")};
    std::map<int, int> count;
    for (const int p : processes) ++count[p];
    // Walks the list as written rather than the map, so "3 1 3 1" is refused for P3 and not for
    // the lower P1.
    for (const int p : processes)
        if (count[p] > 1) return NotationError{std::string("P").append(std::to_string(p)).append(" aparece ").append(times(count[p]))};
    return processes;
}

}  // namespace calculo

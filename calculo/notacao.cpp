#include "notacao.h"

#include <algorithm>
#include <charconv>
#include <map>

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
    if (lower(piece.front()) == 'p') piece.remove_prefix(1);
    if (piece.empty() || piece.front() < '0' || piece.front() > '9') return false;
    const auto [stop, error] = std::from_chars(piece.data(), piece.data() + piece.size(), process);
    return error == std::errc{} && stop == piece.data() + piece.size();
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
        k = end;
        int process = 0;
        if (is_none(piece)) {
            ++nones;
            none = piece;
        } else if (read_process(piece, process))
            processes.push_back(process);
        else
            return NotationError{std::string("\"").append(piece).append("\" não é um processo; ").append(NotationForms)};
    }
    if (nones > 1 || (nones == 1 && !processes.empty()))
        return NotationError{std::string("\"").append(none).append("\" vale sozinho, sem outros processos")};
    std::map<int, int> count;
    for (const int p : processes) ++count[p];
    for (const int p : processes)
        if (count[p] > 1) return NotationError{std::string("P").append(std::to_string(p)).append(" aparece ").append(times(count[p]))};
    return processes;
}

}  // namespace calculo

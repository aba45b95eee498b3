/*
 * Builds the Portuguese wording of faults in two ways. The place builders put a quoted key, then a
 * row and column when known, in front of a message. json_error instead takes an English parse
 * error apart from the left, cutting off each piece it recognises and looking the phrases up in
 * fixed tables. A phrase missing from its table passes through unchanged, so an unfamiliar message
 * still reaches the user.
 */
#include "fault_text.h"

#include <utility>

#include "file.h"

namespace cenario {

namespace {

using Phrase = std::pair<std::string_view, std::string_view>;

// The library's phrases, each with its Portuguese.
constexpr Phrase Contexts[] = {
    {"value", "um valor"},
    {"object key", "uma chave de objeto"},
    {"object separator", "o separador de um objeto"},
    {"object", "um objeto"},
    {"array", "uma lista"},
};
constexpr Phrase Tokens[] = {
    {"true literal", "o literal true"},
    {"false literal", "o literal false"},
    {"null literal", "o literal null"},
    {"string literal", "uma cadeia entre aspas"},
    {"number literal", "um número"},
    {"end of input", "o fim da entrada"},
    {"'[', '{', or a literal", "'[', '{' ou um literal"},
    {"<parse error>", "um erro"},
};
// The control character error has no entry, since its text varies with the character; lexer_error
// builds that one.
constexpr Phrase LexerErrors[] = {
    {"invalid literal", "literal inválido"},
    {"invalid string: missing closing quote", "cadeia inválida: falta a aspa que a fecha"},
    {"invalid string: ill-formed UTF-8 byte", "cadeia inválida: byte UTF-8 malformado"},
    {"invalid string: '\\u' must be followed by 4 hex digits",
     "cadeia inválida: '\\u' deve vir seguido de 4 dígitos hexadecimais"},
    {"invalid string: surrogate U+D800..U+DBFF must be followed by U+DC00..U+DFFF",
     "cadeia inválida: um substituto U+D800..U+DBFF deve vir seguido de U+DC00..U+DFFF"},
    {"invalid string: surrogate U+DC00..U+DFFF must follow U+D800..U+DBFF",
     "cadeia inválida: um substituto U+DC00..U+DFFF deve vir depois de U+D800..U+DBFF"},
    {"invalid string: forbidden character after backslash",
     "cadeia inválida: caractere proibido depois da barra invertida"},
    {"invalid number; expected digit after '-'", "número inválido; esperava-se um dígito depois de '-'"},
    {"invalid number; expected digit after '.'", "número inválido; esperava-se um dígito depois de '.'"},
    {"invalid number; expected digit after exponent sign",
     "número inválido; esperava-se um dígito depois do sinal do expoente"},
    {"invalid BOM; must be 0xEF 0xBB 0xBF if given", "BOM inválido; deve ser 0xEF 0xBB 0xBF"},
};

template <std::size_t N>
std::string translated(std::string_view phrase, const Phrase (&table)[N]) {
    // Only a whole phrase matches, so "object" can't catch "object key" and the order of entries
    // is free.
    for (const auto& [english, portuguese] : table)
        if (phrase == english) return std::string(portuguese);
    return std::string(phrase);
}

// Cuts the prefix off only when it is there; on false the text is untouched and the caller can try
// another.
bool take_prefix(std::string_view& text, std::string_view prefix) {
    if (!text.starts_with(prefix)) return false;
    text.remove_prefix(prefix.size());
    return true;
}

// "invalid string: control character U+000A (LF) must be escaped to \u000A or \n".
std::string lexer_error(std::string_view error) {
    constexpr std::string_view Control = "invalid string: control character ";
    constexpr std::string_view Escaped = " must be escaped to ";
    if (const auto must = error.find(Escaped); error.starts_with(Control) && must != std::string_view::npos) {
        std::string escapes(error.substr(must + Escaped.size()));
        if (const auto or_at = escapes.find(" or "); or_at != std::string::npos) escapes.replace(or_at, 4, " ou ");
        return "cadeia inválida: o caractere de controle " +
               std::string(error.substr(Control.size(), must - Control.size())) + " deve ser escrito " + escapes;
    }
    return translated(error, LexerErrors);
}

}  // namespace

std::string place_text(std::string_view key, int row, int column) {
    // in_quotes escapes the key as JSON, so a quote or line feed in it can't break up the message.
    std::string where = in_quotes(key);
    if (row > 0) where += " linha " + std::to_string(row);
    if (column > 0) where += " coluna " + std::to_string(column);
    return where;
}

std::string refusal_text(const calculo::RecusaBanqueiro& refusal) {
    std::string error(calculo::message(refusal.refusal));
    return refusal.key.empty() ? error : place_text(refusal.key, refusal.row, refusal.column) + ": " + error;
}

Fault fault_at(Fault::Kind kind, std::string_view key, int row, int column, const std::string& what) {
    return {kind, place_text(key, row, column) + ": " + what, std::string(key), row, column};
}

std::string too_large(std::string_view input, std::string_view holding) {
    // The 16 MiB is plain text, not worked out from MaxBytes: change both together.
    return std::string(input).append(" passa de 16 MiB, o máximo que ").append(holding).append(" pode ter");
}

std::string json_error(std::string_view message) {
    std::string_view rest = message;
    std::string out = "JSON inválido: ";
    // "parse error at line L, column C: ..."
    constexpr std::string_view At = "parse error at line ";
    const auto comma = message.find(", column ");
    const auto colon = message.find(": ");
    // The comma must come before the first colon, else it belongs to the detail and not to the
    // position.
    if (message.starts_with(At) && comma != std::string_view::npos && colon != std::string_view::npos &&
        comma < colon) {
        out = "JSON inválido na linha " + std::string(message.substr(At.size(), comma - At.size())) + ", coluna " +
              std::string(message.substr(comma + 9, colon - comma - 9)) + " da entrada: ";
        rest = message.substr(colon + 2);
    }
    // "syntax error while parsing CONTEXT - DETAIL; expected TOKEN"
    if (!take_prefix(rest, "syntax error ")) return out + std::string(rest);
    out += "erro de sintaxe";
    if (take_prefix(rest, "while parsing ")) {
        const auto dash = rest.find(" - ");
        if (dash == std::string_view::npos) return out + " " + std::string(rest);
        out += " ao ler " + translated(rest.substr(0, dash), Contexts);
        // The "- " stays in front of the detail, so the next step strips it the same way with or
        // without a context.
        rest.remove_prefix(dash + 1);
    }
    take_prefix(rest, "- ");
    out += " - ";
    // A lexer's error comes alone (what it read after it is left out); an
    // unexpected token comes with the one expected.
    if (!take_prefix(rest, "unexpected ")) return out + lexer_error(rest);
    const auto semicolon = rest.find("; expected ");
    // Without a semicolon the count is npos and substr takes all that is left.
    out += "não se esperava " + translated(rest.substr(0, semicolon), Tokens);
    if (semicolon != std::string_view::npos) out += "; esperava-se " + translated(rest.substr(semicolon + 11), Tokens);
    return out;
}

}  // namespace cenario

// Reading scenario texts: what a file may hold, each fault with its place,
// and numbers kept as they were written.

#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "cenario/read.h"
#include "cenario/write.h"

namespace {

using cenario::Fault;
using cenario::Scenario;

// The worked example with one key's value replaced by raw JSON text, or
// left out when the text is empty.
std::string exemplo_com(const std::string& key, const std::string& value) {
    std::string keys[][2] = {{"recursos", "2"},
                             {"processos", "2"},
                             {"existentes", R"(["3", "2"])"},
                             {"alocacao", R"([["1", "0"], ["1", "1"]])"},
                             {"requisicoes", R"([["2", "2"], ["1", "0"]])"}};
    std::string text = "{";
    for (auto& [name, raw] : keys) {
        if (name == key && value.empty()) continue;
        if (text.size() > 1) text += ", ";
        text += "\"" + name + "\": " + (name == key ? value : raw);
    }
    return text + "}";
}

std::string exemplo() { return exemplo_com("", ""); }

// The worked example led by a "titulo" given as raw JSON text.
std::string com_titulo(const std::string& titulo) { return "{\"titulo\": " + titulo + ", " + exemplo().substr(1); }

Scenario read_ok(const std::string& text) {
    auto lido = cenario::read_scenario(text);
    if (const auto* fault = std::get_if<Fault>(&lido)) ADD_FAILURE() << fault->message << "\nin " << text;
    return std::get_if<Scenario>(&lido) ? std::get<Scenario>(lido) : Scenario{};
}

TEST(Leitura, TheWorkedExampleWithAndWithoutTitle) {
    Scenario esperado;
    esperado.QtdeRecursos = 2;
    esperado.QtdeProcessos = 2;
    esperado.existentes = {"3", "2"};
    esperado.alocacao[0] = "1";
    esperado.alocacao[1] = "0";
    esperado.alocacao[6] = "1";
    esperado.alocacao[7] = "1";
    esperado.requisicoes[0] = "2";
    esperado.requisicoes[1] = "2";
    esperado.requisicoes[6] = "1";
    esperado.requisicoes[7] = "0";
    EXPECT_EQ(read_ok(exemplo()), esperado);

    esperado.titulo = "Título com \"aspas\" e\ttabulação";
    EXPECT_EQ(read_ok(com_titulo(R"("Título com \"aspas\" e\ttabulação")")), esperado);
    // The one-line form reads back to the same scenario.
    EXPECT_EQ(read_ok(cenario::write_scenario_line(esperado)), esperado);
    EXPECT_EQ(read_ok(cenario::write_scenario(esperado)), esperado);
}

TEST(Leitura, ANumberCellKeepsTheTextItWasWrittenWith) {
    const std::string numeros[] = {"1.50", "1E2", "-0", "0", "-7", "2.5e-3",
                                   "123456789012345678901", "-123456789012345678901",
                                   "1e400", "-1E+400", "1" + std::string(400, '0')};
    for (const auto& numero : numeros) {
        SCOPED_TRACE(numero);
        const Scenario lido = read_ok(exemplo_com("alocacao", "[[" + numero + R"(, 0], [1, 1]])"));
        EXPECT_EQ(calculo::Celula(lido.alocacao, 1, 1), numero);
        EXPECT_EQ(calculo::Celula(lido.alocacao, 1, 2), "0");
    }
    // Digits inside strings, escaped quotes and a title are not numbers; the
    // numbers around them keep their order.
    const Scenario lido = read_ok(R"({"titulo": "\"1e400\" 5", "recursos": 2.0, "processos": 2e0,
        "existentes": ["\\", 3.0], "alocacao": [[1e400, "-2"], [-0.0, 7]], "requisicoes": [["1\"2", 9E9], [0, 1]]})");
    EXPECT_EQ(lido.QtdeRecursos, 2);
    EXPECT_EQ(lido.QtdeProcessos, 2);
    EXPECT_EQ(lido.existentes[1], "3.0");
    EXPECT_EQ(calculo::Celula(lido.alocacao, 1, 1), "1e400");
    EXPECT_EQ(calculo::Celula(lido.alocacao, 2, 1), "-0.0");
    EXPECT_EQ(calculo::Celula(lido.alocacao, 2, 2), "7");
    EXPECT_EQ(calculo::Celula(lido.requisicoes, 1, 1), "1\"2");
    EXPECT_EQ(calculo::Celula(lido.requisicoes, 1, 2), "9E9");
}

TEST(Leitura, TheLongestTextABoxHolds) {
    const std::string longest(cenario::MaxTextLength, '7');
    EXPECT_EQ(read_ok(exemplo_com("existentes", "[\"" + longest + "\", \"2\"]")).existentes[0], longest);
    // Beyond U+FFFF a character takes two units, as in the window.
    const std::string emoji = "\xf0\x9f\x99\x82";
    std::string half;
    for (std::size_t k = 0; k < cenario::MaxTextLength / 2; ++k) half += emoji;
    EXPECT_EQ(read_ok(exemplo_com("existentes", "[\"" + half + "\", \"2\"]")).existentes[0], half);
}

TEST(Leitura, EachFaultNamesItsPlace) {
    struct Caso {
        std::string texto;
        std::string mensagem;
        std::string chave = {};
        int linha = 0;
        int coluna = 0;
    };
    const std::string emoji = "\xf0\x9f\x99\x82";
    std::string long_emoji;
    for (std::size_t k = 0; k <= cenario::MaxTextLength / 2; ++k) long_emoji += emoji;
    const Caso casos[] = {
        {"", "invalid JSON: parse error at line 1, column 1: syntax error while parsing value - unexpected end of input; expected '[', '{', or a literal"},
        {R"({"recursos": 2,)", "invalid JSON: parse error at line 1, column 16: syntax error while parsing object key - unexpected end of input; expected string literal"},
        {exemplo() + std::string("\0", 1) + "lixo", "invalid JSON: NUL byte at line 1, column 137"},
        {std::string("{\"recursos\":\n 2\0}", 17), "invalid JSON: NUL byte at line 2, column 3"},
        {exemplo() + " 1e400", "invalid JSON: parse error at line 1, column 142: syntax error while parsing value - unexpected number literal; expected end of input"},
        {"[]", "expected a JSON object with the keys \"recursos\", \"processos\", \"existentes\", \"alocacao\" and \"requisicoes\""},
        {"1e400", "expected a JSON object with the keys \"recursos\", \"processos\", \"existentes\", \"alocacao\" and \"requisicoes\""},
        {exemplo_com("requisicoes", ""), "missing key \"requisicoes\"", "requisicoes"},
        {R"({"Recursos": 1, )" + exemplo().substr(1), "unknown key \"Recursos\"", "Recursos"},
        {R"({"linha\nnova": 1, )" + exemplo().substr(1), "unknown key \"linha\\nnova\"", "linha\nnova"},
        {R"({"processos": 1, )" + exemplo().substr(1), "key \"processos\" appears more than once", "processos"},
        {exemplo_com("recursos", "7"), "\"recursos\": expected a whole number from 1 to 6", "recursos"},
        {exemplo_com("recursos", "0.5"), "\"recursos\": expected a whole number from 1 to 6", "recursos"},
        {exemplo_com("recursos", "1e400"), "\"recursos\": expected a whole number from 1 to 6", "recursos"},
        {exemplo_com("recursos", "\"2\""), "\"recursos\": expected a whole number from 1 to 6", "recursos"},
        {exemplo_com("processos", "6"), "\"processos\": expected a whole number from 1 to 5", "processos"},
        {com_titulo("1"), "\"titulo\": expected a string", "titulo"},
        {com_titulo(R"("a\nb")"), "\"titulo\": the text holds the control character U+000A", "titulo"},
        {exemplo_com("existentes", R"(["3"])"), "\"existentes\": expected 2 cells, found 1", "existentes"},
        {exemplo_com("existentes", R"(["3", "2", 1, 1, 1, 1, 1, 1, 1])"), "\"existentes\": expected 2 cells, found 9", "existentes"},
        {exemplo_com("existentes", R"("3 2")"), "\"existentes\": expected an array of 2 cells", "existentes"},
        {exemplo_com("existentes", R"(["3", null])"), "\"existentes\" column 2: expected a string or a number", "existentes", 0, 2},
        {exemplo_com("existentes", R"(["3", "\u0000"])"), "\"existentes\" column 2: the text holds the control character U+0000", "existentes", 0, 2},
        {exemplo_com("existentes", "[\"3\", \"" + std::string(cenario::MaxTextLength + 1, '1') + "\"]"),
         "\"existentes\" column 2: the text is 32768 characters long, more than the 32767 a box holds", "existentes", 0, 2},
        {exemplo_com("existentes", "[\"" + long_emoji + "\", 2]"),
         "\"existentes\" column 1: the text is 32768 characters long, more than the 32767 a box holds", "existentes", 0, 1},
        {exemplo_com("alocacao", R"([["1", "0"], ["1", "1"], ["0", "0"]])"), "\"alocacao\": expected 2 rows, found 3", "alocacao"},
        {exemplo_com("alocacao", R"({"1": ["1", "0"]})"), "\"alocacao\": expected an array of 2 rows", "alocacao"},
        {exemplo_com("alocacao", R"(["1 0", ["1", "1"]])"), "\"alocacao\" row 1: expected an array of 2 cells", "alocacao", 1},
        {exemplo_com("requisicoes", R"([["2", "2"], ["1", "0", "0"]])"), "\"requisicoes\" row 2: expected 2 cells, found 3", "requisicoes", 2},
        {exemplo_com("alocacao", R"([["1", "0"], [true, "1"]])"), "\"alocacao\" row 2 column 1: expected a string or a number", "alocacao", 2, 1},
        {exemplo_com("requisicoes", R"([["2", [[[["3"]]]]], ["1", "0"]])"), "\"requisicoes\" row 1 column 2: expected a string or a number", "requisicoes", 1, 2},
        {exemplo_com("requisicoes", R"([["2", "2"], ["1", {"x": 0}]])"), "\"requisicoes\" row 2 column 2: expected a string or a number", "requisicoes", 2, 2},
        {exemplo_com("alocacao", R"([["1", "0"], ["1\r", "1"]])"), "\"alocacao\" row 2 column 1: the text holds the control character U+000D", "alocacao", 2, 1},
        {exemplo_com("alocacao", R"([["1", "0\u007f"], ["1", "1"]])"), "\"alocacao\" row 1 column 2: the text holds the control character U+007F", "alocacao", 1, 2},
        {exemplo_com("alocacao", R"([["1", "0\u0085"], ["1", "1"]])"), "\"alocacao\" row 1 column 2: the text holds the control character U+0085", "alocacao", 1, 2},
        // Faults of the JSON itself, inside a cell, name the cell.
        {exemplo_com("alocacao", "[[\"1\", \"\xff\"], [\"1\", \"1\"]]"),
         "\"alocacao\" row 1 column 2: invalid JSON: parse error at line 1, column 79: syntax error while parsing value - invalid string: ill-formed UTF-8 byte", "alocacao", 1, 2},
        {exemplo_com("requisicoes", "[[\"2\", \"2\"], [\"\xed\xa0\x80\", \"0\"]]"),
         "\"requisicoes\" row 2 column 1: invalid JSON: parse error at line 1, column 128: syntax error while parsing value - invalid string: ill-formed UTF-8 byte", "requisicoes", 2, 1},
        {exemplo_com("existentes", R"(["\ud800", "2"])"),
         "\"existentes\" column 1: invalid JSON: parse error at line 1, column 55: syntax error while parsing value - invalid string: surrogate U+D800..U+DBFF must be followed by U+DC00..U+DFFF", "existentes", 0, 1},
        {exemplo_com("alocacao", "[[\"1\", \"0\"], [\"1\n\", \"1\"]]"),
         "\"alocacao\" row 2 column 1: invalid JSON: parse error at line 2, column 0: syntax error while parsing value - invalid string: control character U+000A (LF) must be escaped to \\u000A or \\n", "alocacao", 2, 1},
        {exemplo_com("alocacao", "[[\"1\", {\"x\": [\"\xc3\"]}], [\"1\", \"1\"]]"),
         "\"alocacao\" row 1 column 2: invalid JSON: parse error at line 1, column 87: syntax error while parsing value - invalid string: ill-formed UTF-8 byte", "alocacao", 1, 2},
        {com_titulo("\"\xff\""),
         "\"titulo\": invalid JSON: parse error at line 1, column 13: syntax error while parsing value - invalid string: ill-formed UTF-8 byte", "titulo"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.mensagem);
        const auto lido = cenario::read_scenario(caso.texto);
        const auto* fault = std::get_if<Fault>(&lido);
        ASSERT_NE(fault, nullptr) << caso.texto;
        EXPECT_EQ(fault->kind, Fault::Malformed);
        EXPECT_EQ(fault->message, caso.mensagem);
        EXPECT_EQ(fault->key, caso.chave);
        EXPECT_EQ(fault->row, caso.linha);
        EXPECT_EQ(fault->column, caso.coluna);
    }
}

}  // namespace

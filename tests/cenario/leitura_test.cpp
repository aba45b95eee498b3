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
std::string sample_with(const std::string& key, const std::string& value) {
    // Written out in this order with these values, the keys make a text of 136 characters. The
    // columns expected in the fault tables are counted from it, so a change of order, spacing or
    // value here moves them.
    std::string keys[][2] = {{"recursos", "2"},
                             {"processos", "2"},
                             {"existentes", R"(["3", "2"])"},
                             {"alocacao", R"([["1", "0"], ["1", "1"]])"},
                             {"requisicoes", R"([["2", "2"], ["1", "0"]])"}};
    std::string text = "{";
    for (auto& [name, raw] : keys) {
        // The key is skipped before the comma is added, so leaving one out, even the first, leaves
        // no stray comma and the text stays valid JSON.
        if (name == key && value.empty()) continue;
        // A size above 1 means that something already follows the opening brace. Testing the text
        // and not the loop position keeps this right when the first key was skipped.
        if (text.size() > 1) text += ", ";
        text += "\"" + name + "\": " + (name == key ? value : raw);
    }
    return text + "}";
}

// The name passed matches none of the five keys, so each keeps its own value and none is left out.
std::string sample_json() { return sample_with("", ""); }

// The worked example led by a "titulo" given as raw JSON text.
std::string with_title(const std::string& title) { return "{\"titulo\": " + title + ", " + sample_json().substr(1); }

// Works as a reader for texts that must be valid: a fault fails the test with its message and the
// text, then an empty Scenario is returned so that the comparison in the caller still runs.
Scenario read_ok(const std::string& text) {
    auto parsed = cenario::read_scenario(text);
    if (const auto* fault = std::get_if<Fault>(&parsed)) ADD_FAILURE() << fault->message << "\nin " << text;
    return std::get_if<Scenario>(&parsed) ? std::get<Scenario>(parsed) : Scenario{};
}

TEST(Leitura, TheWorkedExampleWithAndWithoutTitle) {
    Scenario expected;
    expected.QtdeRecursos = 2;
    expected.QtdeProcessos = 2;
    expected.existing = {"3", "2"};
    // The matrices are flat, with six places to a row whatever the number of resources in use: row
    // 1 starts at index 0 and row 2 at index 6. Here index 7 is therefore row 2, column 2, and
    // indexes 2 to 5 stay untouched.
    expected.allocation[0] = "1";
    expected.allocation[1] = "0";
    expected.allocation[6] = "1";
    expected.allocation[7] = "1";
    expected.requests[0] = "2";
    expected.requests[1] = "2";
    expected.requests[6] = "1";
    expected.requests[7] = "0";
    EXPECT_EQ(read_ok(sample_json()), expected);

    // A tab is kept in a title, while the fault table below refuses a line feed in one. The raw
    // JSON on the next line writes both the quotes and the tab as escapes, so this also checks
    // that they are decoded.
    expected.title = "Título com \"aspas\" e\ttabulação";
    EXPECT_EQ(read_ok(with_title(R"("Título com \"aspas\" e\ttabulação")")), expected);
    // The one-line form reads back to the same scenario.
    EXPECT_EQ(read_ok(cenario::write_scenario_line(expected)), expected);
    // The two written forms may differ in layout but must lose nothing: title, counts and cells
    // all come back equal to what was written.
    EXPECT_EQ(read_ok(cenario::write_scenario(expected)), expected);
}

TEST(Leitura, ANumberCellKeepsTheTextItWasWrittenWith) {
    // Each of these would suffer from a trip through a numeric type: 1.50 would lose its zero,
    // 123456789012345678901 is past 64 bits, and 1e400 is beyond the largest double, about
    // 1.8e308. The cell must hold the characters of the input instead.
    const std::string numbers[] = {"1.50", "1E2", "-0", "0", "-7", "2.5e-3",
                                   "123456789012345678901", "-123456789012345678901",
                                   "1e400", "-1E+400", "1" + std::string(400, '0')};
    for (const auto& number : numbers) {
        SCOPED_TRACE(number);
        const Scenario parsed = read_ok(sample_with("alocacao", "[[" + number + R"(, 0], [1, 1]])"));
        EXPECT_EQ(calculo::Celula(parsed.allocation, 1, 1), number);
        // The neighbour is checked too, because a text paired with the wrong number would show up
        // as a shift from one cell to the next.
        EXPECT_EQ(calculo::Celula(parsed.allocation, 1, 2), "0");
    }
    // Digits inside strings, escaped quotes and a title are not numbers; the
    // numbers around them keep their order.
    const Scenario parsed = read_ok(R"({"titulo": "\"1e400\" 5", "recursos": 2.0, "processos": 2e0,
        "existentes": ["\\", 3.0], "alocacao": [[1e400, "-2"], [-0.0, 7]], "requisicoes": [["1\"2", 9E9], [0, 1]]})");
    // Counts are judged by value and not by spelling, so 2.0 and 2e0 both give 2, whereas 0.5 is
    // refused in the fault table. Cells in the same text keep their spelling.
    EXPECT_EQ(parsed.QtdeRecursos, 2);
    EXPECT_EQ(parsed.QtdeProcessos, 2);
    // This index counts from 0, while Celula takes row and column from 1. The first entry is a
    // string holding one backslash, and the title holds 1e400 and 5 inside quotes; were either
    // taken for a number, this cell would get the wrong text.
    EXPECT_EQ(parsed.existing[1], "3.0");
    EXPECT_EQ(calculo::Celula(parsed.allocation, 1, 1), "1e400");
    EXPECT_EQ(calculo::Celula(parsed.allocation, 2, 1), "-0.0");
    EXPECT_EQ(calculo::Celula(parsed.allocation, 2, 2), "7");
    // The escaped quote is decoded to a plain one and does not end the string, so the 2 after it
    // belongs to this cell and 9E9 is still the next number.
    EXPECT_EQ(calculo::Celula(parsed.requests, 1, 1), "1\"2");
    EXPECT_EQ(calculo::Celula(parsed.requests, 1, 2), "9E9");
}

TEST(Leitura, TheLongestTextABoxHolds) {
    const std::string longest(cenario::MaxTextLength, '7');
    EXPECT_EQ(read_ok(sample_with("existentes", "[\"" + longest + "\", \"2\"]")).existing[0], longest);
    // Beyond U+FFFF a character takes two units, as in the window.
    const std::string emoji = "\xf0\x9f\x99\x82";
    std::string half;
    // The limit of 32767 is odd and each emoji counts as two, so the integer division gives 16383
    // of them, or 32766 units. That is the most that fits, though it takes 65532 bytes in UTF-8: a
    // limit on bytes would refuse it.
    for (std::size_t k = 0; k < cenario::MaxTextLength / 2; ++k) half += emoji;
    EXPECT_EQ(read_ok(sample_with("existentes", "[\"" + half + "\", \"2\"]")).existing[0], half);
}

TEST(Leitura, EachFaultNamesItsPlace) {
    struct Case {
        std::string text;
        std::string message_text;
        std::string key_name = {};
        int line = 0;
        int column = 0;
    };
    const std::string emoji = "\xf0\x9f\x99\x82";
    std::string long_emoji;
    // The comparison includes the bound, unlike the loop in the test of the longest text. It adds
    // one emoji more, 16384 in all, and so reaches 32768 units, one past the limit.
    for (std::size_t k = 0; k <= cenario::MaxTextLength / 2; ++k) long_emoji += emoji;
    // Columns in a JSON message count from 1 over the whole input. A NUL straight after the 136
    // characters of the worked example is at column 137, and in \" 1e400\" the number ends at 142,
    // which is where the parser reports it.
    const Case cases[] = {
        {"", "JSON inválido na linha 1, coluna 1 da entrada: erro de sintaxe ao ler um valor - não se esperava o fim da entrada; esperava-se '[', '{' ou um literal"},
        {R"({"recursos": 2,)", "JSON inválido na linha 1, coluna 16 da entrada: erro de sintaxe ao ler uma chave de objeto - não se esperava o fim da entrada; esperava-se uma cadeia entre aspas"},
        {sample_json() + std::string("\0", 1) + "lixo", "JSON inválido na linha 1, coluna 137 da entrada: byte NUL"},
        {std::string("{\"recursos\":\n 2\0}", 17), "JSON inválido na linha 2, coluna 3 da entrada: byte NUL"},
        {sample_json() + " 1e400", "JSON inválido na linha 1, coluna 142 da entrada: erro de sintaxe ao ler um valor - não se esperava um número; esperava-se o fim da entrada"},
        {"[]", "o cenário deve ser um objeto JSON com as chaves \"recursos\", \"processos\", \"existentes\", \"alocacao\" e \"requisicoes\""},
        {"1e400", "o cenário deve ser um objeto JSON com as chaves \"recursos\", \"processos\", \"existentes\", \"alocacao\" e \"requisicoes\""},
        {sample_with("requisicoes", ""), "falta a chave \"requisicoes\"", "requisicoes"},
        {R"({"Recursos": 1, )" + sample_json().substr(1), "chave desconhecida \"Recursos\"", "Recursos"},
        {R"({"linha\nnova": 1, )" + sample_json().substr(1), "chave desconhecida \"linha\\nnova\"", "linha\nnova"},
        {R"({"processos": 1, )" + sample_json().substr(1), "a chave \"processos\" aparece mais de uma vez", "processos"},
        {sample_with("recursos", "7"), "\"recursos\": deve ser um número inteiro de 1 a 6", "recursos"},
        {sample_with("recursos", "0.5"), "\"recursos\": deve ser um número inteiro de 1 a 6", "recursos"},
        {sample_with("recursos", "1e400"), "\"recursos\": deve ser um número inteiro de 1 a 6", "recursos"},
        {sample_with("recursos", "\"2\""), "\"recursos\": deve ser um número inteiro de 1 a 6", "recursos"},
        {sample_with("processos", "6"), "\"processos\": deve ser um número inteiro de 1 a 5", "processos"},
        {with_title("1"), "\"titulo\": deve ser um texto", "titulo"},
        {with_title(R"("a\nb")"), "\"titulo\": o texto contém o caractere de controle U+000A", "titulo"},
        {sample_with("existentes", R"(["3"])"), "\"existentes\": deve ter 2 células, tem 1", "existentes"},
        {sample_with("existentes", R"(["3", "2", 1, 1, 1, 1, 1, 1, 1])"), "\"existentes\": deve ter 2 células, tem 9", "existentes"},
        {sample_with("existentes", R"("3 2")"), "\"existentes\": deve ser uma lista de 2 células", "existentes"},
        {sample_with("existentes", R"(["3", null])"), "\"existentes\" coluna 2: deve ser um texto ou um número", "existentes", 0, 2},
        {sample_with("existentes", R"(["3", "\u0000"])"), "\"existentes\" coluna 2: o texto contém o caractere de controle U+0000", "existentes", 0, 2},
        {sample_with("existentes", "[\"3\", \"" + std::string(cenario::MaxTextLength + 1, '1') + "\"]"),
         "\"existentes\" coluna 2: o texto tem 32768 caracteres, mais que os 32767 que uma caixa comporta", "existentes", 0, 2},
        {sample_with("existentes", "[\"" + long_emoji + "\", 2]"),
         "\"existentes\" coluna 1: o texto tem 32768 caracteres, mais que os 32767 que uma caixa comporta", "existentes", 0, 1},
        {sample_with("alocacao", R"([["1", "0"], ["1", "1"], ["0", "0"]])"), "\"alocacao\": deve ter 2 linhas, tem 3", "alocacao"},
        {sample_with("alocacao", R"({"1": ["1", "0"]})"), "\"alocacao\": deve ser uma lista de 2 linhas", "alocacao"},
        {sample_with("alocacao", R"(["1 0", ["1", "1"]])"), "\"alocacao\" linha 1: deve ser uma lista de 2 células", "alocacao", 1},
        {sample_with("requisicoes", R"([["2", "2"], ["1", "0", "0"]])"), "\"requisicoes\" linha 2: deve ter 2 células, tem 3", "requisicoes", 2},
        {sample_with("alocacao", R"([["1", "0"], [true, "1"]])"), "\"alocacao\" linha 2 coluna 1: deve ser um texto ou um número", "alocacao", 2, 1},
        {sample_with("requisicoes", R"([["2", [[[["3"]]]]], ["1", "0"]])"), "\"requisicoes\" linha 1 coluna 2: deve ser um texto ou um número", "requisicoes", 1, 2},
        {sample_with("requisicoes", R"([["2", "2"], ["1", {"x": 0}]])"), "\"requisicoes\" linha 2 coluna 2: deve ser um texto ou um número", "requisicoes", 2, 2},
        {sample_with("alocacao", R"([["1", "0"], ["1\r", "1"]])"), "\"alocacao\" linha 2 coluna 1: o texto contém o caractere de controle U+000D", "alocacao", 2, 1},
        {sample_with("alocacao", R"([["1", "0\u007f"], ["1", "1"]])"), "\"alocacao\" linha 1 coluna 2: o texto contém o caractere de controle U+007F", "alocacao", 1, 2},
        {sample_with("alocacao", R"([["1", "0\u0085"], ["1", "1"]])"), "\"alocacao\" linha 1 coluna 2: o texto contém o caractere de controle U+0085", "alocacao", 1, 2},
        // Faults of the JSON itself, inside a cell, name the cell.
        {sample_with("alocacao", "[[\"1\", \"\xff\"], [\"1\", \"1\"]]"),
         "\"alocacao\" linha 1 coluna 2: JSON inválido na linha 1, coluna 79 da entrada: erro de sintaxe ao ler um valor - cadeia inválida: byte UTF-8 malformado", "alocacao", 1, 2},
        {sample_with("requisicoes", "[[\"2\", \"2\"], [\"\xed\xa0\x80\", \"0\"]]"),
         "\"requisicoes\" linha 2 coluna 1: JSON inválido na linha 1, coluna 128 da entrada: erro de sintaxe ao ler um valor - cadeia inválida: byte UTF-8 malformado", "requisicoes", 2, 1},
        {sample_with("existentes", R"(["\ud800", "2"])"),
         "\"existentes\" coluna 1: JSON inválido na linha 1, coluna 55 da entrada: erro de sintaxe ao ler um valor - cadeia inválida: um substituto U+D800..U+DBFF deve vir seguido de U+DC00..U+DFFF", "existentes", 0, 1},
        {sample_with("alocacao", "[[\"1\", \"0\"], [\"1\n\", \"1\"]]"),
         "\"alocacao\" linha 2 coluna 1: JSON inválido na linha 2, coluna 0 da entrada: erro de sintaxe ao ler um valor - cadeia inválida: o caractere de controle U+000A (LF) deve ser escrito \\u000A ou \\n", "alocacao", 2, 1},
        {sample_with("alocacao", "[[\"1\", {\"x\": [\"\xc3\"]}], [\"1\", \"1\"]]"),
         "\"alocacao\" linha 1 coluna 2: JSON inválido na linha 1, coluna 87 da entrada: erro de sintaxe ao ler um valor - cadeia inválida: byte UTF-8 malformado", "alocacao", 1, 2},
        {with_title("\"\xff\""),
         "\"titulo\": JSON inválido na linha 1, coluna 13 da entrada: erro de sintaxe ao ler um valor - cadeia inválida: byte UTF-8 malformado", "titulo"},
    };
    for (const auto& test_case : cases) {
        SCOPED_TRACE(test_case.message_text);
        const auto parsed = cenario::read_scenario(test_case.text);
        const auto* fault = std::get_if<Fault>(&parsed);
        // The checks below go through this pointer, so the test has to stop here when the text was
        // wrongly accepted. The input is printed because the trace shows just the expected
        // message.
        ASSERT_NE(fault, nullptr) << test_case.text;
        // Values out of range and unknown keys count as Malformed just like broken syntax; the
        // kind does not tell them apart, the message does.
        EXPECT_EQ(fault->kind, Fault::Malformed);
        EXPECT_EQ(fault->message, test_case.message_text);
        EXPECT_EQ(fault->key, test_case.key_name);
        EXPECT_EQ(fault->row, test_case.line);
        EXPECT_EQ(fault->column, test_case.column);
    }
}

}  // namespace

namespace {

// The worked example as an avoidance scenario: Max in place of the requests,
// with the request given as raw JSON text (none when empty).
std::string avoidance_with(const std::string& claims, const std::string& pedido) {
    // The claims go in as whole JSON members, name included, so a caller can append further keys
    // to them. That is how the tests below put \"requisicoes\" or a second kind of claim beside
    // \"maximo\".
    std::string text = R"({"recursos": 2, "processos": 2, "existentes": ["3", "2"], "alocacao": [["1", "0"], ["1", "1"]], )" + claims;
    if (!pedido.empty()) text += ", \"pedido\": " + pedido;
    return text + "}";
}

// The last cell is a bare number while the others are strings. Reading must bring both to the same
// kind of text, which the expected \"1\" at row 2, column 2 checks.
const std::string Max = R"("maximo": [["2", "2"], ["2", 1]])";

}  // namespace

TEST(Leitura, AnAvoidanceScenarioAndItsRequest) {
    Scenario expected;
    expected.QtdeRecursos = 2;
    expected.QtdeProcessos = 2;
    expected.existing = {"3", "2"};
    calculo::Celula(expected.allocation, 1, 1) = "1";
    calculo::Celula(expected.allocation, 1, 2) = "0";
    calculo::Celula(expected.allocation, 2, 1) = "1";
    calculo::Celula(expected.allocation, 2, 2) = "1";
    expected.declared = calculo::Declaracao::Maximo;
    calculo::Celula(expected.claims, 1, 1) = "2";
    calculo::Celula(expected.claims, 1, 2) = "2";
    calculo::Celula(expected.claims, 2, 1) = "2";
    calculo::Celula(expected.claims, 2, 2) = "1";
    EXPECT_EQ(read_ok(avoidance_with(Max, "")), expected);

    // The process number counts from 1, and the amounts are kept as text, like cells.
    expected.pedido = calculo::Pedido{1, {"0", "1"}};
    // The keys come in the opposite order to the one the writer uses, and one amount is a bare
    // number; neither may change the scenario that is read.
    const Scenario with_request = read_ok(avoidance_with(Max, R"({"quantidades": ["0", 1], "processo": 1})"));
    EXPECT_EQ(with_request, expected);
    EXPECT_EQ(read_ok(cenario::write_scenario(expected)), expected);
    EXPECT_EQ(read_ok(cenario::write_scenario_line(expected)), expected);
    // Comparing scenarios cannot show the layout, so the text itself is searched: the request is
    // the last key, on one line, with the process first and the amounts in quotes, even the one
    // that was read as a number.
    EXPECT_NE(cenario::write_scenario(expected).find("\n  \"pedido\": {\"processo\": 1, \"quantidades\": [\"0\", \"1\"]}\n}"),
              std::string::npos);

    // The same cells are expected under the other declaration, so needs are stored as they were
    // given and not turned into a maximum. What tells the two apart is this field, and both
    // writers have to keep it.
    expected.declared = calculo::Declaracao::Necessidades;
    expected.pedido.reset();
    EXPECT_EQ(read_ok(avoidance_with(R"("necessidades": [["2", "2"], ["2", 1]])", "")), expected);
    EXPECT_EQ(read_ok(cenario::write_scenario_line(expected)), expected);
}

TEST(Leitura, AvoidanceFaultsNameTheirPlace) {
    struct Case {
        std::string text;
        std::string message_text;
        std::string key_name;
        // There is no field for the row, since a request has one row of amounts. Faults inside it
        // carry the key \"pedido\", with the inner key named in the message alone.
        int column = 0;
    };
    // These needs are exactly Max less the allocation: 2-1, 2-0, 2-1 and 1-1 give 1, 2, 1 and 0.
    // Giving both is refused even though they agree.
    const std::string needs = R"("necessidades": [["1", "2"], ["1", "0"]])";
    // The upper bound for \"processo\" is the number of processes in this scenario, 2, and not the
    // 5 that a scenario may have at most. A quoted \"1\" is refused there, although amounts may be
    // written as strings.
    const Case cases[] = {
        {avoidance_with(Max + R"(, "requisicoes": [["2", "2"], ["1", "0"]])", ""),
         "use requisicoes para detecção ou maximo/necessidades para o banqueiro", "requisicoes"},
        {avoidance_with(Max + ", " + needs, ""),
         "use maximo ou necessidades, não as duas: uma diz o que cada processo pode pedir ao todo, a outra o que ainda pode pedir",
         "necessidades"},
        {sample_with("", "").substr(0, sample_with("", "").size() - 1) + R"(, "pedido": {"processo": 1, "quantidades": [1, 0]}})",
         "a chave \"pedido\" só vale com maximo ou necessidades, para o banqueiro", "pedido"},
        {avoidance_with(R"("maximo": [["2", "2"]])", ""), "\"maximo\": deve ter 2 linhas, tem 1", "maximo"},
        {avoidance_with(Max, "[1, [1, 0]]"), "\"pedido\": deve ser um objeto com as chaves \"processo\" e \"quantidades\"", "pedido"},
        {avoidance_with(Max, R"({"processo": 1})"), "\"pedido\": falta a chave \"quantidades\"", "pedido"},
        {avoidance_with(Max, R"({"processo": 1, "quantidade": [1, 0]})"), "\"pedido\": chave desconhecida \"quantidade\"", "pedido"},
        {avoidance_with(Max, R"({"processo": 1, "processo": 2, "quantidades": [1, 0]})"),
         "\"pedido\": a chave \"processo\" aparece mais de uma vez", "pedido"},
        {avoidance_with(Max, R"({"processo": 3, "quantidades": [1, 0]})"), "\"pedido\": \"processo\" deve ser um número inteiro de 1 a 2",
         "pedido"},
        {avoidance_with(Max, R"({"processo": "1", "quantidades": [1, 0]})"),
         "\"pedido\": \"processo\" deve ser um número inteiro de 1 a 2", "pedido"},
        {avoidance_with(Max, R"({"processo": 1, "quantidades": [1]})"), "\"pedido\": \"quantidades\" deve ter 2 células, tem 1", "pedido"},
        {avoidance_with(Max, R"({"processo": 1, "quantidades": "1 0"})"),
         "\"pedido\": \"quantidades\" deve ser uma lista de 2 células", "pedido"},
        {avoidance_with(Max, R"({"processo": 1, "quantidades": [1, [0]]})"), "\"pedido\" coluna 2: deve ser um texto ou um número",
         "pedido", 2},
    };
    for (const auto& test_case : cases) {
        SCOPED_TRACE(test_case.message_text);
        const auto parsed = cenario::read_scenario(test_case.text);
        const auto* fault = std::get_if<Fault>(&parsed);
        // As in the detection table, a text that was wrongly accepted has to end the test before
        // the pointer is used.
        ASSERT_NE(fault, nullptr) << test_case.text;
        EXPECT_EQ(fault->message, test_case.message_text);
        EXPECT_EQ(fault->key, test_case.key_name);
        EXPECT_EQ(fault->column, test_case.column);
    }
}

// Scenario files on disk: the samples keep their bytes through a load and a
// save, reading is bounded, and a failed save loses nothing.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <variant>
#include <vector>

#include "cenario/file.h"
#include "cenario/write.h"

namespace {

namespace fs = std::filesystem;
using cenario::Fault;
using cenario::Scenario;

std::string read_file(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

void write_file(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

Scenario load_ok(const fs::path& path) {
    auto lido = cenario::load_scenario(path);
    if (const auto* fault = std::get_if<Fault>(&lido)) ADD_FAILURE() << fault->message;
    return std::get_if<Scenario>(&lido) ? std::get<Scenario>(lido) : Scenario{};
}

// A fresh folder for one test, removed after it.
class Pasta : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        pasta = fs::temp_directory_path() / ("cenario_" + std::string(test->name()) + "_" + std::to_string(getpid()));
        fs::remove_all(pasta);
        fs::create_directories(pasta);
    }
    void TearDown() override { fs::remove_all(pasta); }

    // The names in the folder, so that a test sees any temporary file left behind.
    std::vector<std::string> nomes() const {
        std::vector<std::string> lista;
        for (const auto& entrada : fs::directory_iterator(pasta)) lista.push_back(entrada.path().filename());
        std::sort(lista.begin(), lista.end());
        return lista;
    }

    fs::path pasta;
};

TEST(Exemplos, EachSampleHasATitleAndSavesToTheSameBytes) {
    int amostras = 0;
    for (const auto& entrada : fs::directory_iterator(EXEMPLOS)) {
        SCOPED_TRACE(entrada.path().string());
        ++amostras;
        const Scenario lido = load_ok(entrada.path());
        EXPECT_TRUE(lido.titulo && !lido.titulo->empty());
        EXPECT_EQ(cenario::write_scenario(lido), read_file(entrada.path()));
    }
    EXPECT_EQ(amostras, 5);
}

TEST_F(Pasta, SaveReplacesTheFileAndKeepsItsPermissions) {
    const Scenario exemplo = load_ok(fs::path(EXEMPLOS) / "exemplo_resolvido.json");
    const fs::path alvo = pasta / "cenario.json";
    write_file(alvo, "old");
    ::chmod(alvo.c_str(), 0640);

    Scenario mudado = exemplo;
    mudado.titulo.reset();
    calculo::Celula(mudado.alocacao, 2, 2) = "0";
    calculo::Celula(mudado.alocacao, 5, 6) = "fora das dimensões";
    ASSERT_EQ(cenario::save_scenario(alvo, mudado), std::nullopt);
    EXPECT_EQ(read_file(alvo), R"({
  "recursos": 2,
  "processos": 2,
  "existentes": ["3", "2"],
  "alocacao": [
    ["1", "0"],
    ["1", "0"]
  ],
  "requisicoes": [
    ["2", "2"],
    ["1", "0"]
  ]
}
)");
    EXPECT_EQ(fs::status(alvo).permissions(), fs::perms(0640));
    EXPECT_EQ(nomes(), std::vector<std::string>{"cenario.json"});
}

TEST_F(Pasta, AFailedSaveLeavesTheOldFileAndNoTemporary) {
    const Scenario exemplo = load_ok(fs::path(EXEMPLOS) / "exemplo_resolvido.json");
    const fs::path alvo = pasta / "cenario.json";
    const std::string antigo = "the file as it was";
    write_file(alvo, antigo);

    // A full disk, as the writing sees it: no file may grow past 20 bytes.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit antes;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &antes), 0);
    rlimit limite = antes;
    limite.rlim_cur = 20;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limite), 0);
    const auto falha = cenario::save_scenario(alvo, exemplo);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &antes), 0);

    ASSERT_TRUE(falha.has_value());
    EXPECT_EQ(falha->kind, Fault::Unwritable);
    EXPECT_EQ(falha->message, "não foi possível gravar " + cenario::in_quotes(alvo.string()) + ": arquivo grande demais");
    EXPECT_EQ(read_file(alvo), antigo);
    EXPECT_EQ(nomes(), std::vector<std::string>{"cenario.json"});
}

TEST_F(Pasta, SavesThatCannotHappenSayWhy) {
    const Scenario exemplo = load_ok(fs::path(EXEMPLOS) / "exemplo_resolvido.json");
    write_file(pasta / "arquivo", "x");
    fs::create_directory(pasta / "pasta");
    write_file(pasta / "pasta" / "dentro", "y");
    struct Caso {
        fs::path alvo;
        std::string erro;
    };
    const Caso casos[] = {
        // Even root cannot make a folder inside a regular file.
        {pasta / "arquivo" / "cenario.json", "não é uma pasta"},
        {pasta / "nao_existe" / "cenario.json", "arquivo ou pasta inexistente"},
        // The temporary file is written, then cannot take the folder's place.
        {pasta / "pasta", "é uma pasta"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.alvo.string());
        const auto falha = cenario::save_scenario(caso.alvo, exemplo);
        ASSERT_TRUE(falha.has_value());
        EXPECT_EQ(falha->message, "não foi possível gravar " + cenario::in_quotes(caso.alvo.string()) + ": " + caso.erro);
    }
    EXPECT_EQ(read_file(pasta / "arquivo"), "x");
    EXPECT_EQ(read_file(pasta / "pasta" / "dentro"), "y");
    EXPECT_EQ(nomes(), (std::vector<std::string>{"arquivo", "pasta"}));
}

TEST_F(Pasta, LoadingSaysWhatCouldNotBeRead) {
    struct Caso {
        fs::path caminho;
        Fault::Kind tipo;
        std::string mensagem;
    };
    const fs::path nome_estranho = pasta / "linha\nnova.json";
    write_file(pasta / "vazio.json", "");
    const Caso casos[] = {
        {pasta / "nada.json", Fault::Unreadable,
         "não foi possível abrir " + cenario::in_quotes((pasta / "nada.json").string()) + ": arquivo ou pasta inexistente"},
        {nome_estranho, Fault::Unreadable,
         "não foi possível abrir \"" + pasta.string() + "/linha\\nnova.json\": arquivo ou pasta inexistente"},
        {pasta, Fault::Unreadable, "não foi possível ler " + cenario::in_quotes(pasta.string()) + ": é uma pasta"},
        {pasta / "vazio.json", Fault::Malformed,
         "JSON inválido na linha 1, coluna 1 da entrada: erro de sintaxe ao ler um valor - não se esperava o fim da entrada; esperava-se '[', '{' ou um literal"},
        {"/dev/zero", Fault::Malformed, "\"/dev/zero\" passa de 16 MiB, o máximo que um cenário pode ter"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.mensagem);
        const auto lido = cenario::load_scenario(caso.caminho);
        const auto* fault = std::get_if<Fault>(&lido);
        ASSERT_NE(fault, nullptr);
        EXPECT_EQ(fault->kind, caso.tipo);
        EXPECT_EQ(fault->message, caso.mensagem);
    }
}

TEST_F(Pasta, ReadingTakesExactlyTheLimit) {
    const fs::path grande = pasta / "grande";
    for (const std::size_t tamanho : {cenario::MaxBytes, cenario::MaxBytes + 1}) {
        SCOPED_TRACE(tamanho);
        { std::ofstream(grande, std::ios::binary); }
        fs::resize_file(grande, tamanho);
        const int fd = ::open(grande.c_str(), O_RDONLY);
        ASSERT_GE(fd, 0);
        const auto lido = cenario::read_all(fd, "grande");
        ::close(fd);
        if (tamanho == cenario::MaxBytes) {
            ASSERT_TRUE(std::holds_alternative<std::string>(lido));
            EXPECT_EQ(std::get<std::string>(lido).size(), tamanho);
        } else {
            ASSERT_TRUE(std::holds_alternative<Fault>(lido));
            EXPECT_EQ(std::get<Fault>(lido).message, "grande passa de 16 MiB, o máximo que um cenário pode ter");
        }
    }
}

}  // namespace

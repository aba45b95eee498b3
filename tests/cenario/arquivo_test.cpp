// Scenario files on disk: the samples keep their bytes through a load and a
// write, reading is bounded, and only a regular file is read as a scenario.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <variant>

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
class TempFolder : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        pasta = fs::temp_directory_path() / ("cenario_" + std::string(test->name()) + "_" + std::to_string(getpid()));
        fs::remove_all(pasta);
        fs::create_directories(pasta);
    }
    void TearDown() override { fs::remove_all(pasta); }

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

TEST_F(TempFolder, LoadingSaysWhatCouldNotBeRead) {
    struct Case {
        fs::path caminho;
        Fault::Kind tipo;
        std::string mensagem;
    };
    const fs::path nome_estranho = pasta / "linha\nnova.json";
    write_file(pasta / "vazio.json", "");
    // Neither waits for a writer that may never come, nor reads without end.
    ASSERT_EQ(::mkfifo((pasta / "fila.json").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", pasta / "zero.json");
    const Case casos[] = {
        {pasta / "nada.json", Fault::Unreadable,
         "não foi possível abrir " + cenario::in_quotes((pasta / "nada.json").string()) + ": arquivo ou pasta inexistente"},
        {nome_estranho, Fault::Unreadable,
         "não foi possível abrir \"" + pasta.string() + "/linha\\nnova.json\": arquivo ou pasta inexistente"},
        {pasta, Fault::Unreadable, "não foi possível ler " + cenario::in_quotes(pasta.string()) + ": é uma pasta"},
        {pasta / "vazio.json", Fault::Malformed,
         "JSON inválido na linha 1, coluna 1 da entrada: erro de sintaxe ao ler um valor - não se esperava o fim da entrada; esperava-se '[', '{' ou um literal"},
        {pasta / "fila.json", Fault::Unreadable,
         cenario::in_quotes((pasta / "fila.json").string()) + " não é um arquivo comum"},
        {pasta / "zero.json", Fault::Unreadable,
         cenario::in_quotes((pasta / "zero.json").string()) + " não é um arquivo comum"},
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

TEST_F(TempFolder, ReadingTakesExactlyTheLimit) {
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

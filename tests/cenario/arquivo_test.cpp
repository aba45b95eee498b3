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
#include "temp_folder.h"

namespace {

namespace fs = std::filesystem;
using cenario::Fault;
using cenario::Scenario;

// A path that cannot be opened yields an empty string and no error, so a missing file shows up as
// a mismatch in the caller's comparison. Binary mode keeps the bytes as stored.
std::string read_file(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

void write_file(const fs::path& path, const std::string& text) {
    // The stream is a temporary, flushed and closed at the end of this statement, so the text can
    // be read back as soon as the function returns.
    std::ofstream(path, std::ios::binary) << text;
}

// A fault is recorded with ADD_FAILURE, which, unlike an ASSERT, may be used in a function that
// returns a value. The caller then gets an empty Scenario and carries on, so one bad sample does
// not hide those after it.
Scenario load_ok(const fs::path& path) {
    auto parsed = cenario::load_scenario(path);
    if (const auto* fault = std::get_if<Fault>(&parsed)) ADD_FAILURE() << fault->message;
    return std::get_if<Scenario>(&parsed) ? std::get<Scenario>(parsed) : Scenario{};
}

TEST(Exemplos, EachSampleHasATitleAndSavesToTheSameBytes) {
    int samples_list = 0;
    for (const auto& input : fs::directory_iterator(EXEMPLOS)) {
        SCOPED_TRACE(input.path().string());
        ++samples_list;
        const Scenario parsed = load_ok(input.path());
        EXPECT_TRUE(parsed.title && !parsed.title->empty());
        // Bytes are compared, not scenarios: a sample edited by hand with other spacing fails here
        // even when it still reads to the same values.
        EXPECT_EQ(cenario::write_scenario(parsed), read_file(input.path()));
    }
    // Without the count, an empty folder would pass with nothing checked. Adding or removing a
    // sample means changing this number.
    EXPECT_EQ(samples_list, 8);
}

TEST_F(TempFolder, LoadingSaysWhatCouldNotBeRead) {
    struct Case {
        fs::path path;
        Fault::Kind kind;
        std::string message_text;
    };
    const fs::path odd_name = folder / "linha\nnova.json";
    // An empty file opens and reads well, so its fault comes from the JSON parser and is
    // Malformed, where the other cases are Unreadable.
    write_file(folder / "vazio.json", "");
    // Neither waits for a writer that may never come, nor reads without end.
    ASSERT_EQ(::mkfifo((folder / "fila.json").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", folder / "zero.json");
    const Case cases[] = {
        {folder / "nada.json", Fault::Unreadable,
         "não foi possível abrir " + cenario::in_quotes((folder / "nada.json").string()) + ": arquivo ou pasta inexistente"},
        {odd_name, Fault::Unreadable,
         "não foi possível abrir \"" + folder.string() + "/linha\\nnova.json\": arquivo ou pasta inexistente"},
        {folder, Fault::Unreadable, "não foi possível ler " + cenario::in_quotes(folder.string()) + ": é uma pasta"},
        {folder / "vazio.json", Fault::Malformed,
         "JSON inválido na linha 1, coluna 1 da entrada: erro de sintaxe ao ler um valor - não se esperava o fim da entrada; esperava-se '[', '{' ou um literal"},
        {folder / "fila.json", Fault::Unreadable,
         cenario::in_quotes((folder / "fila.json").string()) + " não é um arquivo comum"},
        {folder / "zero.json", Fault::Unreadable,
         cenario::in_quotes((folder / "zero.json").string()) + " não é um arquivo comum"},
    };
    for (const auto& test_case : cases) {
        SCOPED_TRACE(test_case.message_text);
        const auto parsed = cenario::load_scenario(test_case.path);
        const auto* fault = std::get_if<Fault>(&parsed);
        ASSERT_NE(fault, nullptr);
        EXPECT_EQ(fault->kind, test_case.kind);
        EXPECT_EQ(fault->message, test_case.message_text);
    }
}

TEST_F(TempFolder, ReadingTakesExactlyTheLimit) {
    const fs::path large = folder / "grande";
    for (const std::size_t size : {cenario::MaxBytes, cenario::MaxBytes + 1}) {
        SCOPED_TRACE(size);
        { std::ofstream(large, std::ios::binary); }
        // Growing the empty file gives it zero bytes up to the wanted size without building 16 MiB
        // of text here. The file has to exist first, hence the stream opened and dropped above.
        fs::resize_file(large, size);
        const int fd = ::open(large.c_str(), O_RDONLY);
        ASSERT_GE(fd, 0);
        const auto parsed = cenario::read_all(fd, "grande");
        ::close(fd);
        // The limit is inclusive: a file of exactly MaxBytes comes back whole, and a single byte
        // more turns the result into a Fault, not a shortened text.
        if (size == cenario::MaxBytes) {
            ASSERT_TRUE(std::holds_alternative<std::string>(parsed));
            EXPECT_EQ(std::get<std::string>(parsed).size(), size);
        } else {
            ASSERT_TRUE(std::holds_alternative<Fault>(parsed));
            EXPECT_EQ(std::get<Fault>(parsed).message, "grande passa de 16 MiB, o máximo que um cenário pode ter");
        }
    }
}

}  // namespace

#pragma once
// The input named on the command line: a file, or standard input for "-".

#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "cenario/file.h"
#include "cenario/scenario.h"

namespace cli {

// The input as messages name it: "a entrada padrão", or the file's name in quotes.
std::string input_name(const std::string& file_name);

// The named input open for reading, closed with this (standard input stays open).
class Input {
public:
    static std::variant<Input, cenario::Fault> open(const std::string& file_name, cenario::Expected expected);

    Input(Input&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    Input& operator=(Input&&) = delete;
    ~Input();

    int fd() const { return fd_; }

private:
    explicit Input(int fd) : fd_(fd) {}
    int fd_;
};

// Everything the named input holds, or the fault.
std::variant<std::string, cenario::Fault> read_input(const std::string& file_name, cenario::Expected expected);

// Opens each named input of a stream of scenarios in turn and hands it, with
// its name, to take; refuses one that is the output itself (written to, it
// would be read back). False at the first fault, said, or when take says so.
bool read_each_stream(const std::vector<std::string>& file_names, int output,
                      const std::function<bool(int fd, const std::string& name)>& take);

}  // namespace cli

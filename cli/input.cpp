/*
 * Opens the inputs named on the command line and ties each descriptor to an owner that closes it.
 * Input::open yields either that owner or a fault, and both readers pass the descriptor on only
 * while the owner lives. A "-" bypasses the opening of a file and stands for standard input.
 */
#include "input.h"

#include <unistd.h>

#include <utility>

#include "cenario/json_string.h"
#include "output.h"

namespace cli {

std::string input_name(const std::string& file_name) {
    return file_name == "-" ? "a entrada padrão" : cenario::in_quotes(file_name);
}

std::variant<Input, cenario::Fault> Input::open(const std::string& file_name, cenario::Expected expected) {
    if (file_name == "-") return Input(STDIN_FILENO);
    auto opened = cenario::open_input(file_name, expected);
    if (auto* fault = std::get_if<cenario::Fault>(&opened)) return std::move(*fault);
    return Input(std::get<int>(opened));
}

Input::~Input() {
    // The test leaves two values alone: 0, standard input, and the -1 that a move leaves behind.
    if (fd_ > STDIN_FILENO) ::close(fd_);
}

std::variant<std::string, cenario::Fault> read_input(const std::string& file_name, cenario::Expected expected) {
    auto input = Input::open(file_name, expected);
    if (auto* fault = std::get_if<cenario::Fault>(&input)) return std::move(*fault);
    return cenario::read_all(std::get<Input>(input).fd(), input_name(file_name));
}

bool read_each_stream(const std::vector<std::string>& file_names, int output,
                      const std::function<bool(int fd, const std::string& name)>& take) {
    for (const auto& file_name : file_names) {
        auto opened = Input::open(file_name, cenario::Expected::Stream);
        if (const auto* fault = std::get_if<cenario::Fault>(&opened)) {
            complain(fault->message);
            return false;
        }
        const int fd = std::get<Input>(opened).fd();
        const std::string name = input_name(file_name);
        // The order matters: when same_file_told answers true, take is not called for this input.
        if (same_file_told(fd, output, name) || !take(fd, name)) return false;
    }
    return true;
}

}  // namespace cli

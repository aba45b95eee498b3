#pragma once
// Runs the real deadlock-cli binary as a child process.

#include <string>
#include <string_view>
#include <vector>

// Under AddressSanitizer, which reserves more address space than any memory
// limit allows, the tests that set one leave it out.
#if defined(__SANITIZE_ADDRESS__)
#define UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define UNDER_ASAN 1
#endif
#endif

struct CliRun {
    int status;  // the exit status, or 128 + the signal that ended it
    std::string out;
    std::string err;
};

// Runs any program the same way, `program` a path.
CliRun run_program(const std::string& program, const std::vector<std::string>& args, std::string_view input = {});

// Feeds `input` to standard input and collects both outputs until it exits.
CliRun run_cli(const std::vector<std::string>& args, std::string_view input = {});

// The same through /bin/sh, for redirections and limits: the script runs
// with "$0" the binary and "$@" the arguments.
CliRun run_cli_in_shell(const std::string& script, const std::vector<std::string>& args = {},
                        std::string_view input = {});

// The whole of a file.
std::string read_file(const std::string& path);

// The lines of a text, without their line feeds.
std::vector<std::string> lines_of(const std::string& text);

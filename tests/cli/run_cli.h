#pragma once
// Runs the real deadlock-cli binary as a child process.

#include <string>
#include <string_view>
#include <vector>

struct CliRun {
    int status;  // the exit status, or 128 + the signal that ended it
    std::string out;
    std::string err;
};

// Feeds `input` to standard input and collects both outputs until it exits.
CliRun run_cli(const std::vector<std::string>& args, std::string_view input = {});

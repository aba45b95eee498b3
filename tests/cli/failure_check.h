#pragma once
// What every refusal and fault must look like, in text and with --json.

#include <string>
#include <vector>

// How one failing input is told.
struct ExpectedFailure {
    int status;
    std::string error;         // the whole line on standard error, after "deadlock-cli: "
    std::string reason;
    std::string key_name = {};  // empty: no "chave" in the object
    int line = 0;               // 0: no "linha"
    int column = 0;             // 0: no "coluna"
    std::string label = {};     // empty: no "rotulo"
};

// Runs the binary on the input twice, as given and with --json added, and
// checks the status, the one line on standard error, and the JSON object
// (or nothing) on standard output.
void expect_failure(const std::vector<std::string>& args, const std::string& input, const ExpectedFailure& failure);

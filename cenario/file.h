#pragma once
// Scenario files on disk, and the bounded reading of any input.

#include <string>
#include <string_view>
#include <variant>

#include "fault_text.h"
#include "json_string.h"
#include "scenario.h"

namespace cenario {

// Everything an open file descriptor gives until its end, or the fault: a
// read error, or more than MaxBytes (found as soon as the limit is passed).
// `name` is the input as messages say it, for instance "a entrada padrão";
// `holding` what such an input holds, as the limit is told.
std::variant<std::string, Fault> read_all(int fd, const std::string& name, std::string_view holding = OneScenario);

// What a file named for reading must be. A scenario file is a regular
// file: it is opened without waiting (a FIFO would wait for a writer) and
// anything else is refused at once. A stream (a batch) is opened as it comes.
enum class Expected { RegularFile, Stream };

// The open file descriptor of `path`, or the fault.
std::variant<int, Fault> open_input(const std::string& path, Expected expected);

// Reads and parses the scenario file at `path`, a regular file.
std::variant<Scenario, Fault> load_scenario(const std::string& path);

}  // namespace cenario

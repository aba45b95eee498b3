#pragma once
// Scenario files on disk, and the bounded reading of any input.

#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "json_string.h"
#include "scenario.h"

namespace cenario {

// Everything an open file descriptor gives until its end, or the fault: a
// read error, or more than MaxBytes (found as soon as the limit is passed).
// `name` is the input as messages say it, for instance "standard input".
std::variant<std::string, Fault> read_all(int fd, const std::string& name);

// Reads and parses the scenario file at `path`.
std::variant<Scenario, Fault> load_scenario(const std::string& path);

// Writes the text to `path` through a temporary file beside it that is
// renamed over it, so that a failure leaves any file that was there
// untouched. Empty on success.
std::optional<Fault> save_text(const std::string& path, std::string_view text);

// Writes the scenario to `path` in the layout of write_scenario, as save_text.
std::optional<Fault> save_scenario(const std::string& path, const Scenario& cenario);

}  // namespace cenario

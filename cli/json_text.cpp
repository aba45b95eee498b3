/*
 * Appends a double to JSON text through a stack buffer, without building a string.
 */
#include "json_text.h"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace cli {

void append_number(std::string& out, double number) {
    if (!std::isfinite(number)) {  // JSON has no such number
        out += "null";
        return;
    }
    char digits[32];
    char* end;
    // Below this bound the cast to a 64-bit integer is exact: 3.0 is written as 3, and -0.0 as 0.
    if (number == std::trunc(number) && std::fabs(number) < 9007199254740992.0)  // 2^53
        end = std::to_chars(digits, digits + sizeof digits, static_cast<std::int64_t>(number)).ptr;
    else
        end = std::to_chars(digits, digits + sizeof digits, number).ptr;
    out.append(digits, end);
}

}  // namespace cli

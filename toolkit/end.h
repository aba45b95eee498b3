#pragma once
// The immediate end of the program.

#include <functional>

namespace toolkit {

// Ends the program at once: the event loops stop and no further handler runs.
void End();

// Replaces what End does and gives back the previous action, so that a test
// can see the end happen and carry on.
std::function<void()> set_end_action(std::function<void()> action);

}  // namespace toolkit

#pragma once
// How every sentence a user reads joins a list.

#include <string>
#include <vector>

namespace calculo {

// "a", "a e b", "a, b e c"; empty for none.
std::string in_words(const std::vector<std::string>& items);

}  // namespace calculo

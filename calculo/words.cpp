/*
 * Joins a list by position: the first item takes no separator, the last " e ".
 */
#include "words.h"

namespace calculo {

std::string in_words(const std::vector<std::string>& items) {
    std::string text;
    for (std::size_t k = 0; k < items.size(); ++k)
        text.append(k == 0 ? "" : k + 1 == items.size() ? " e " : ", ").append(items[k]);
    return text;
}

}  // namespace calculo

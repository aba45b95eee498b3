#include "short_text.h"

namespace calculo {

std::string shortened(std::string_view text, std::size_t characters) {
    std::size_t count = 0, cut = 0;
    for (std::size_t k = 0; k < text.size(); ++k) {
        if ((static_cast<unsigned char>(text[k]) & 0xC0) == 0x80) continue;  // within a character
        if (++count == characters) cut = k;  // where the "…" goes, if more follow
        if (count > characters) return std::string(text.substr(0, cut)) + "…";
    }
    return std::string(text);
}

}  // namespace calculo

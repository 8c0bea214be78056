/*
 * Builds wording by plain concatenation and, for names, by mapping one byte at a time.
 */
#include "runeset/formats/Wording.h"

#include <cctype>

namespace runeset::formats {

std::string Counted(uint64_t count, std::string_view noun) {
    return std::to_string(count) + " " + std::string(noun) + (count == 1 ? "" : "s");
}

std::string Sanitized(std::string_view stem) {
    std::string name;
    // isalnum is undefined for a negative char, hence the cast.
    for (char c : stem) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

}  // namespace runeset::formats

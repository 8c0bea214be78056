/*
 * Puts a number before its noun; zero takes the plural too.
 */
#include "runeset/formats/Counted.h"

namespace runeset::formats {

std::string Counted(uint64_t count, std::string_view noun) {
    return std::to_string(count) + " " + std::string(noun) + (count == 1 ? "" : "s");
}
}  // namespace runeset::formats

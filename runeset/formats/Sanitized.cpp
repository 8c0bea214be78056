/*
 * Replaces bytes one for one; the cast keeps negative values from isalnum.
 */
#include "runeset/formats/Sanitized.h"

#include <cctype>

namespace runeset::formats {

std::string Sanitized(std::string_view stem) {
    std::string name;
    for (char c : stem) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

}  // namespace runeset::formats

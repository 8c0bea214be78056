#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "runeset/CodePage.h"

namespace runeset::formats {

// The characters of codePage, in code order, at the codes that were given no glyph.
std::vector<char32_t> MissingCharacters(const CodePage& codePage,
                                        const std::array<bool, 256>& given);
// The note on codes left empty because the font lacks their characters under codePage, naming
// the first few ("U+20AC €"); nothing when none is missing.
std::optional<std::string> MissingCharactersNote(const CodePage& codePage,
                                                 const std::vector<char32_t>& missing);

}  // namespace runeset::formats

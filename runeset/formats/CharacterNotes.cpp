/*
 * Finds which characters of a code page got no glyph and words the note about them. The note's
 * count is the size of the list it is handed, so that list should be the whole result of
 * MissingCharacters.
 */
#include "runeset/formats/CharacterNotes.h"

#include "runeset/CharacterText.h"
#include "runeset/formats/Counted.h"

namespace runeset::formats {

std::vector<char32_t> MissingCharacters(const CodePage& codePage,
                                        const std::array<bool, 256>& given) {
    std::vector<char32_t> missing;
    // Codes to which the page assigns no character are passed over, even when they were given no
    // glyph.
    for (int code = 0; code < 256; ++code)
        if (const auto character = codePage.Character(uint8_t(code)); character && !given[code])
            missing.push_back(*character);
    return missing;
}

std::optional<std::string> MissingCharactersNote(const CodePage& codePage,
                                                 const std::vector<char32_t>& missing) {
    if (missing.empty()) return std::nullopt;
    return Counted(missing.size(), "code") + " of " + codePage.Name() +
           " left empty (width 0), as the font lacks " +
           (missing.size() == 1 ? "its character: " : "their characters: ") +
           FirstCharacters(missing);
}

}  // namespace runeset::formats

/*
 * Values set in WriteOptions win; otherwise the baseline is guessed from the font and the family
 * name taken from the path.
 */
#include "runeset/formats/FontNaming.h"

#include <algorithm>

#include "runeset/EFontBaseService.h"
#include "runeset/FontBaseline.h"

namespace runeset::formats {

const CodePage* CharactersOf(const WriteOptions& options) {
    return options.characters ? options.characters : options.codePage;
}

// A given baseline of 20 on a 16-row font becomes 16.
uint8_t BaselineToWrite(EZEB& font, const WriteOptions& options) {
    EFontBaseService service(&font);
    if (options.baseline) return std::min(*options.baseline, service.GetHeight());
    return GuessBaseline(service, CharactersOf(options));
}

// Only the last ending is dropped: "a.b.otb" gives "a.b".
std::string FamilyToWrite(const std::filesystem::path& path, const WriteOptions& options) {
    return options.family.empty() ? path.stem().string() : options.family;
}

}  // namespace runeset::formats

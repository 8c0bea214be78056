#include "runeset/formats/CSourceGlyphs.h"

#include <algorithm>
#include <cctype>

#include "runeset/CharacterText.h"
#include "runeset/formats/Sanitized.h"

namespace runeset::formats {

namespace {

std::optional<uint8_t> CodeOf(char32_t character, const CodePage* codePage) {
    if (codePage != nullptr) return codePage->Code(character);
    if (character < 256) return uint8_t(character);
    return std::nullopt;
}

std::variant<CSourceGlyphs, CSourceProblem> CharacterGlyphs(const CSourceOptions& options,
                                                            EFontBaseService& service,
                                                            const CodePage* codePage) {
    CSourceGlyphs glyphs{{}, true};
    std::vector<char32_t> missing;
    for (char32_t character : options.characters) {
        const auto code = CodeOf(character, codePage);
        if (!code || service.GetCharWidth(*code) == 0) {
            missing.push_back(character);
        } else if (std::find(glyphs.codes.begin(), glyphs.codes.end(), *code) ==
                   glyphs.codes.end()) {
            glyphs.codes.push_back(*code);
        }
    }
    if (missing.empty()) return glyphs;
    const std::string page = codePage != nullptr ? codePage->Name() : "iso-8859-1";
    return CSourceProblem{CSourceChoice::Characters, "the font has no glyph under " + page +
                                                         " for " + FirstCharacters(missing)};
}

}  // namespace

std::string CNameOfFile(std::string_view stem) {
    std::string name = Sanitized(stem);
    if (name.empty() || std::isdigit(static_cast<unsigned char>(name.front())))
        name = "font_" + name;
    return name;
}

bool IsCIdentifier(std::string_view name) {
    const auto fits = [](char c) {
        return c == '_' || std::isalnum(static_cast<unsigned char>(c));
    };
    return !name.empty() && !std::isdigit(static_cast<unsigned char>(name.front())) &&
           std::all_of(name.begin(), name.end(), fits);
}

std::variant<CSourceGlyphs, CSourceProblem> ChooseCSourceGlyphs(const CSourceOptions& options,
                                                                EFontBaseService& service,
                                                                const CodePage* codePage) {
    if (!options.name.empty() && !IsCIdentifier(options.name))
        return CSourceProblem{CSourceChoice::Name,
                              "'" + options.name +
                                  "' is no C identifier: a letter or _, then letters, digits "
                                  "and _"};
    if (!options.characters.empty()) return CharacterGlyphs(options, service, codePage);
    if (options.first < 0 || options.last > 255 || options.first > options.last)
        return CSourceProblem{CSourceChoice::Range,
                              std::to_string(options.first) + "-" + std::to_string(options.last) +
                                  " is not a range of codes within 0-255, first to last"};
    CSourceGlyphs glyphs;
    for (int code = options.first; code <= options.last; ++code)
        glyphs.codes.push_back(uint8_t(code));
    return glyphs;
}

}  // namespace runeset::formats

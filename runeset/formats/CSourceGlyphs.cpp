/*
 * Decides which codes a C export writes and makes or checks the names its symbols get.
 * ChooseCSourceGlyphs looks at the name first, then takes either the characters or the range;
 * characters win whenever there are some, and the range is then not even checked. Choices that
 * cannot be taken come back as a value in the variant, not as an exception, so the caller learns
 * which option to blame. No state is kept between calls.
 */
#include "runeset/formats/CSourceGlyphs.h"

#include <algorithm>
#include <cctype>

#include "runeset/CharacterText.h"
#include "runeset/formats/Sanitized.h"

namespace runeset::formats {

namespace {

// Without a page the character's number is its code, since Latin-1 is the first 256 code points of
// Unicode: U+00E9 gives 233, U+20AC gives nothing. The cast is reached only below 256, so it loses
// no bits.
std::optional<uint8_t> CodeOf(char32_t character, const CodePage* codePage) {
    if (codePage != nullptr) return codePage->Code(character);
    if (character < 256) return uint8_t(character);
    return std::nullopt;
}

// Goes through all the characters before it judges, so the problem is built from every one that
// failed; a single failure discards the codes gathered so far.
std::variant<CSourceGlyphs, CSourceProblem> CharacterGlyphs(const CSourceOptions& options,
                                                            EFontBaseService& service,
                                                            const CodePage* codePage) {
    // The codes keep the order of the characters, so "ba" gives 98, 97, and a glyph's place cannot
    // be worked out from its code; hence lookup is true.
    CSourceGlyphs glyphs{{}, true};
    std::vector<char32_t> missing;
    for (char32_t character : options.characters) {
        const auto code = CodeOf(character, codePage);
        // The missing code has to be tested first, as the width is asked for through *code.
        if (!code || service.GetCharWidth(*code) == 0) {
            // Duplicates are told by code, not by character, so two characters that the page maps
            // to one code share a glyph. As the codes are distinct bytes, the search never passes
            // 256 entries.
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
    // The empty test guards front(), and the cast keeps a negative char from std::isdigit, where
    // it would be undefined. A sanitized "8x16" becomes "font_8x16".
    if (name.empty() || std::isdigit(static_cast<unsigned char>(name.front())))
        name = "font_" + name;
    // No reserved name ends in "_font", so adding it once is enough.
    if (IsReservedCName(name)) name += "_font";
    return name;
}

bool IsReservedCName(std::string_view name) {
    // Keywords of C (to C23) and C++ (to C++20) and their alternative tokens, then the names
    // that font headers and Arduino sketches use for themselves.
    static constexpr std::string_view kReserved[] = {
        "alignas", "alignof", "and", "and_eq", "asm", "auto", "bitand", "bitor", "bool", "break",
        "case", "catch", "char", "char8_t", "char16_t", "char32_t", "class", "compl", "concept",
        "const", "consteval", "constexpr", "constinit", "const_cast", "continue", "co_await",
        "co_return", "co_yield", "decltype", "default", "delete", "do", "double", "dynamic_cast",
        "else", "enum", "explicit", "export", "extern", "false", "float", "for", "friend", "goto",
        "if", "inline", "int", "long", "mutable", "namespace", "new", "noexcept", "not", "not_eq",
        "nullptr", "operator", "or", "or_eq", "private", "protected", "public", "register",
        "reinterpret_cast", "requires", "restrict", "return", "short", "signed", "sizeof",
        "static", "static_assert", "static_cast", "struct", "switch", "template", "this",
        "thread_local", "throw", "true", "try", "typedef", "typeid", "typename", "typeof",
        "typeof_unqual", "union", "unsigned", "using", "virtual", "void", "volatile", "wchar_t",
        "while", "xor", "xor_eq", "_Alignas", "_Alignof", "_Atomic", "_BitInt", "_Bool",
        "_Complex", "_Decimal128", "_Decimal32", "_Decimal64", "_Generic", "_Imaginary",
        "_Noreturn", "_Static_assert", "_Thread_local",
        "main", "PROGMEM", "GFXfont", "GFXglyph", "int8_t", "int16_t", "int32_t", "int64_t",
        "uint8_t", "uint16_t", "uint32_t", "uint64_t", "size_t", "NULL", "byte", "boolean",
    };
    // Whole names are compared, case included: "char" is reserved, "Char" is not.
    return std::find(std::begin(kReserved), std::end(kReserved), name) != std::end(kReserved);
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
    // Past this check first is at most last, so the loop below yields at least one code and each
    // fits a byte.
    if (options.first < 0 || options.last > 255 || options.first > options.last)
        return CSourceProblem{CSourceChoice::Range,
                              std::to_string(options.first) + "-" + std::to_string(options.last) +
                                  " is not a range of codes within 0-255, first to last"};
    CSourceGlyphs glyphs;
    // The counter is an int because a uint8_t would wrap from 255 to 0 and never pass a last of
    // 255. Codes of width 0 stay in, unlike with characters, so a glyph's index is its code less
    // first: in 32-126, code 65 is at 33.
    for (int code = options.first; code <= options.last; ++code)
        glyphs.codes.push_back(uint8_t(code));
    return glyphs;
}

}  // namespace runeset::formats

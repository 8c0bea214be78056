#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "runeset/CodePage.h"
#include "runeset/EZEB.h"
#include "runeset/formats/FontFormat.h"

namespace runeset::formats {

// Writes a font as BDF 2.1 text: one glyph per code, ENCODING the code, DWIDTH its own width,
// BBX the whole cell placed from the baseline (FONT_ASCENT the rows above it, FONT_DESCENT those
// below), STARTCHAR the glyph's character's name under a code page ("uni00E9", "space"), else
// "char" and the code. The codes follow no known character set unless the caller names one: a
// font's glyphs may be in any order, as a console font's are. Written in ISO10646-1, each
// glyph's ENCODING is instead its character under a code page.
class BdfWriter {
public:
    // The registry and encoding claimed when the caller names no character set.
    static constexpr std::string_view kNoCharset = "FontSpecific-0";

    // Whether charset names a character set as an X11 registry and encoding: two words joined
    // by one '-' ("ISO8859-1", "KOI8-R").
    static bool IsCharset(std::string_view charset);

    // What a BdfWriter writes besides the glyphs.
    struct Naming {
        std::string_view family;  // the font's name inside the file (its FONT name)
        uint8_t baseline = 0;     // the rows above the baseline, at most the height
        // The page whose characters name the glyphs, or null to name them by their codes.
        const CodePage* characters = nullptr;
    };

    // charset is the character set the codes follow, or empty for none; with unicodePage, the
    // font is written in ISO10646-1 and each glyph at the code point of its character under
    // that page.
    BdfWriter(EZEB& font, const Naming& naming, std::string_view charset,
              const CodePage* unicodePage = nullptr);
    // The whole file; throws FormatError for a font without pixels.
    std::string Write();
    // What the file could not keep, after Write.
    std::vector<std::string> Notes() const;

private:
    void WriteHeader();
    void WriteGlyph(uint8_t code);
    uint32_t EncodingOf(uint8_t code);
    std::string GlyphName(uint8_t code) const;

    EZEB& font;
    std::string family;      // as the FONT name holds it
    std::string familyName;  // as FAMILY_NAME holds it, the name itself
    uint8_t baseline;
    const CodePage* characters;
    std::string registry, encoding;
    const CodePage* unicodePage;
    std::vector<uint8_t> codesWithoutCharacter;  // written at their own codes in ISO10646
    std::string out;
    uint8_t height = 0;
    uint8_t widest = 0;
    std::string bottom;  // the y offset of every box: the baseline's distance from the bottom
};

// The writer of the format table: BdfWriter's text, with the family name, the baseline and the
// glyph names of options (FontNaming.h), claiming the character set of options.
std::vector<std::string> WriteBdf(EZEB& font, const std::filesystem::path& path,
                                  const WriteOptions& options);

}  // namespace runeset::formats

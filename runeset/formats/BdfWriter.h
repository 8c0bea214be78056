#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "runeset/CodePage.h"
#include "runeset/EZEB.h"
#include "runeset/formats/FontFormat.h"

namespace runeset::formats {

// Writes a font as BDF 2.1 text: one glyph per code, ENCODING the code, DWIDTH its own width,
// BBX the whole cell. A ZEB font keeps no baseline, so it goes under the bottom row
// (FONT_ASCENT the height, FONT_DESCENT 0). The codes follow no known character set unless the
// caller names one: a font's glyphs may be in any order, as a console font's are. Written in
// ISO10646-1, each glyph's ENCODING is instead its character under a code page.
class BdfWriter {
public:
    // The registry and encoding claimed when the caller names no character set.
    static constexpr std::string_view kNoCharset = "FontSpecific-0";

    // Whether charset names a character set as an X11 registry and encoding: two words joined
    // by one '-' ("ISO8859-1", "KOI8-R").
    static bool IsCharset(std::string_view charset);

    // family names the font inside the file (its FONT name); charset is the character set its
    // codes follow, or empty for none; with unicodePage, the font is written in ISO10646-1 and
    // each glyph at the code point of its character under that page.
    BdfWriter(EZEB& font, std::string_view family, std::string_view charset,
              const CodePage* unicodePage = nullptr);
    // The whole file; throws FormatError for a font without pixels.
    std::string Write();
    // What the file could not keep, after Write.
    std::vector<std::string> Notes() const;

private:
    void WriteHeader();
    void WriteGlyph(uint8_t code);
    uint32_t EncodingOf(uint8_t code);

    EZEB& font;
    std::string family;
    std::string registry, encoding;
    const CodePage* unicodePage;
    std::vector<uint8_t> codesWithoutCharacter;  // written at their own codes in ISO10646
    std::string out;
    uint8_t height = 0;
    uint8_t widest = 0;
};

// The writer of the format table: BdfWriter's text, the font named after the file and
// claiming the character set of options.
std::vector<std::string> WriteBdf(EZEB& font, const std::filesystem::path& path,
                                  const WriteOptions& options);

}  // namespace runeset::formats

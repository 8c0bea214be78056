#pragma once

#include <string>
#include <string_view>

#include "runeset/EZEB.h"
#include "runeset/formats/FontFormat.h"

namespace runeset::formats {

// Writes a font as BDF 2.1 text: one glyph per code, ENCODING the code, DWIDTH its own width,
// BBX the whole cell. A ZEB font keeps no baseline, so it goes under the bottom row
// (FONT_ASCENT the height, FONT_DESCENT 0). The codes follow no known character set unless the
// caller names one: a font's glyphs may be in any order, as a console font's are.
class BdfWriter {
public:
    // The registry and encoding claimed when the caller names no character set.
    static constexpr std::string_view kNoCharset = "FontSpecific-0";

    // Whether charset names a character set as an X11 registry and encoding: two words joined
    // by one '-' ("ISO8859-1", "KOI8-R").
    static bool IsCharset(std::string_view charset);

    // family names the font inside the file (its FONT name); charset is the character set its
    // codes follow, or empty for none.
    BdfWriter(EZEB& font, std::string_view family, std::string_view charset);
    // The whole file; throws FormatError for a font without pixels.
    std::string Write();

private:
    void WriteHeader();
    void WriteGlyph(uint8_t code);

    EZEB& font;
    std::string family;
    std::string registry, encoding;
    std::string out;
    uint8_t height = 0;
    uint8_t widest = 0;
};

// The writer of the format table: BdfWriter's text, the font named after the file and
// claiming the character set of options.
std::vector<std::string> WriteBdf(EZEB& font, const std::filesystem::path& path,
                                  const WriteOptions& options);

}  // namespace runeset::formats

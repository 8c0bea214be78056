#pragma once

#include <string>
#include <string_view>

#include "runeset/EZEB.h"
#include "runeset/formats/FontFormat.h"

namespace runeset::formats {

// Writes a font as BDF 2.1 text: one glyph per code, ENCODING the code, DWIDTH its own width,
// BBX the whole cell. A ZEB font keeps no baseline, so it goes under the bottom row
// (FONT_ASCENT the height, FONT_DESCENT 0).
class BdfWriter {
public:
    // family names the font inside the file (its FONT name).
    BdfWriter(EZEB& font, std::string_view family);
    // The whole file; throws FormatError for a font without pixels.
    std::string Write();

private:
    void WriteHeader();
    void WriteGlyph(uint8_t code);

    EZEB& font;
    std::string family;
    std::string out;
    uint8_t height = 0;
    uint8_t widest = 0;
};

// The writer of the format table: BdfWriter's text, the font named after the file.
std::vector<std::string> WriteBdf(EZEB& font, const std::filesystem::path& path);

}  // namespace runeset::formats

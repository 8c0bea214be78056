#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "runeset/CodePage.h"
#include "runeset/EZEB.h"
#include "runeset/formats/FontFormat.h"

namespace runeset::formats {

// Writes a font as an OpenType bitmap font (.otb), the form in which desktops still load bitmap
// fonts: an sfnt without outlines whose glyphs are embedded bitmaps (EBLC/EBDT), one strike at
// the font's height and more at whole multiples of it (each pixel k x k). Glyph 0 is .notdef and
// code c is glyph c + 1, as wide as its width and placed from the baseline; the character map
// (cmap) gives each character of a code page its code's glyph, the first code where two show the
// same character. The other tables (head, hhea, hmtx, maxp, OS/2, name, post) agree with the
// strike at the font's height, one pixel being a whole number of font units.
class OtbWriter {
public:
    struct Naming {
        std::string_view family;     // the family name, UTF-8
        uint8_t baseline = 0;        // the rows above the baseline, at most the height
        const CodePage* characters;  // the characters of the codes, for the cmap
    };

    // scales: the strikes, each a multiple of the font's height, 1 among them.
    OtbWriter(EZEB& font, const Naming& naming, std::vector<uint8_t> scales);
    // The whole file; throws FormatError for a font without pixels, or one a strike cannot hold
    // (an OpenType bitmap keeps at most 127 rows above the baseline and 128 below, and 255
    // pixels a side).
    std::vector<uint8_t> Write();

private:
    struct Glyph {
        uint8_t width = 0;
        // Its height x width pixels one bit each, rows top first with no padding between them:
        // the image of a bit-aligned strike at the font's size, and of a byte-aligned one too.
        std::vector<uint8_t> bits;
        bool Ink(int x, int y) const;
    };

    void ReadGlyphs();
    void CheckStrike(uint8_t scale) const;
    std::vector<uint8_t> Head() const;
    std::vector<uint8_t> HorizontalHeader() const;
    std::vector<uint8_t> HorizontalMetrics() const;
    std::vector<uint8_t> MaximumProfile() const;
    std::vector<uint8_t> WindowsMetrics() const;
    std::vector<uint8_t> Names() const;
    std::vector<uint8_t> PostScript() const;
    std::vector<uint8_t> CharacterMap() const;
    // The bitmap data (EBDT) and their locations (EBLC) of every strike.
    void Bitmaps(std::vector<uint8_t>& data, std::vector<uint8_t>& locations) const;
    uint16_t Advance(size_t glyph) const;  // in pixels, of glyph id glyph
    bool Monospaced() const;

    EZEB& font;
    std::string family;
    uint8_t baseline;
    const CodePage& characters;
    std::vector<uint8_t> scales;
    uint8_t height = 0;
    uint8_t widest = 0;
    uint16_t unitsPerPixel = 1;
    std::vector<Glyph> glyphs;  // by code
};

// The writer of the format table: OtbWriter with the family name, baseline and characters of
// options (FontNaming.h; iso-8859-1 when it names no code page) and its strikes.
std::vector<std::string> WriteOtb(EZEB& font, const std::filesystem::path& path,
                                  const WriteOptions& options);

}  // namespace runeset::formats

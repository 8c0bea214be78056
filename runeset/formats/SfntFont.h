#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "runeset/CodePage.h"
#include "runeset/EZEB.h"
#include "runeset/formats/FontFormat.h"
#include "runeset/formats/SfntFile.h"

namespace runeset::formats {

// A font as the sfnt files we write (OpenType bitmap, TrueType) see it: its glyphs' ink, its
// metrics and its names, and the tables those files share. Glyph 0 is .notdef and code c is
// glyph c + 1, as wide as its width and placed from the baseline; the character map (cmap) gives
// each character of a code page its code's glyph, the first code where two show the same
// character. One pixel is a whole number of font units, so the font draws crisp at its height.
class SfntFont {
public:
    struct Naming {
        std::string_view family;     // the family name, UTF-8
        uint8_t baseline = 0;        // the rows above the baseline, at most the height
        const CodePage* characters;  // the characters of the codes, for the cmap
    };

    struct Glyph {
        uint8_t width = 0;
        // Its height x width pixels one bit each, rows top first with no padding between them:
        // the image of a bit-aligned strike at the font's size, and of a byte-aligned one too.
        std::vector<uint8_t> bits;
        bool Ink(int x, int y) const;
    };

    // What a TrueType font's glyph data (glyf, loca) tells the shared tables.
    struct Outlines {
        uint16_t maxPoints = 0;
        uint16_t maxContours = 0;
        bool longOffsets = false;           // loca of 32-bit offsets
        std::vector<int16_t> leftBearings;  // by glyph id, in font units: each outline's xMin
    };

    static constexpr size_t kGlyphCount = 257;  // .notdef and the 256 codes

    // Reads the glyphs of font; throws FormatError for a font without pixels.
    SfntFont(EZEB& font, const Naming& naming);

    uint8_t Height() const { return height; }
    uint8_t Baseline() const { return baseline; }
    uint16_t UnitsPerPixel() const { return unitsPerPixel; }
    const std::vector<Glyph>& Glyphs() const { return glyphs; }  // by code

    // head, hhea, hmtx, maxp, OS/2, name, post and cmap; outlines null for a font without them.
    void AddTables(SfntFile& file, const Outlines* outlines) const;
    // The bitmap data (EBDT) and their locations (EBLC) of a strike at each of scales times the
    // font's height, scales sorted and without repeats; throws FormatError when one cannot hold
    // the font (a strike keeps at most 127 rows above the baseline and 128 below, and 255 pixels
    // a side).
    void AddStrikes(SfntFile& file, std::span<const uint8_t> scales) const;

private:
    void ReadGlyphs(EZEB& font);
    void CheckStrike(uint8_t scale) const;
    std::vector<uint8_t> Head(const Outlines* outlines) const;
    std::vector<uint8_t> HorizontalHeader() const;
    std::vector<uint8_t> HorizontalMetrics(const Outlines* outlines) const;
    std::vector<uint8_t> MaximumProfile(const Outlines* outlines) const;
    std::vector<uint8_t> WindowsMetrics() const;
    std::vector<uint8_t> Names() const;
    std::vector<uint8_t> PostScript() const;
    std::vector<uint8_t> CharacterMap() const;
    void Bitmaps(std::span<const uint8_t> scales, std::vector<uint8_t>& data,
                 std::vector<uint8_t>& locations) const;
    uint16_t Advance(size_t glyph) const;  // in pixels, of glyph id glyph
    bool Monospaced() const;

    std::string family;
    uint8_t baseline;
    const CodePage& characters;
    uint8_t height = 0;
    uint8_t widest = 0;
    uint16_t unitsPerPixel = 1;
    std::vector<Glyph> glyphs;  // by code
};

// The naming of options for family (FontNaming.h): its baseline and characters, iso-8859-1 when
// it names no code page.
SfntFont::Naming SfntNaming(EZEB& font, std::string_view family, const WriteOptions& options);

}  // namespace runeset::formats

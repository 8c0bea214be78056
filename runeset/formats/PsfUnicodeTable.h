#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

// The Unicode table of a PSF font, which follows its glyphs and says which characters each glyph
// stands for, and the Latin-1 order it gives.
namespace runeset::formats {

// Per glyph, the single characters it stands for, in the table's order. Sequences (a character
// with combining marks) are left out; a table cut short leaves the later glyphs without any.
using GlyphCharacters = std::vector<std::vector<char32_t>>;

// PSF 1: 16-bit little-endian characters, 0xFFFE before sequences, 0xFFFF after each glyph.
GlyphCharacters ReadPsf1Table(std::span<const uint8_t> table, size_t glyphCount);
// PSF 2: UTF-8 characters, 0xFE before sequences, 0xFF after each glyph.
GlyphCharacters ReadPsf2Table(std::span<const uint8_t> table, size_t glyphCount);

// Which glyph shows each code 0..255: the glyph of the Latin-1 character U+0000 to U+00FF with
// that number (the first such glyph), with counts for the notes.
struct Latin1Order {
    static constexpr int64_t kNone = -1;
    std::array<int64_t, 256> glyphOf{};  // glyph index, or kNone for a code left empty
    size_t emptyCodes = 0;               // codes no glyph stands for
    size_t droppedGlyphs = 0;            // glyphs that stand for no Latin-1 character
    size_t repeatedGlyphs = 0;           // glyphs whose characters earlier glyphs already show

    // What the order left empty or dropped, in words for the user.
    std::vector<std::string> Notes() const;
};
Latin1Order PlaceLatin1(const GlyphCharacters& characters);

}  // namespace runeset::formats

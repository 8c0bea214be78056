#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "runeset/CodePage.h"

// The Unicode table of a PSF font, which follows its glyphs and says which characters each glyph
// stands for, and the order of a code page it gives.
namespace runeset::formats {

// PSF 1 tables hold 16-bit little-endian characters, 0xFFFE before sequences and 0xFFFF after
// each glyph; PSF 2 tables UTF-8 characters, 0xFE before sequences and 0xFF after each glyph.
enum class TableEncoding { Psf1, Psf2 };

// Calls found(glyph, character) for each single character the table names for one of the first
// glyphCount glyphs, in the table's order. Sequences (a character with combining marks) are left
// out, and so are bytes that make no character; a table cut short names nothing for later glyphs.
void ReadUnicodeTable(std::span<const uint8_t> table, size_t glyphCount, TableEncoding encoding,
                      const std::function<void(size_t glyph, char32_t character)>& found);

// Which glyph shows each code 0..255 under a code page: the first glyph the table names for the
// character of that code, with counts for the notes.
struct CodeOrder {
    static constexpr int64_t kNone = -1;
    std::array<int64_t, 256> glyphOf{};  // glyph index, or kNone for a code left empty
    std::vector<char32_t> missing;       // characters of the page no glyph stands for
    size_t droppedGlyphs = 0;            // glyphs that stand for no character of the page
    size_t repeatedGlyphs = 0;           // glyphs whose characters earlier glyphs already show

    // What the order left empty or dropped, in words for the user.
    std::vector<std::string> Notes(const CodePage& codePage) const;
};
CodeOrder PlaceByCodePage(std::span<const uint8_t> table, size_t glyphCount, TableEncoding encoding,
                          const CodePage& codePage);

}  // namespace runeset::formats

#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

// Hostile files made small: gzip data that grows to hundreds of megabytes when read, a picture
// as large as a sheet reader takes, C headers whose parts a reader might keep, fonts whose glyphs
// FreeType draws far larger than a cell, and BMFont text that names one picture again and again.
namespace fixture {

// Text to compress, count times over.
struct GzipPiece {
    std::string_view text;
    size_t count = 1;
};
// gzip data (one member) of the pieces one after another, compressed as they go, so that a text
// of hundreds of megabytes is never held whole.
std::vector<uint8_t> GzipPieces(const std::vector<GzipPiece>& pieces);

// A BDF font of 64 glyphs (codes 64 to 127, 8 wide, in cells 16 high) of a million one-digit
// rows each, in boxes a million rows high: 130 KB of gzip data that grow to 122 MiB of text, of
// which each cell shows 16 rows, all paper.
std::vector<uint8_t> BdfRowBomb();
// 129 gzip members of a megabyte of zeros each: 130 KB that would grow to 129 MiB.
std::vector<uint8_t> GzipBomb();
// A white PNG sheet of 4080 x 4080 pixels (16 x 16 cells of 255 x 255), an 8-bit grey picture,
// padded with private chunks that readers skip to about size bytes in all.
std::vector<uint8_t> PaddedPngSheet(size_t size);
// BMFont text whose 256 glyphs, side x side pixels, lie at the top left of the cells of such a
// sheet, every glyph on a page of its own: 256 page lines that all name the file sheet. Kerning
// lines, which readers skip, pad it to about size bytes when that is more.
std::vector<uint8_t> BmFontOnOneSheet(std::string_view sheet, int side, size_t size = 0);

// About size bytes of C text declaring nothing: one name after another ("x x x ... x;").
std::vector<uint8_t> GfxHeadFlood(size_t size);
// size bytes of '{', each opening a bracket inside the ones before.
std::vector<uint8_t> GfxBracketFlood(size_t size);
// An Adafruit GFX font header of about size bytes, or the least that holds its glyphs: 95 glyphs of
// codes 32 to 126, 8 x 8 with the baseline below them and yAdvance 10, each drawn by 8 bytes 0xAB
// (rows
// "#.#.#.##"), in a bitmap of 0xAB bytes in lines of 16 that holds all the rest, bytes no glyph
// reaches.
std::vector<uint8_t> GfxLargeHeader(size_t size);
// A TrueType font of one glyph, a filled square box font units on a side standing on the
// baseline at the pen, given to the characters U+0020 to U+00FF, in an em of 1024 units, with
// the ascent and descent of its hhea table (a descent below the baseline counts positive). At
// 16 rows, ascent 12 and descent 4 make a unit a pixel: a box of 2000 units asks FreeType for
// 224 glyphs of 2000 x 2000 pixels, from 600 bytes.
std::vector<uint8_t> BoxTrueType(int16_t ascent, int16_t descent, int16_t box);
// A Windows FNT 3.0 font (OEM character set) rows high, the baseline a quarter of them above its
// bottom, whose 256 glyphs are each 65535 pixels wide and all share one bitmap with ink in its
// first and its last column, gzip-compressed: at 255 rows, about 2 KB of a 2 MB font.
std::vector<uint8_t> WideFntGz(uint16_t rows);
// An X11 PCF font 16 rows high of one glyph, given to the characters U+0020 to U+00FF, whose
// bitmap is 16000 x 1100 pixels (2.2 MB), gzip-compressed to a few KB.
std::vector<uint8_t> HugeGlyphPcfGz();

}  // namespace fixture

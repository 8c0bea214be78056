#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

// Hostile files made small: gzip data that grows to hundreds of megabytes when read, a picture as
// large as a sheet reader takes, and BMFont text that names it again and again.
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

}  // namespace fixture

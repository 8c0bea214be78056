#pragma once

#include <span>

#include "runeset/formats/FontFormat.h"

// Raw VGA fonts, as text-mode programs load them: 256 glyphs 8 pixels wide, one byte a row with
// the leftmost pixel in the highest bit, glyph after glyph and nothing else, so the height is
// the file's size / 256.
namespace runeset::formats {

// The font in a raw VGA file; it has no options. A Windows font resource or a BMFont text file,
// told apart by their start, is read as such instead. Throws FormatError when its size is not
// 256 glyphs of 1 to 32 rows.
DecodedFont ReadVga(std::span<const uint8_t> bytes, const ReadOptions& options);

// Writes font as a raw VGA file; glyphs narrower than 8 pixels are left-aligned on paper and
// noted. Throws FormatError, listing the codes, when a glyph is wider than 8 pixels, and when
// the font is higher than 32 pixels.
std::vector<std::string> WriteVga(EZEB& font, const std::filesystem::path& path,
                                  const WriteOptions& options);

}  // namespace runeset::formats

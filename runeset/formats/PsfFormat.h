#pragma once

#include "runeset/formats/FontFormat.h"

namespace runeset::formats {

// Linux console fonts. Reads PSF 1 (256 or 512 glyphs, 8 pixels wide) and PSF 2 (any size,
// any number of glyphs), keeping the first 256 glyphs and skipping the Unicode table, or with
// options.codePage putting each glyph at the code of its character as the table says.
// Writes PSF 2 with 256 glyphs as wide as the widest glyph, narrower glyphs left-aligned on
// paper.
DecodedFont ReadPsf(std::span<const uint8_t> bytes, const ReadOptions& options);
std::vector<std::string> WritePsf(EZEB& font, const std::filesystem::path& path,
                                  const WriteOptions& options);

}  // namespace runeset::formats

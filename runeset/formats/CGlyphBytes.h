#pragma once

#include <cstdint>
#include <vector>

#include "runeset/EFontBaseService.h"
#include "runeset/formats/CSourceOptions.h"

namespace runeset::formats {

// The bytes of one glyph, width pixels wide and height rows high, in the layout, bit order and
// packing of options: the rows (or the columns of each page in turn) are each a run of pixels,
// which with byte packing start a new byte. A pixel other than 0 is ink.
std::vector<uint8_t> GlyphBytes(EFontBaseService& service, uint8_t code, int width, int height,
                                const CSourceOptions& options);

// How many bytes GlyphBytes makes of a glyph of that size.
size_t GlyphByteCount(int width, int height, const CSourceOptions& options);

}  // namespace runeset::formats

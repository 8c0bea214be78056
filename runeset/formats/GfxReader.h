#pragma once

#include <cstdint>
#include <span>

#include "runeset/formats/FontFormat.h"
#include "runeset/formats/ReadOptions.h"

namespace runeset::formats {

// Reads the first GFXfont a C header declares, as Adafruit GFX fonts are written: its bitmap
// array, its GFXglyph array and the font itself, in any C spelling (hex, decimal or octal
// numbers, comments, PROGMEM, casts). Each code's glyph is xAdvance wide, its cropped bits placed
// at xOffset and yOffset from the baseline; the rows above the baseline reach the highest ink,
// and the font is yAdvance rows high, or as high as its ink reaches below when that is more, so
// rows the line spacing adds go below the glyphs. Ink outside a glyph's cell is cut off with a
// note; codes above 255 are skipped with one. Throws FormatError ("line 12: expected '}' ...")
// for text that is not such a font.
DecodedFont ReadGfx(std::span<const uint8_t> bytes, const ReadOptions& options);

}  // namespace runeset::formats

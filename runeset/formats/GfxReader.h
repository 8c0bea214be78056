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
//
// Of the preprocessor's conditionals only "#if 0" is followed: what it drops, up to its #else,
// #elif or #endif, is not read. Every other directive's line is passed over, so the text of each
// branch of other conditionals is read, and the first GFXfont of any of them is the font.
//
// Whatever a file holds, the reader keeps little: of a declaration only what tells what it
// defines, not its tokens; at most 65536 arrays and GFXfonts, and brackets nested at most 256
// deep, refusing more; the glyphs of the font's codes; and of the bitmap only the bytes those
// glyphs reach (at most 65535 + 8129), counting the rest.
DecodedFont ReadGfx(std::span<const uint8_t> bytes, const ReadOptions& options);

}  // namespace runeset::formats

#pragma once

#include <cstdint>

#include "runeset/VectorSupport.h"

#if RUNESET_X86_VECTORS
// Background-filled glyph rows worked out sixteen pixels at a time with SSSE3 byte shuffles.
// Call only where the processor reports SSSE3. paperRun and inkRun hold each colour repeated
// over (at least) the 48 bytes of sixteen pixels. Both read exactly the glyph bytes they paint.
namespace runeset::ssse3 {

constexpr int kPixels = 16;
constexpr int kBytes = kPixels * 3;

// Paints the first chunks x 16 pixels of each of rows rows; the caller paints the rest.
void PaintRowsBy16(uint8_t* out, int64_t surfaceStride, const uint8_t* glyphRow,
                   int64_t glyphStride, int64_t rows, int64_t chunks, const uint8_t* paperRun,
                   const uint8_t* inkRun);

// Paints pairs x 2 rows of eight pixels that follow one another in the glyph block, as a text
// screen's glyphs do.
void PaintRowPairsOf8(uint8_t* out, int64_t surfaceStride, const uint8_t* glyphRow, int64_t pairs,
                      const uint8_t* paperRun, const uint8_t* inkRun);

}  // namespace runeset::ssse3
#endif

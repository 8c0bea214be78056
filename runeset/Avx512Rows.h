#pragma once

#include <cstdint>

#include "runeset/VectorSupport.h"

#if RUNESET_X86_VECTORS
// Background-filled glyph rows worked out 64 pixels at a time with AVX-512 byte permutes, and
// written with masked stores, so rows of any width need no other painter. Call only where the
// processor reports AVX-512 F, BW, VL and VBMI.
namespace runeset::avx512 {

constexpr int kPixels = 64;
constexpr int kBytes = kPixels * 3;

// Paints rows x count pixels: row r of the glyph at glyphRow + r * glyphStride goes to
// out + r * surfaceStride. paperRun and inkRun hold each colour repeated over the 192 bytes of
// 64 pixels. Reads exactly those glyph bytes and writes exactly those pixels.
void PaintRows(uint8_t* out, int64_t surfaceStride, const uint8_t* glyphRow, int64_t glyphStride,
               int64_t rows, int64_t count, const uint8_t* paperRun, const uint8_t* inkRun);

// Paints pairs x 2 rows of eight pixels that follow one another in the glyph block, as a text
// screen's glyphs do; quicker there than PaintRows.
void PaintRowPairsOf8(uint8_t* out, int64_t surfaceStride, const uint8_t* glyphRow, int64_t pairs,
                      const uint8_t* paperRun, const uint8_t* inkRun);

}  // namespace runeset::avx512
#endif

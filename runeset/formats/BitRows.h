#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "runeset/EFontBaseService.h"

// Glyph rows as bits, the way PSF, BDF and C arrays keep them: the leftmost pixel in the highest
// bit of the first byte, each row padded with clear bits to whole bytes.
namespace runeset::formats {

// Bytes one row of width pixels takes.
constexpr size_t RowBytes(size_t width) { return (width + 7) / 8; }

// Packs row y of code into out (RowBytes of at least the glyph's width); a pixel other than 0
// is ink. Bits past the glyph's width are clear.
void PackRow(EFontBaseService& service, uint8_t code, int32_t y, std::span<uint8_t> out);

// Packs pixels one bit each into bits (RowBytes(pixels.size()) bytes), one after the other with
// no padding between rows, the first pixel in the highest bit; a pixel other than 0 is ink.
// Bits past the last pixel are clear.
void PackPixels(std::span<const uint8_t> pixels, std::span<uint8_t> bits);

// Spreads the first pixels.size() bits of bits into pixels: 255 for ink, 0 for paper.
void UnpackRow(std::span<const uint8_t> bits, std::span<uint8_t> pixels);

}  // namespace runeset::formats

/*
 * Edits a font's glyph block in place, working out byte ranges from the font's offsets, widths,
 * height and bytes per pixel. GlyphSpan clips a glyph to the block for whole-glyph writes and
 * PixelAddress checks single pixels, so both stay within dataSize bytes even when the tables do
 * not match. The state belongs to the font, which must outlive the service. ResizeChar and Adopt
 * exchange the block itself and then call Relayout, because offsets follow from the new widths.
 */
#include "runeset/EFontBaseService.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>
#include <new>

#include "runeset/EFontBase.h"
#include "runeset/GlyphBlock.h"
#include "runeset/GlyphTransforms.h"

namespace runeset {

EFontBaseService::EFontBaseService(EFontBase* font) : font(*font) {}

EFontBaseService::~EFontBaseService() = default;

uint8_t EFontBaseService::GetHeight() { return font.height; }

void EFontBaseService::SetHeight(uint8_t h) {
    if (h <= 100) font.height = h;
}

uint8_t EFontBaseService::GetCharWidth(uint8_t code) { return font.widths[code]; }

void EFontBaseService::SetCharWidth(uint8_t code, uint8_t w) { font.widths[code] = w; }

uint8_t* EFontBaseService::GetData() { return font.data; }

// The font's destructor will release this block, so it must come from new[] and hold at least
// dataSize bytes, the limit the other methods check against.
void EFontBaseService::SetData(uint8_t* block) { font.data = block; }

int32_t EFontBaseService::Relayout() { return font.ComputeLayout(); }

uint8_t* EFontBaseService::GetCharData(uint8_t code) {
    const int32_t offset = font.offsets[code];
    if (font.data == nullptr || offset < 0 || offset > font.dataSize) return nullptr;
    return font.data + offset;
}

EFontBaseService::Span EFontBaseService::GlyphSpan(uint8_t code) const {
    // Only the part of the glyph that lies inside the block is ever touched.
    const int64_t blockSize = font.data ? font.dataSize : 0;
    const int64_t start = std::clamp<int64_t>(font.offsets[code], 0, blockSize);
    const int64_t length = int64_t{font.height} * font.widths[code] * std::max(font.pixelBytes, 0);
    // With a 100-byte block, an offset of 90 and 16 glyph bytes, end is cut to 100 and the length
    // is 10. An offset past the block gives length 0.
    const int64_t end = std::clamp<int64_t>(int64_t{font.offsets[code]} + length, start, blockSize);
    return {start, end - start};
}

void EFontBaseService::SetCharData(uint8_t code, const uint8_t* source) {
    const Span glyph = GlyphSpan(code);
    // Also covers a font without a block, whose span is empty.
    if (glyph.length == 0) return;
    if (source == nullptr)
        std::memset(font.data + glyph.start, 0, size_t(glyph.length));
    else
        std::memcpy(font.data + glyph.start, source, size_t(glyph.length));
}

void EFontBaseService::ClearChar(uint8_t code) { SetCharData(code, nullptr); }

int64_t EFontBaseService::PixelAddress(uint8_t code, int32_t x, int32_t y, uint8_t plane) const {
    const int32_t width = font.widths[code];
    if (y < 0 || y >= font.height || x < 0 || x >= width || plane >= font.pixelBytes) return -1;
    // Row-major: in an 8-wide glyph at offset 128 with one byte a pixel, (3, 2) is 128 + 2 * 8 + 3
    // = 147.
    const int64_t address = font.offsets[code] + (int64_t{y} * width + x) * font.pixelBytes + plane;
    if (font.data == nullptr || address < 0 || address >= font.dataSize) return -1;
    return address;
}

uint8_t EFontBaseService::GetPixel(uint8_t code, int32_t x, int32_t y, uint8_t plane) {
    const int64_t address = PixelAddress(code, x, y, plane);
    return address < 0 ? 0 : font.data[address];
}

std::span<const uint8_t> EFontBaseService::GlyphRun(uint8_t code) const {
    const Span glyph = GlyphSpan(code);
    const int64_t pixels = int64_t{font.height} * font.widths[code];
    if (font.pixelBytes != 1 || glyph.length != pixels || pixels == 0) return {};
    return {font.data + glyph.start, size_t(glyph.length)};
}

void EFontBaseService::InvertGlyph(uint8_t code) {
    // The run GlyphRun reads lies at the glyph's start in the block; an empty one changes nothing.
    InvertPixels({font.data + GlyphSpan(code).start, GlyphRun(code).size()});
}

void EFontBaseService::SetPixel(uint8_t code, int32_t x, int32_t y, uint8_t plane, uint8_t value) {
    const int64_t address = PixelAddress(code, x, y, plane);
    if (address >= 0) font.data[address] = value;
}

void EFontBaseService::SetPixelRun(uint8_t code, int32_t x, int32_t y, int32_t count,
                                   uint8_t value) {
    const int32_t width = font.widths[code];
    // Widened so that x + count cannot overflow. For width 8, x = -2 and count = 5, columns 0 to 2
    // remain.
    const int64_t left = std::max(x, 0), right = std::min(int64_t{x} + count, int64_t{width});
    if (y < 0 || y >= font.height || left >= right) return;
    // An empty run means the row may leave the block or its pixels are not one byte each, so every
    // pixel goes through SetPixel's checks.
    if (GlyphRun(code).empty()) {
        for (int64_t column = left; column < right; ++column)
            SetPixel(code, int32_t(column), y, 0, value);
        return;
    }
    std::memset(font.data + GlyphSpan(code).start + int64_t{y} * width + left, value,
                size_t(right - left));
}

void EFontBaseService::ResizeChar(uint8_t code, uint8_t newWidth, const uint8_t* source) {
    if (newWidth == font.widths[code]) {
        SetCharData(code, source);
        return;
    }
    const int64_t blockSize = font.data ? font.dataSize : 0;
    const int64_t prefix = std::clamp<int64_t>(font.offsets[code], 0, blockSize);
    // The next glyph's offset, not the old width, marks where the kept bytes begin; code 255 has
    // no next entry to read.
    const int64_t suffixStart =
        code == 255 ? blockSize : std::clamp<int64_t>(font.offsets[code + 1], prefix, blockSize);
    const int64_t suffix = blockSize - suffixStart;
    const int64_t glyph = int64_t{font.height} * newWidth * std::max(font.pixelBytes, 0);
    // At height 16, widths of 8 and one byte a pixel, widening code 65 to 9 gives 8320 + 144 +
    // 24320 = 32784 bytes instead of 32768.
    const int64_t newSize = prefix + glyph + suffix;
    if (newSize > std::numeric_limits<int32_t>::max()) throw std::bad_alloc();

    // The new block is complete before the old one goes, so a failure leaves the font as it was.
    auto block = std::make_unique_for_overwrite<uint8_t[]>(size_t(newSize));
    uint8_t* out = block.get();
    if (prefix > 0) std::memcpy(out, font.data, size_t(prefix));
    if (source != nullptr)
        std::memcpy(out + prefix, source, size_t(glyph));
    else
        std::memset(out + prefix, 0, size_t(glyph));
    if (suffix > 0) std::memcpy(out + prefix + glyph, font.data + suffixStart, size_t(suffix));

    // Released only after the copies, so source may point into the old block.
    delete[] font.data;
    font.data = block.release();
    font.dataSize = int32_t(newSize);
    font.widths[code] = newWidth;
    Relayout();
}

void EFontBaseService::Adopt(GlyphBlock glyphs) {
    delete[] font.data;
    font.height = glyphs.height;
    std::copy(glyphs.widths.begin(), glyphs.widths.end(), font.widths);
    font.dataSize = int32_t(glyphs.starts[256]);
    // Ownership passes to the font; Relayout then derives the offsets from the height and widths
    // set above.
    font.data = glyphs.bytes.release();
    Relayout();
}

}  // namespace runeset

/*
 * Lays out 256 glyphs of differing widths back to back in one allocation, by a table of running
 * offsets that gives both the block's size and each glyph's span.
 */
#include "runeset/GlyphBlock.h"

#include <algorithm>

namespace runeset {

GlyphBlock::GlyphBlock(uint8_t height, std::span<const uint8_t, 256> widths)
    : GlyphBlock(height, widths, true) {}

GlyphBlock GlyphBlock::ToBeFilled(uint8_t height, std::span<const uint8_t, 256> widths) {
    return GlyphBlock(height, widths, false);
}

GlyphBlock::GlyphBlock(uint8_t height, std::span<const uint8_t, 256> widths, bool paper)
    : height(height) {
    std::copy(widths.begin(), widths.end(), this->widths.begin());
    starts[0] = 0;
    // With height 16 and first widths 8, 0 and 9, starts begins 0, 128, 128, 272, so a zero width
    // yields an empty span.
    for (size_t code = 0; code < 256; ++code)
        starts[code + 1] = starts[code] + size_t{widths[code]} * height;
    // At most 256 x 255 x 255 bytes, far below what a font's int32_t offsets hold.
    bytes = paper ? std::make_unique<uint8_t[]>(starts[256])
                  : std::make_unique_for_overwrite<uint8_t[]>(starts[256]);
}

std::span<uint8_t> GlyphBlock::Glyph(uint8_t code) {
    return {bytes.get() + starts[code], starts[code + 1] - starts[code]};
}

}  // namespace runeset

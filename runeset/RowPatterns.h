#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

namespace runeset {

// The 3-byte colours of eight pixels for every combination of ink and paper among them, so a
// renderer paints eight glyph pixels with one copy instead of deciding pixel by pixel.
class RowPatterns {
public:
    static constexpr int kPixels = 8;
    static constexpr int kBytes = kPixels * 3;

    // Makes the patterns for this paper and ink.
    void Prepare(const uint8_t* paper, const uint8_t* ink);
    // The pattern for ink at the pixels whose bits are set in mask (bit 0 is the leftmost pixel).
    const uint8_t* For(uint8_t mask) const { return patterns[mask]; }

    // Which of the eight glyph bytes at glyphRow are ink, as a mask for For().
    static uint8_t InkMask(const uint8_t* glyphRow) {
        uint64_t bytes;
        std::memcpy(&bytes, glyphRow, sizeof bytes);
        bytes = FromLittleEndian(bytes);
        // Sets the top bit of every non-zero byte, then gathers those bits into one byte.
        constexpr uint64_t kLow7 = 0x7F7F7F7F7F7F7F7FULL, kTop = 0x8080808080808080ULL;
        const uint64_t top = (((bytes & kLow7) + kLow7) | bytes) & kTop;
        return uint8_t((top * 0x0002040810204081ULL) >> 56);
    }

    // The same for the first count (fewer than eight) bytes at glyphRow, which may end there.
    static uint8_t InkMask(const uint8_t* glyphRow, int count) {
        uint8_t mask = 0;
        for (int pixel = 0; pixel < count; ++pixel)
            mask |= uint8_t((glyphRow[pixel] != 0) << pixel);
        return mask;
    }

private:
    static uint64_t FromLittleEndian(uint64_t value) {
        if constexpr (std::endian::native == std::endian::big) return __builtin_bswap64(value);
        return value;
    }

    uint8_t patterns[256][kBytes] = {};
};

}  // namespace runeset

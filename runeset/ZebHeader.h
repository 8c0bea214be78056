#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace runeset {

// The rules of a ZEB file's start: the magic "ZEB1.0", the height and the 256 widths, 263
// bytes that announce the glyph block after them. The font's own loader and the formats
// library's reader both go by them; they differ only in what they tell about a broken file.
struct ZebHeader {
    static constexpr size_t kSize = 263;
    static constexpr char kMagic[6] = {'Z', 'E', 'B', '1', '.', '0'};

    // The first rule a file breaks, if any.
    enum class Fault { None, TooShort, NotZeb, GlyphsCutShort };

    // What a file fileSize bytes long says of itself; start holds its first bytes, up to kSize.
    // Height, widths and glyphBytes are read when the fault is None or GlyphsCutShort.
    static ZebHeader Of(std::span<const uint8_t> start, uint64_t fileSize);

    Fault fault = Fault::TooShort;
    std::array<uint8_t, 6> start{};  // the file's first six bytes, read unless it is TooShort
    uint8_t height = 0;
    std::array<uint8_t, 256> widths{};
    uint64_t glyphBytes = 0;  // the size of the glyph block the height and widths announce
    uint64_t bytesAfter = 0;  // the size of the file after the header
};

}  // namespace runeset

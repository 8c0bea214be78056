#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

namespace runeset {

// A finished font's contents made in one allocation: the height, the 256 widths and a glyph
// block laid out for them in code order, filled in place before a font adopts them
// (EFontBaseService::Adopt).
class GlyphBlock {
public:
    // Room for every glyph of this height and these widths, all paper. Throws std::bad_alloc.
    GlyphBlock(uint8_t height, std::span<const uint8_t, 256> widths);
    // The same with the bytes left as they come, for a caller that fills every one of them.
    static GlyphBlock ToBeFilled(uint8_t height, std::span<const uint8_t, 256> widths);

    // The height x widths[code] bytes of code's glyph, row-major from the top row.
    std::span<uint8_t> Glyph(uint8_t code);
    // Every glyph in code order.
    std::span<uint8_t> Bytes() { return {bytes.get(), starts[256]}; }

private:
    friend class EFontBaseService;
    GlyphBlock(uint8_t height, std::span<const uint8_t, 256> widths, bool paper);

    uint8_t height;
    std::array<uint8_t, 256> widths;
    std::array<size_t, 257> starts;  // where each glyph starts; the last entry is the size
    std::unique_ptr<uint8_t[]> bytes;
};

}  // namespace runeset

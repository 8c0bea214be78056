#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "runeset/EZEB.h"
#include "runeset/GlyphBlock.h"

namespace runeset::formats {

// Collects the glyphs a reader finds, in any order, and makes them into an EZEB in one go.
// Codes never given a glyph get width 0.
class FontBuilder {
public:
    explicit FontBuilder(uint8_t height);

    // Gives code a glyph width pixels wide, all paper, and returns its height × width pixels,
    // row-major from the top row; the span stays valid until the next call for the same code.
    std::span<uint8_t> Glyph(uint8_t code, uint8_t width);
    // Whether code has been given a glyph.
    bool Has(uint8_t code) const;
    // Number of codes that have been given a glyph.
    int GlyphCount() const;
    // The finished font. Throws std::bad_alloc when memory runs out.
    std::unique_ptr<EZEB> Build() const;

private:
    uint8_t height;
    std::array<uint8_t, 256> widths{};
    std::array<bool, 256> given{};
    std::array<std::vector<uint8_t>, 256> pixels;
};

// A new font holding glyphs.
std::unique_ptr<EZEB> FontHolding(GlyphBlock glyphs);

}  // namespace runeset::formats

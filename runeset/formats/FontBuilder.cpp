/*
 * Gathers pixels code by code, then copies them into one block that a new font adopts. The block
 * is laid out from the widths, so Glyph calls made after Build do not reach the font it returned.
 */
#include "runeset/formats/FontBuilder.h"

#include <algorithm>

#include "runeset/EFontBaseService.h"

namespace runeset::formats {

FontBuilder::FontBuilder(uint8_t height) : height(height) {}

std::span<uint8_t> FontBuilder::Glyph(uint8_t code, uint8_t width) {
    widths[code] = width;
    given[code] = true;
    // A repeated code starts again as blank paper, and its last width wins.
    pixels[code].assign(size_t{width} * height, 0);
    return pixels[code];
}

bool FontBuilder::Has(uint8_t code) const { return given[code]; }

int FontBuilder::GlyphCount() const { return int(std::count(given.begin(), given.end(), true)); }

std::unique_ptr<EZEB> FontBuilder::Build() const {
    GlyphBlock glyphs = GlyphBlock::ToBeFilled(height, widths);
    // A code never given a glyph has no pixels, so nothing is copied.
    for (int code = 0; code < 256; ++code)
        std::copy(pixels[code].begin(), pixels[code].end(), glyphs.Glyph(uint8_t(code)).begin());
    return FontHolding(std::move(glyphs));
}

std::unique_ptr<EZEB> FontHolding(GlyphBlock glyphs) {
    auto font = std::make_unique<EZEB>(uint8_t{0}, uint8_t{0}, 1);
    EFontBaseService(font.get()).Adopt(std::move(glyphs));
    return font;
}

}  // namespace runeset::formats

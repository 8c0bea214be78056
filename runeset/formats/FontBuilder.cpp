#include "runeset/formats/FontBuilder.h"

#include <algorithm>

#include "runeset/EFontBaseService.h"

namespace runeset::formats {

FontBuilder::FontBuilder(uint8_t height) : height(height) {}

std::span<uint8_t> FontBuilder::Glyph(uint8_t code, uint8_t width) {
    widths[code] = width;
    given[code] = true;
    pixels[code].assign(size_t{width} * height, 0);
    return pixels[code];
}

bool FontBuilder::Has(uint8_t code) const { return given[code]; }

int FontBuilder::GlyphCount() const { return int(std::count(given.begin(), given.end(), true)); }

uint8_t FontBuilder::MostCommonWidth() const {
    std::array<int, 256> count{};
    for (uint8_t width : widths) ++count[width];
    return uint8_t(std::max_element(count.begin(), count.end()) - count.begin());
}

std::unique_ptr<EZEB> FontBuilder::Build() const {
    // Starting from the most common width means most glyphs only fill their place; every other
    // width moves the whole block once.
    auto font = std::make_unique<EZEB>(height, MostCommonWidth(), 1);
    EFontBaseService service(font.get());
    for (int code = 0; code < 256; ++code)
        service.ResizeChar(uint8_t(code), widths[code], pixels[code].data());
    return font;
}

}  // namespace runeset::formats

/*
 * Finds a palette entry's colour by drawing one glyph on a one-pixel surface and reading back what
 * it left.
 */
#include "runeset/PaletteColour.h"

#include "runeset/EFontBaseService.h"
#include "runeset/EZEB.h"

namespace runeset {

std::optional<std::array<uint8_t, 3>> PaletteColour(EZEB& font, uint8_t index) {
    EFontBaseService service(&font);
    int code = 0;
    while (code < 256 && service.GetCharWidth(uint8_t(code)) == 0) ++code;
    if (code == 256 || service.GetHeight() == 0) return std::nullopt;
    std::array<uint8_t, 3> colour{};
    font.SetSurfaceSize(1, 1);
    font.SetSurface(colour.data());
    index &= 0x0F;
    // Entry 5 gives 0x55, so the pixel's colour is the same on ink or paper.
    font.SetColorAttribute(uint8_t(index << 4 | index));
    font.DrawChar(0, 0, uint8_t(code));
    // The surface is a local array, which the font must not point to after the return.
    font.SetSurface(nullptr);
    return colour;
}

}  // namespace runeset

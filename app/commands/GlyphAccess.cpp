#include "commands/GlyphAccess.h"

#include <algorithm>
#include <utility>

#include "runeset/EFontBaseService.h"

using runeset::GlyphPixels;

GlyphPixels ReadGlyph(runeset::EFontBaseService& service, int code) {
    const auto glyph = uint8_t(code);
    GlyphPixels pixels = PaperGlyph(service, service.GetCharWidth(glyph));
    // Pixel by pixel, so a glyph that does not lie wholly inside the block still reads safely.
    auto pixel = pixels.pixels.begin();
    for (int y = 0; y < pixels.height; ++y)
        for (int x = 0; x < pixels.width; ++x) *pixel++ = service.GetPixel(glyph, x, y, 0);
    return pixels;
}

GlyphPixels PaperGlyph(runeset::EFontBaseService& service, int width) {
    const int height = service.GetHeight();
    return {width, height, std::vector<uint8_t>(size_t(width) * size_t(height), 0)};
}

bool ExchangeGlyph(runeset::EFontBaseService& service, int code, GlyphPixels& kept) {
    kept.width = std::clamp(kept.width, 0, 255);
    // Rows run on in the same layout, so fitting the height only cuts or pads the end; a
    // caller's buffer of the wrong size is fitted too, and never read past its end.
    kept.height = service.GetHeight();
    kept.pixels.resize(size_t(kept.width) * size_t(kept.height), 0);
    GlyphPixels current = ReadGlyph(service, code);
    const bool widthChanged = current.width != kept.width;
    service.ResizeChar(uint8_t(code), uint8_t(kept.width), kept.pixels.data());
    kept = std::move(current);
    return widthChanged;
}

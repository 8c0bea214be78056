#include "commands/GlyphAccess.h"

#include <algorithm>
#include <numeric>
#include <span>
#include <utility>

#include "runeset/EFontBaseService.h"

using runeset::GlyphPixels;

std::vector<int> AllCodes() {
    std::vector<int> codes(256);
    std::iota(codes.begin(), codes.end(), 0);
    return codes;
}

GlyphPixels ReadGlyph(runeset::EFontBaseService& service, int code) {
    const auto glyph = uint8_t(code);
    GlyphPixels pixels = PaperGlyph(service, service.GetCharWidth(glyph));
    const std::span<const uint8_t> run = service.GlyphRun(glyph);
    if (run.size() == pixels.pixels.size()) {
        std::copy(run.begin(), run.end(), pixels.pixels.begin());
        return pixels;
    }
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

void WriteGlyph(runeset::EFontBaseService& service, int code, GlyphPixels glyph) {
    glyph.width = std::clamp(glyph.width, 0, 255);
    // Rows run on in the same layout, so fitting the height only cuts or pads the end; a
    // caller's buffer of the wrong size is fitted too, and never read past its end.
    glyph.height = service.GetHeight();
    glyph.pixels.resize(size_t(glyph.width) * size_t(glyph.height), 0);
    service.ResizeChar(uint8_t(code), uint8_t(glyph.width), glyph.pixels.data());
}

bool ExchangeGlyph(runeset::EFontBaseService& service, int code, GlyphPixels& kept) {
    GlyphPixels current = ReadGlyph(service, code);
    const bool widthChanged = current.width != std::clamp(kept.width, 0, 255);
    WriteGlyph(service, code, std::move(kept));
    kept = std::move(current);
    return widthChanged;
}

void ExchangeGlyphs(runeset::EFontBaseService& service, std::vector<CodedGlyph>& kept) {
    for (auto& [code, glyph] : kept) ExchangeGlyph(service, code, glyph);
}

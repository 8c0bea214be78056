#include "runeset/GlyphTransforms.h"

#include <algorithm>

namespace runeset {

namespace {

constexpr uint8_t kInk = 255;
constexpr uint8_t kPaper = 0;

// A glyph of the given size whose pixel (x, y) is source(x, y).
template <typename Source>
GlyphPixels Mapped(int width, int height, Source source) {
    GlyphPixels out{width, height, std::vector<uint8_t>(size_t(width) * size_t(height))};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            out.pixels[size_t(y) * size_t(width) + size_t(x)] = source(x, y);
    return out;
}

uint8_t At(const GlyphPixels& glyph, int x, int y) {
    return glyph.pixels[size_t(y) * size_t(glyph.width) + size_t(x)];
}

// Where column (or row) i comes from after a wrapping shift by step.
int Wrapped(int i, int step, int count) { return ((i - step) % count + count) % count; }

int InkedWidth(const GlyphPixels& glyph) {
    int width = 0;
    for (int y = 0; y < glyph.height; ++y)
        for (int x = glyph.width - 1; x >= width; --x)
            if (At(glyph, x, y) != kPaper) {
                width = x + 1;
                break;
            }
    return width;
}

}  // namespace

bool CanApply(GlyphTransform transform, const GlyphPixels& glyph) {
    const bool rotation = transform == GlyphTransform::RotateClockwise ||
                          transform == GlyphTransform::RotateCounterClockwise;
    return !rotation || glyph.width == glyph.height;
}

GlyphPixels Transformed(GlyphTransform transform, const GlyphPixels& glyph) {
    if (!CanApply(transform, glyph) || glyph.width == 0 || glyph.height == 0) return glyph;
    const int w = glyph.width, h = glyph.height;
    const auto map = [&](auto source) { return Mapped(w, h, source); };
    switch (transform) {
        case GlyphTransform::ShiftLeft:
            return map([&](int x, int y) { return At(glyph, Wrapped(x, -1, w), y); });
        case GlyphTransform::ShiftRight:
            return map([&](int x, int y) { return At(glyph, Wrapped(x, 1, w), y); });
        case GlyphTransform::ShiftUp:
            return map([&](int x, int y) { return At(glyph, x, Wrapped(y, -1, h)); });
        case GlyphTransform::ShiftDown:
            return map([&](int x, int y) { return At(glyph, x, Wrapped(y, 1, h)); });
        case GlyphTransform::FlipHorizontally:
            return map([&](int x, int y) { return At(glyph, w - 1 - x, y); });
        case GlyphTransform::FlipVertically:
            return map([&](int x, int y) { return At(glyph, x, h - 1 - y); });
        case GlyphTransform::RotateClockwise:
            return map([&](int x, int y) { return At(glyph, y, w - 1 - x); });
        case GlyphTransform::RotateCounterClockwise:
            return map([&](int x, int y) { return At(glyph, w - 1 - y, x); });
        case GlyphTransform::Invert:
            return map([&](int x, int y) { return At(glyph, x, y) == kPaper ? kInk : kPaper; });
        case GlyphTransform::TrimWidthToInk:
            return WithWidth(glyph, InkedWidth(glyph));
        case GlyphTransform::Bold:
            return map([&](int x, int y) {
                const uint8_t own = At(glyph, x, y);
                return own == kPaper && x > 0 && At(glyph, x - 1, y) != kPaper ? kInk : own;
            });
    }
    return glyph;
}

GlyphPixels WithWidth(const GlyphPixels& glyph, int width) {
    width = std::max(width, 0);
    return Mapped(width, glyph.height,
                  [&](int x, int y) { return x < glyph.width ? At(glyph, x, y) : kPaper; });
}

}  // namespace runeset

#include "runeset/GlyphTransforms.h"

#include <algorithm>
#include <cstring>

namespace runeset {

namespace {

constexpr uint8_t kInk = 255;
constexpr uint8_t kPaper = 0;
constexpr uint64_t kLow7 = 0x7F7F7F7F7F7F7F7FULL;  // every bit of a word's bytes but the high one

// A glyph of the given size whose pixel (x, y) is source(x, y).
template <typename Source>
GlyphPixels Mapped(int width, int height, Source source) {
    GlyphPixels out{width, height, std::vector<uint8_t>(size_t(width) * size_t(height))};
    uint8_t* pixel = out.pixels.data();
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) *pixel++ = source(x, y);
    return out;
}

// Reads a glyph's pixels through a pointer of its own: a byte stored through another glyph's
// pointer could be the vector's, which then would be read anew after every store and keep the
// loops from running many pixels at a time.
struct PixelsOf {
    const uint8_t* pixels;
    int width;
    explicit PixelsOf(const GlyphPixels& glyph) : pixels(glyph.pixels.data()), width(glyph.width) {}
    uint8_t operator()(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
};

// Where column (or row) i comes from after a wrapping shift by step.
int Wrapped(int i, int step, int count) { return ((i - step) % count + count) % count; }

int InkedWidth(const GlyphPixels& glyph) {
    const PixelsOf at(glyph);
    int width = 0;
    for (int y = 0; y < glyph.height; ++y)
        for (int x = glyph.width - 1; x >= width; --x)
            if (at(x, y) != kPaper) {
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
    const PixelsOf at(glyph);
    const auto map = [&](auto source) { return Mapped(w, h, source); };
    switch (transform) {
        case GlyphTransform::ShiftLeft:
            return map([=](int x, int y) { return at(Wrapped(x, -1, w), y); });
        case GlyphTransform::ShiftRight:
            return map([=](int x, int y) { return at(Wrapped(x, 1, w), y); });
        case GlyphTransform::ShiftUp:
            return map([=](int x, int y) { return at(x, Wrapped(y, -1, h)); });
        case GlyphTransform::ShiftDown:
            return map([=](int x, int y) { return at(x, Wrapped(y, 1, h)); });
        case GlyphTransform::FlipHorizontally:
            return map([=](int x, int y) { return at(w - 1 - x, y); });
        case GlyphTransform::FlipVertically:
            return map([=](int x, int y) { return at(x, h - 1 - y); });
        case GlyphTransform::RotateClockwise:
            return map([=](int x, int y) { return at(y, w - 1 - x); });
        case GlyphTransform::RotateCounterClockwise:
            return map([=](int x, int y) { return at(w - 1 - y, x); });
        case GlyphTransform::Invert: {
            GlyphPixels inverted = glyph;
            InvertPixels(inverted.pixels);
            return inverted;
        }
        case GlyphTransform::TrimWidthToInk:
            return WithWidth(glyph, InkedWidth(glyph));
        case GlyphTransform::Bold:
            return map([=](int x, int y) {
                const uint8_t own = at(x, y);
                return own == kPaper && x > 0 && at(x - 1, y) != kPaper ? kInk : own;
            });
    }
    return glyph;
}

// Both loops below take eight pixels a word: a font's glyph block runs to megabytes, and a
// compiler's default optimisation does not turn byte loops of unknown length into vector code.
void InvertPixels(std::span<uint8_t> pixels) {
    uint8_t* pixel = pixels.data();
    const size_t words = pixels.size() / 8;
    for (size_t i = 0; i < words; ++i, pixel += 8) {
        uint64_t word;
        std::memcpy(&word, pixel, 8);
        // A byte's high bit stays clear after this only where the byte is paper 0.
        const uint64_t nonPaper = ((word & kLow7) + kLow7) | word;
        word = ((~nonPaper & ~kLow7) >> 7) * kInk;
        std::memcpy(pixel, &word, 8);
    }
    for (; pixel != pixels.data() + pixels.size(); ++pixel)
        *pixel = *pixel == kPaper ? kInk : kPaper;
}

bool InvertsBack(std::span<const uint8_t> pixels) {
    const uint8_t* pixel = pixels.data();
    const size_t words = pixels.size() / 8;
    // A byte is 0 or 255 when all its bits equal their neighbours above them.
    uint64_t mixed = 0;
    for (size_t i = 0; i < words; ++i, pixel += 8) {
        uint64_t word;
        std::memcpy(&word, pixel, 8);
        mixed |= (word ^ (word >> 1)) & kLow7;
    }
    for (; pixel != pixels.data() + pixels.size(); ++pixel)
        mixed |= *pixel != kPaper && *pixel != kInk;
    return mixed == 0;
}

GlyphPixels WithWidth(const GlyphPixels& glyph, int width) {
    width = std::max(width, 0);
    const PixelsOf at(glyph);
    return Mapped(width, glyph.height,
                  [=](int x, int y) { return x < at.width ? at(x, y) : kPaper; });
}

}  // namespace runeset

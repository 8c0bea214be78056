#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace runeset {

// One glyph's pixels on their own: width x height bytes, row-major from the top row, 0 paper and
// any other value ink, as a glyph lies in a font's block.
struct GlyphPixels {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;

    friend bool operator==(const GlyphPixels&, const GlyphPixels&) = default;
};

// The changes the Glyph menu makes to one glyph. Pixels keep their values unless a transform
// says otherwise; ink a transform adds is 255, as the pen writes it.
enum class GlyphTransform {
    ShiftLeft,   // one column, the leftmost wrapping round to the right edge
    ShiftRight,  // one column, the rightmost wrapping round to the left edge
    ShiftUp,     // one row, the top row wrapping round to the bottom
    ShiftDown,   // one row, the bottom row wrapping round to the top
    FlipHorizontally,
    FlipVertically,
    RotateClockwise,         // square glyphs only
    RotateCounterClockwise,  // square glyphs only
    Invert,                  // paper becomes 255, any ink 0
    TrimWidthToInk,          // drops the columns right of the rightmost ink; no ink leaves none
    Bold,                    // each ink pixel also inks its right neighbour within the glyph
};

// Whether transform applies to glyph: the rotations need width == height; the rest apply to any.
bool CanApply(GlyphTransform transform, const GlyphPixels& glyph);

// The glyph transform makes of glyph; glyph itself when the transform does not apply.
GlyphPixels Transformed(GlyphTransform transform, const GlyphPixels& glyph);

// Inverts pixels where they lie, as GlyphTransform::Invert does.
void InvertPixels(std::span<uint8_t> pixels);

// Whether inverting pixels twice gives them back: every one is paper 0 or ink 255.
bool InvertsBack(std::span<const uint8_t> pixels);

// The glyph with width columns: cropped at the right, or padded there with paper.
GlyphPixels WithWidth(const GlyphPixels& glyph, int width);

}  // namespace runeset

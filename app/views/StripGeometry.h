#pragma once

#include <array>
#include <cstdint>
#include <span>

// Where each glyph lies in the character strip: glyph c takes its width in columns from
// Start(c) on, followed by a one-column separator. Worked out once per layout, from the widths.
class StripGeometry {
public:
    // A strip of no glyphs.
    StripGeometry() = default;
    explicit StripGeometry(std::span<const uint8_t, 256> widths);

    // The first column of glyph code (0..255).
    int Start(int code) const { return starts[size_t(code)]; }
    // The columns glyph code (0..255) takes, without its separator.
    int GlyphWidth(int code) const { return starts[size_t(code) + 1] - Start(code) - 1; }
    // The separator's column after glyph code (0..255).
    int Separator(int code) const { return starts[size_t(code) + 1] - 1; }
    // All columns: every glyph with its separator.
    int Width() const { return starts.back(); }
    // The glyph a click on column selects: the last one starting at or before it, so a
    // separator belongs to the glyph at its left; 0 left of the strip, 255 right of it.
    int CodeAt(int column) const;

private:
    std::array<int, 257> starts{};  // starts[256] is the strip's width
};

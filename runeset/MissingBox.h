#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace runeset {

// Pixels of 3 bytes each, in the byte order of a font's palette, rows rowBytes apart: what a
// font draws on, or a picture of it.
struct PixelSurface {
    uint8_t* pixels = nullptr;
    int32_t width = 0, height = 0;
    size_t rowBytes = 0;
};

// The box that stands for a character a font cannot show, in a line as high as height: half as
// wide (at least 2 pixels, so that both its sides show).
int32_t MissingBoxWidth(int32_t height);

// Draws that box into the rectangle at (left, top) of width x height: paper inside, a line of
// ink around. Only the part on the surface is drawn.
void DrawMissingBox(const PixelSurface& surface, int32_t left, int32_t top, int32_t width,
                    int32_t height, std::array<uint8_t, 3> paper, std::array<uint8_t, 3> ink);

}  // namespace runeset

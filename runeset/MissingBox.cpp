/*
 * Sizes an outlined box from the line height and paints it pixel by pixel, clipped to the surface.
 */
#include "runeset/MissingBox.h"

#include <algorithm>

namespace runeset {

// Rounds up: height 15 gives 8, while height 1 gives 1, raised to 2.
int32_t MissingBoxWidth(int32_t height) { return std::max(2, (height + 1) / 2); }

void DrawMissingBox(const PixelSurface& surface, int32_t left, int32_t top, int32_t width,
                    int32_t height, std::array<uint8_t, 3> paper, std::array<uint8_t, 3> ink) {
    // Summed in 64 bits, as the far edges could overflow int32_t.
    const int64_t right = int64_t{left} + width, bottom = int64_t{top} + height;
    const int64_t fromX = std::max<int64_t>(left, 0), toX = std::min<int64_t>(right, surface.width);
    const int64_t fromY = std::max<int64_t>(top, 0),
                  toY = std::min<int64_t>(bottom, surface.height);
    for (int64_t y = fromY; y < toY; ++y) {
        uint8_t* row = surface.pixels + size_t(y) * surface.rowBytes;
        for (int64_t x = fromX; x < toX; ++x) {
            // Tested against the unclipped box, so a cut side gets no false line: left -2 and
            // width 5 put the right side at column 2, none at column 0.
            const bool edge = x == left || x == right - 1 || y == top || y == bottom - 1;
            const auto& colour = edge ? ink : paper;
            std::copy(colour.begin(), colour.end(), row + size_t(x) * 3);
        }
    }
}

}  // namespace runeset

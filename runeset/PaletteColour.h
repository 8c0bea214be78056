#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace runeset {

class EZEB;

// The three bytes palette entry index (0..15) puts on a surface, in the font's byte order: a
// glyph drawn with ink and paper both in that entry shows it. Needs the background fill on;
// none when no glyph has a pixel to draw with. Leaves the font with no surface.
std::optional<std::array<uint8_t, 3>> PaletteColour(EZEB& font, uint8_t index);

}  // namespace runeset

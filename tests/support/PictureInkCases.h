#pragma once

#include <cstdint>

// Colours of picture pixels, with alpha, and whether each is ink: the one table every path from
// a picture to glyphs is tested with (the library's rule itself, PNG sheet import and Paste).
namespace fixture {

struct PictureInkCase {
    const char* name;
    uint8_t red, green, blue, alpha;
    bool ink;
};

inline constexpr PictureInkCase kPictureInkCases[] = {
    {"Black", 0, 0, 0, 255, true},
    {"White", 255, 255, 255, 255, false},
    {"GreyJustDarkerThanMid", 127, 127, 127, 255, true},
    {"MidGrey", 128, 128, 128, 255, false},
    {"ExportGrey", 192, 192, 192, 255, false},
    // Colours by how light they look: green is the lightest primary, blue the darkest.
    {"PureRed", 255, 0, 0, 255, true},
    {"PureGreen", 0, 255, 0, 255, false},
    {"PureBlue", 0, 0, 255, 255, true},
    {"Yellow", 255, 255, 0, 255, false},
    {"GreenJustDarkerThanMid", 0, 218, 0, 255, true},
    {"GreenJustLighterThanMid", 0, 219, 0, 255, false},
    // Laid on white paper, a transparent pixel shows the paper.
    {"TransparentBlack", 0, 0, 0, 0, false},
    {"HalfTransparentBlack", 0, 0, 0, 128, true},
    {"MostlyTransparentBlack", 0, 0, 0, 127, false},
    {"TransparentWhite", 255, 255, 255, 0, false},
    {"HalfTransparentRed", 255, 0, 0, 128, false},
};

}  // namespace fixture

#pragma once

#include <cstdint>

namespace runeset::formats {

// The size of one cell of a PNG sheet, in pixels; 0 x 0 when the picture's size / 16 decides.
struct CellSize {
    uint32_t width = 0, height = 0;
};

// Choices a user makes about reading a file; each reader uses those that concern its format.
struct ReadOptions {
    CellSize cell;        // PNG sheets: the cell size, or 0 x 0 for the picture's size / 16
    bool trim = false;    // PNG sheets: each glyph only as wide as its ink
    bool latin1 = false;  // PSF: each glyph at the code of its Latin-1 character
};

}  // namespace runeset::formats

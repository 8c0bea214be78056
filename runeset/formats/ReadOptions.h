#pragma once

#include <cstdint>
#include <filesystem>

namespace runeset {
class CodePage;
}

namespace runeset::formats {

// The size of one cell of a PNG sheet, in pixels; 0 x 0 when the picture's size / 16 decides.
struct CellSize {
    uint32_t width = 0, height = 0;
};

// Choices a user makes about reading a file; each reader uses those that concern its format.
struct ReadOptions {
    CellSize cell;      // PNG sheets: the cell size, or 0 x 0 for the picture's size / 16
    bool trim = false;  // PNG sheets: each glyph only as wide as its ink
    // Fonts that know their characters (PSF with a Unicode table, BDF in ISO10646, FreeType's):
    // each glyph at the code of its character under this page. Null keeps PSF in file order and
    // BDF at ENCODING 0-255, and means iso-8859-1 for FreeType's fonts.
    const runeset::CodePage* codePage = nullptr;
    // FreeType's fonts: ascent plus descent fill this many rows (for bitmap fonts: the strike of
    // this height); 0 leaves it to pixelsPerEm, or a default.
    uint32_t height = 0;
    uint32_t pixelsPerEm = 0;  // FreeType's outline fonts: the size in pixels per em, or 0
    bool fixed = false;        // FreeType's fonts: every glyph as wide as the widest advance
    uint32_t face = 0;         // FreeType's fonts: the face of a collection (.ttc)
    // Files that name other files (BMFont pages): the folder those names start from; empty is
    // the current folder. FontFormat::ReadFile gives it the file's own folder when empty.
    std::filesystem::path folder = {};
};

}  // namespace runeset::formats

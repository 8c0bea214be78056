#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "runeset/formats/FontFormat.h"
#include "runeset/formats/PngDecoder.h"

namespace runeset::formats {

// The cell size "WxH" gives ("8x16"), each side 1 to 255 pixels, or nothing.
std::optional<CellSize> CellSizeOfText(std::string_view text);

// Why ReadPngSheet cannot read 16 x 16 cells of cell, when asked for them, from a picture of
// size, in words for the user; nothing when it can.
std::optional<std::string> SheetCellsProblem(PictureSize size, CellSize cell);

// The cell size to propose for a picture of size: its size / 16, when ReadPngSheet takes such
// cells; nothing when it would refuse them (a side under 16 pixels, or of 16 x 256 or more).
std::optional<CellSize> ProposedSheetCells(PictureSize size);

// The font a PNG sheet of 16 x 16 cells in code order shows, from the top-left corner of the
// picture: options.cell (or the picture's size / 16) gives the cells, each cell's height the
// font's. A pixel is ink where it is darker than mid-grey laid on white paper. Columns of the
// export's grey at a cell's right end lie beyond its glyph's width; options.trim makes each glyph
// only as wide as its ink instead (an empty one width 0, but the space half the cell). Throws
// FormatError when the picture is damaged or does not divide into such cells.
DecodedFont ReadPngSheet(std::span<const uint8_t> bytes, const ReadOptions& options);

}  // namespace runeset::formats

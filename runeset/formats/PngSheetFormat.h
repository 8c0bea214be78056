#pragma once

#include "runeset/formats/FontFormat.h"

namespace runeset::formats {

// A picture of the whole font for people: 16 × 16 cells in code order, left to right and top
// to bottom, each the font's height high and as wide as its widest glyph. Ink is black, paper
// white, and the part of a cell beyond its glyph's width grey.
std::vector<std::string> WritePngSheet(EZEB& font, const std::filesystem::path& path,
                                       const WriteOptions& options);

// Cells across and down a sheet.
constexpr uint32_t kSheetCellsPerSide = 16;
// Grey levels of the sheet.
constexpr uint8_t kSheetInk = 0, kSheetPaper = 255, kSheetBeyondGlyph = 192;

}  // namespace runeset::formats

#pragma once

#include <cstdint>
#include <string_view>

namespace runeset {

class EFontBase;

// The text screen EZEB::DrawTextScreen draws: 80 x 25 cells of 8 x 16 pixels.
inline constexpr int32_t kTextScreenColumns = 80;
inline constexpr int32_t kTextScreenRows = 25;
inline constexpr int32_t kTextCellWidth = 8;
inline constexpr int32_t kTextCellHeight = 16;
inline constexpr int32_t kTextScreenWidth = kTextScreenColumns * kTextCellWidth;
inline constexpr int32_t kTextScreenHeight = kTextScreenRows * kTextCellHeight;

// Whether a glyph of one of codes is wider or higher than a cell, so that its neighbours or the
// screen's edge cut it off.
bool TextScreenCuts(EFontBase& font, std::string_view codes);

}  // namespace runeset

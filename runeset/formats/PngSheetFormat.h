#pragma once

#include "runeset/formats/FontFormat.h"

namespace runeset::formats {

// A picture of the whole font for people: 16 × 16 cells in code order, left to right and top
// to bottom, each the font's height high and as wide as its widest glyph. Ink is black, paper
// white, and the part of a cell beyond its glyph's width grey. Written only.
class PngSheetFormat : public FontFormat {
public:
    // Grey levels of the sheet.
    static constexpr uint8_t kInk = 0, kPaper = 255, kBeyondGlyph = 192;

    std::string_view Name() const override;
    std::vector<std::string_view> Extensions() const override;
    bool CanRead() const override;
    bool CanWrite() const override;

protected:
    EncodedFont Encode(EZEB& font, std::string_view stem) const override;
};

}  // namespace runeset::formats

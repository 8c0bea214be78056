#pragma once

#include <array>

#include "runeset/EFontBase.h"

namespace runeset {

// The ZEB font: a 16-colour renderer over EFontBase, and the ZEB file
// ("ZEB1.0", height, 256 widths, the glyph block).
class EZEB : public EFontBase {
public:
    // Loads path; throws the constant text "EZEB::EZEB: Cannot load ZEB file!" on failure.
    explicit EZEB(const char* path);
    // A new font: every code width x height, all paper.
    EZEB(uint8_t height, uint8_t width, int32_t pixelBytes);

    int32_t ComputeLayout() override;
    ~EZEB() override;
    void DrawChar(int32_t x, int32_t y, uint8_t code) override;

    // Back to a fresh font's rendering state; keeps height, widths, tables, signature,
    // dataSize and the attribute. Forgets the glyph block without releasing it.
    virtual void Reset();
    // Copies other's tables, palette, rendering state and a copy of its glyph block.
    virtual void CopyFrom(const EZEB& other);
    // Toggles the palette between red, green, blue and blue, green, red byte order.
    virtual void SwapPaletteOrder();
    // Whether DrawChar paints the glyph box in the background colour first.
    virtual void SetFillBackground(bool flag);
    // High nibble: background palette index; low nibble: ink palette index.
    virtual void SetColorAttribute(uint8_t attr);
    // Draws text on an 80 x 25 screen of 8 x 16 cells, wrapping at column 80, stopping at row 25,
    // cell by cell through SetColorAttribute and DrawChar, so a derived font's own are called.
    virtual void DrawTextScreen(int32_t column, int32_t row, uint8_t attr, const char* text);
    // Reads a ZEB file; false (font reset, no glyph block) for a missing, short or foreign file.
    virtual bool Load(const char* path);
    // Writes the font through a temporary file renamed over path; false (errno set, the old
    // file untouched) when anything fails.
    virtual bool Save(const char* path);
    // Releases the own glyph block, then CopyFrom(other).
    virtual EZEB& Assign(const EZEB& other);

    // The pixels and attribute of this class's DrawTextScreen, painted a pixel row of a run of
    // cells at a time where every glyph fills its cell. Calls no virtual operation, so a derived
    // font's own SetColorAttribute and DrawChar are not used: for filling a screen quickly.
    void DrawTextScreenByRows(int32_t column, int32_t row, uint8_t attr, const char* text);
    // The three bytes palette entry index (0..15) puts on a surface, in the palette's order.
    std::array<uint8_t, 3> PaletteColour(uint8_t index) const;

protected:
    uint8_t palette[16][3];
    uint8_t attribute;
    uint8_t backIndex;
    uint8_t foreIndex;
    bool fillBackground;

private:
    // Paints rows rows of count glyph pixels, surfaceStride bytes apart on the surface and
    // glyphStride bytes apart in the glyph block: ink where set, paper (fill on) elsewhere.
    void PaintRows(uint8_t* out, int64_t surfaceStride, const uint8_t* glyphRow,
                   int64_t glyphStride, int64_t rows, int64_t count) const;
    // Paints count pixels of paper.
    void PaintPaper(uint8_t* out, int64_t count) const;
    // Whether the text screen from (column, row) may be painted a pixel row of a run of cells
    // at once.
    bool CellsFillTheScreen(int32_t column, int32_t row) const;
    // DrawTextScreenByRows where CellsFillTheScreen.
    void PaintScreenRows(int32_t column, int32_t row, uint8_t attr, const char* text);
};

}  // namespace runeset

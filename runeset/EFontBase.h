#pragma once

#include <cstdint>

namespace runeset {

class EFontBaseService;

// An abstract raster font: 256 codes sharing one height, each with its own width, all glyph
// pixels (one byte each, 0 = paper) in one contiguous block in code order.
class EFontBase {
    friend class EFontBaseService;

public:
    EFontBase();
    EFontBase(const EFontBase&) = delete;
    EFontBase& operator=(const EFontBase&) = delete;

    // Fills offsets and sizes from widths and height; returns the total pixel count.
    virtual int32_t ComputeLayout() = 0;
    // Releases the glyph block.
    virtual ~EFontBase();
    // Draws one glyph with its top-left corner at surface pixel (x, y).
    virtual void DrawChar(int32_t x, int32_t y, uint8_t code) = 0;
    // Size of the surface in pixels; drawing is clipped to it.
    virtual void SetSurfaceSize(int32_t width, int32_t height);
    // The caller's surface: 3 bytes a pixel, rows top first, no padding; not owned.
    virtual void SetSurface(uint8_t* buffer);
    // Width of code and the font height.
    virtual void GetCharMetrics(uint8_t& width, uint8_t& height, uint8_t code);
    // Draws text left to right from (x, y) without gaps.
    virtual void DrawText(int32_t x, int32_t y, const char* text);
    // Draws text at row y, centred on the surface by the width of its widest glyph.
    virtual void DrawTextCentered(int32_t y, const char* text);
    // The width of the widest glyph of text (not the sum) and the font height; 0 x 0 if empty.
    virtual void MeasureText(uint8_t& width, uint8_t& height, const char* text);

protected:
    char signature[7];
    uint8_t height;
    uint8_t widths[256];
    int32_t offsets[256];
    int32_t sizes[256];
    uint8_t* data;     // owned, allocated with new[]; null while the font has no pixels
    uint8_t* surface;  // not owned
    int32_t surfaceWidth;
    int32_t surfaceHeight;
    int32_t pixelBytes;
    int32_t dataSize;
};

}  // namespace runeset

#pragma once

#include <cstdint>
#include <span>

namespace runeset {

class EFontBase;
class GlyphBlock;

// Reads and edits the glyphs of a font it does not own, keeping the glyph block contiguous.
// Every address outside the glyph block reads 0 and writes nothing.
class EFontBaseService {
public:
    explicit EFontBaseService(EFontBase* font);
    EFontBaseService(const EFontBaseService&) = delete;
    EFontBaseService& operator=(const EFontBaseService&) = delete;

    virtual ~EFontBaseService();
    virtual uint8_t GetHeight();
    // Takes h up to 100; larger values are ignored. Does not resize the block.
    virtual void SetHeight(uint8_t h);
    virtual uint8_t GetCharWidth(uint8_t code);
    // Stores any width; does not resize the block.
    virtual void SetCharWidth(uint8_t code, uint8_t w);
    virtual uint8_t* GetData();
    // Replaces the block reference; the old block is not released, dataSize is not changed.
    virtual void SetData(uint8_t* block);
    // The font's ComputeLayout() and its result.
    virtual int32_t Relayout();
    // Start of the glyph of code inside the block.
    virtual uint8_t* GetCharData(uint8_t code);
    // Copies the glyph's bytes from source; a null source clears the glyph.
    virtual void SetCharData(uint8_t code, const uint8_t* source);
    virtual void ClearChar(uint8_t code);
    virtual void SetPixel(uint8_t code, int32_t x, int32_t y, uint8_t plane, uint8_t value);
    // Gives code a new width and the contents of source (paper when null), keeping every other
    // glyph. Throws std::bad_alloc, leaving the font unchanged, when memory runs out.
    virtual void ResizeChar(uint8_t code, uint8_t newWidth, const uint8_t* source);

    // The pixel's byte, or 0 outside the glyph.
    uint8_t GetPixel(uint8_t code, int32_t x, int32_t y, uint8_t plane);
    // Code's height x width pixels as they lie in the block, row-major from the top row, for
    // reading a whole glyph at once; empty unless all of them lie inside the block at one byte
    // a pixel, when GetPixel reads them one by one.
    std::span<const uint8_t> GlyphRun(uint8_t code) const;
    // Inverts code's glyph where it lies, as GlyphTransform::Invert does, when GlyphRun reads it
    // whole; otherwise changes nothing.
    void InvertGlyph(uint8_t code);
    // Sets count pixels of row y of code, from column x on, to value: the run of pixels a fill
    // changes at once. Pixels outside the glyph or the block are left, as SetPixel leaves them.
    void SetPixelRun(uint8_t code, int32_t x, int32_t y, int32_t count, uint8_t value);
    // Gives the font the height, widths and glyph block of glyphs in one step, releasing its
    // own block, and lays it out: how a reader hands over a whole font without moving glyphs.
    void Adopt(GlyphBlock glyphs);

private:
    struct Span {
        int64_t start;
        int64_t length;
    };
    // The bytes of code's glyph that lie inside the glyph block.
    Span GlyphSpan(uint8_t code) const;
    // Where pixel (x, y) plane of code lies in the block, or -1 outside the glyph or block.
    int64_t PixelAddress(uint8_t code, int32_t x, int32_t y, uint8_t plane) const;

    EFontBase& font;
};

}  // namespace runeset

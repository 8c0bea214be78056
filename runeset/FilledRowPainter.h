#pragma once

#include <cstdint>
#include <cstring>

#include "runeset/RowPatterns.h"

namespace runeset {

// Paints glyph rows with the background fill on: every glyph byte becomes one 3-byte pixel, in
// the ink colour where the byte is set and in the paper colour elsewhere. Two methods give the
// same pixels: Ssse3 works out sixteen at once by byte shuffles and leaves the rest of a row to
// the patterns, which keeps the text screen within its goal; Patterns copies every eight pixels
// from a table of eight-pixel colour patterns, on any processor.
class FilledRowPainter {
public:
    enum class Method { Patterns, Ssse3 };
    // Whether this processor (and build) has the instructions the method needs.
    static bool Supported(Method method);
    // The quickest supported method.
    static Method Fastest();

    explicit FilledRowPainter(Method method = Fastest()) : method(method) {}

    // Sets the colours (3 bytes each, in surface order). Inline, as nearly every glyph drawn
    // finds them set already.
    void Prepare(const uint8_t* newPaper, const uint8_t* newInk) {
        if (!prepared || std::memcmp(paper, newPaper, 3) != 0 || std::memcmp(ink, newInk, 3) != 0)
            SetColours(newPaper, newInk);
    }
    // Paints rows x count pixels: row r of the glyph at glyphRow + r * glyphStride goes to
    // out + r * surfaceStride. Reads exactly those glyph bytes and writes exactly those pixels.
    void Paint(uint8_t* out, int64_t surfaceStride, const uint8_t* glyphRow, int64_t glyphStride,
               int64_t rows, int64_t count) const;

private:
    static constexpr int kRunPixels = 16;  // as many as Ssse3 works out at once

    void SetColours(const uint8_t* newPaper, const uint8_t* newInk);
    void PaintWithPatterns(uint8_t* out, int64_t surfaceStride, const uint8_t* glyphRow,
                           int64_t glyphStride, int64_t rows, int64_t count) const;

    Method method;
    bool prepared = false;
    uint8_t paper[3] = {};
    uint8_t ink[3] = {};
    RowPatterns patterns;
    // Each colour repeated over the bytes of kRunPixels pixels, for the vector methods.
    alignas(16) uint8_t paperRun[kRunPixels * 3] = {};
    alignas(16) uint8_t inkRun[kRunPixels * 3] = {};
};

}  // namespace runeset

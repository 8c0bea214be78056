#pragma once

#include <cstdint>
#include <cstring>

#include "runeset/RowPatterns.h"

namespace runeset {

// Paints glyph rows with the background fill on: every glyph byte becomes one 3-byte pixel, in
// the ink colour where the byte is set and in the paper colour elsewhere. With vectors, sixteen
// pixels are worked out at once by byte shuffles; whatever is left over, and every pixel with
// patterns, is copied from a table of eight-pixel colour patterns. Both give the same pixels.
class FilledRowPainter {
public:
    enum class Method { Patterns, Vectors };
    // Vectors where the processor has the byte shuffles they need, otherwise Patterns.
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

    static constexpr int kVectorPixels = 16;
    static constexpr int kVectorBytes = kVectorPixels * 3;

private:
    void SetColours(const uint8_t* newPaper, const uint8_t* newInk);
    void PaintWithPatterns(uint8_t* out, int64_t surfaceStride, const uint8_t* glyphRow,
                           int64_t glyphStride, int64_t rows, int64_t count) const;

    Method method;
    bool prepared = false;
    uint8_t paper[3] = {};
    uint8_t ink[3] = {};
    RowPatterns patterns;
    // The colour repeated over the 48 bytes of sixteen pixels, for the vector method.
    uint8_t paperRun[kVectorBytes] = {};
    uint8_t inkRun[kVectorBytes] = {};
};

}  // namespace runeset

#include "runeset/FilledRowPainter.h"

#include <cstring>

#include "runeset/Ssse3Rows.h"

namespace runeset {

bool FilledRowPainter::Supported(Method method) {
    if (method == Method::Patterns) return true;
#if RUNESET_X86_VECTORS
    __builtin_cpu_init();  // may run before the constructors that would otherwise do it
    return __builtin_cpu_supports("ssse3");
#else
    return false;
#endif
}

FilledRowPainter::Method FilledRowPainter::Fastest() {
    static const Method fastest = Supported(Method::Ssse3) ? Method::Ssse3 : Method::Patterns;
    return fastest;
}

void FilledRowPainter::SetColours(const uint8_t* newPaper, const uint8_t* newInk) {
    std::memcpy(paper, newPaper, 3);
    std::memcpy(ink, newInk, 3);
    patterns.Prepare(paper, ink);
    for (int pixel = 0; pixel < kRunPixels; ++pixel) {
        std::memcpy(paperRun + pixel * 3, paper, 3);
        std::memcpy(inkRun + pixel * 3, ink, 3);
    }
    prepared = true;
}

void FilledRowPainter::Paint(uint8_t* out, int64_t surfaceStride, const uint8_t* glyphRow,
                             int64_t glyphStride, int64_t rows, int64_t count) const {
#if RUNESET_X86_VECTORS
    if (method == Method::Ssse3 && count == 8 && glyphStride == 8) {
        const int64_t pairs = rows / 2;
        ssse3::PaintRowPairsOf8(out, surfaceStride, glyphRow, pairs, paperRun, inkRun);
        out += 2 * pairs * surfaceStride;
        glyphRow += 2 * pairs * glyphStride;
        rows -= 2 * pairs;
    }
    if (method == Method::Ssse3 && count >= ssse3::kPixels) {
        // Sixteen pixels at a time where a row has them; the patterns paint what is left.
        const int64_t chunks = count / ssse3::kPixels;
        ssse3::PaintRowsBy16(out, surfaceStride, glyphRow, glyphStride, rows, chunks, paperRun,
                             inkRun);
        out += chunks * ssse3::kBytes;
        glyphRow += chunks * ssse3::kPixels;
        count -= chunks * ssse3::kPixels;
    }
#endif
    if (rows > 0 && count > 0)
        PaintWithPatterns(out, surfaceStride, glyphRow, glyphStride, rows, count);
}

// Each row from left to right in runs of eight pixels copied from the patterns; a last run of
// fewer pixels takes the start of its pattern.
void FilledRowPainter::PaintWithPatterns(uint8_t* out, int64_t surfaceStride,
                                         const uint8_t* glyphRow, int64_t glyphStride, int64_t rows,
                                         int64_t count) const {
    constexpr int kRun = RowPatterns::kPixels;
    const int64_t whole = count / kRun * kRun;
    const int rest = int(count - whole);
    if (count == kRun) {
        // A text screen's glyphs are one run wide: a row is a single copy, with no loop of its own.
        for (int64_t row = 0; row < rows; ++row, out += surfaceStride, glyphRow += glyphStride)
            std::memcpy(out, patterns.For(RowPatterns::InkMask(glyphRow)), RowPatterns::kBytes);
        return;
    }
    for (int64_t row = 0; row < rows; ++row, out += surfaceStride, glyphRow += glyphStride) {
        uint8_t* pixel = out;
        for (int64_t col = 0; col < whole; col += kRun, pixel += RowPatterns::kBytes)
            std::memcpy(pixel, patterns.For(RowPatterns::InkMask(glyphRow + col)),
                        RowPatterns::kBytes);
        if (rest == 0) continue;
        const uint8_t* pattern = patterns.For(RowPatterns::InkMask(glyphRow + whole, rest));
        for (int at = 0; at < rest * 3; at += 3) std::memcpy(pixel + at, pattern + at, 3);
    }
}

}  // namespace runeset

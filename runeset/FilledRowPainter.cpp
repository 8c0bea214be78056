#include "runeset/FilledRowPainter.h"

#include <cstring>

namespace runeset {

namespace {

// Byte shuffles need SSSE3, which plain x86-64 does not promise, so the vector code is built for
// SSSE3 and used only where the processor reports it.
#if defined(__x86_64__) || defined(__i386__)
#define RUNESET_VECTOR_CODE [[gnu::target("ssse3")]]
#else
#define RUNESET_VECTOR_CODE
#endif

using Bytes16 = uint8_t __attribute__((vector_size(16)));

RUNESET_VECTOR_CODE inline Bytes16 Load(const uint8_t* from) {
    Bytes16 bytes;
    std::memcpy(&bytes, from, sizeof bytes);
    return bytes;
}

// The 48 bytes of sixteen pixels, in three parts of sixteen.
struct Pixels16 {
    Bytes16 part[3];
};

// Each byte of part takes the paper colour where its pixel's byte of isPaper is all ones, the
// ink colour where it is zero.
RUNESET_VECTOR_CODE inline Bytes16 Select(Bytes16 isPaper, Bytes16 paper, Bytes16 ink) {
    return (paper & isPaper) | (ink & ~isPaper);
}

// The colours of the sixteen pixels whose glyph bytes are at glyph: byte b of the 48 belongs to
// pixel b / 3, so each part spreads the paper masks of the pixels it covers over their bytes.
RUNESET_VECTOR_CODE inline Pixels16 Colour16(const uint8_t* glyph, const Pixels16& paper,
                                             const Pixels16& ink) {
    const Bytes16 isPaper = reinterpret_cast<Bytes16>(Load(glyph) == 0);
    return {{Select(__builtin_shufflevector(isPaper, isPaper, 0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 4,
                                            4, 4, 5),
                    paper.part[0], ink.part[0]),
             Select(__builtin_shufflevector(isPaper, isPaper, 5, 5, 6, 6, 6, 7, 7, 7, 8, 8, 8, 9, 9,
                                            9, 10, 10),
                    paper.part[1], ink.part[1]),
             Select(__builtin_shufflevector(isPaper, isPaper, 10, 11, 11, 11, 12, 12, 12, 13, 13,
                                            13, 14, 14, 14, 15, 15, 15),
                    paper.part[2], ink.part[2])}};
}

RUNESET_VECTOR_CODE inline Pixels16 LoadRun(const uint8_t* run) {
    return {{Load(run), Load(run + 16), Load(run + 32)}};
}

// Part by part: a copy of the whole would go through memory first.
RUNESET_VECTOR_CODE inline void Store(uint8_t* to, const Pixels16& pixels) {
    for (int part = 0; part < 3; ++part) std::memcpy(to + part * 16, &pixels.part[part], 16);
}

// Rows of chunks x 16 pixels.
RUNESET_VECTOR_CODE void PaintRowsBy16(uint8_t* out, int64_t surfaceStride, const uint8_t* glyphRow,
                                       int64_t glyphStride, int64_t rows, int64_t chunks,
                                       const uint8_t* inkRun, const uint8_t* paperRun) {
    const Pixels16 ink = LoadRun(inkRun), paper = LoadRun(paperRun);
    for (int64_t row = 0; row < rows; ++row, out += surfaceStride, glyphRow += glyphStride)
        for (int64_t chunk = 0; chunk < chunks; ++chunk) {
            Store(out + chunk * FilledRowPainter::kVectorBytes,
                  Colour16(glyphRow + chunk * FilledRowPainter::kVectorPixels, paper, ink));
        }
}

// Pairs of eight-pixel rows that follow one another in the glyph block, as a text screen's
// glyphs do: one pair is sixteen glyph bytes, split 24 + 24 over two surface rows. The middle
// part is split in registers, as a copy through memory would stall on its two halves.
RUNESET_VECTOR_CODE void PaintRowPairsOf8(uint8_t* out, int64_t surfaceStride,
                                          const uint8_t* glyphRow, int64_t pairs,
                                          const uint8_t* inkRun, const uint8_t* paperRun) {
    using Halves = uint64_t __attribute__((vector_size(16)));
    const Pixels16 ink = LoadRun(inkRun), paper = LoadRun(paperRun);
    for (int64_t pair = 0; pair < pairs; ++pair, out += 2 * surfaceStride, glyphRow += 16) {
        const Pixels16 pixels = Colour16(glyphRow, paper, ink);
        const Halves middle = reinterpret_cast<Halves>(pixels.part[1]);
        const uint64_t endOfFirst = middle[0], startOfSecond = middle[1];
        std::memcpy(out, &pixels.part[0], 16);
        std::memcpy(out + 16, &endOfFirst, 8);
        std::memcpy(out + surfaceStride, &startOfSecond, 8);
        std::memcpy(out + surfaceStride + 8, &pixels.part[2], 16);
    }
}

}  // namespace

FilledRowPainter::Method FilledRowPainter::Fastest() {
#if defined(__x86_64__) || defined(__i386__)
    static const Method fastest = [] {
        __builtin_cpu_init();  // may run before the constructors that would otherwise do it
        return __builtin_cpu_supports("ssse3") ? Method::Vectors : Method::Patterns;
    }();
    return fastest;
#else
    return Method::Patterns;
#endif
}

void FilledRowPainter::SetColours(const uint8_t* newPaper, const uint8_t* newInk) {
    std::memcpy(paper, newPaper, 3);
    std::memcpy(ink, newInk, 3);
    patterns.Prepare(paper, ink);
    for (int pixel = 0; pixel < kVectorPixels; ++pixel) {
        std::memcpy(paperRun + pixel * 3, paper, 3);
        std::memcpy(inkRun + pixel * 3, ink, 3);
    }
    prepared = true;
}

void FilledRowPainter::Paint(uint8_t* out, int64_t surfaceStride, const uint8_t* glyphRow,
                             int64_t glyphStride, int64_t rows, int64_t count) const {
    if (method == Method::Vectors) {
        if (count == 8 && glyphStride == 8) {
            const int64_t pairs = rows / 2;
            PaintRowPairsOf8(out, surfaceStride, glyphRow, pairs, inkRun, paperRun);
            out += 2 * pairs * surfaceStride;
            glyphRow += 2 * pairs * glyphStride;
            rows -= 2 * pairs;
        } else if (count >= kVectorPixels) {
            const int64_t chunks = count / kVectorPixels;
            PaintRowsBy16(out, surfaceStride, glyphRow, glyphStride, rows, chunks, inkRun,
                          paperRun);
            out += chunks * kVectorBytes;
            glyphRow += chunks * kVectorPixels;
            count -= chunks * kVectorPixels;
        }
    }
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

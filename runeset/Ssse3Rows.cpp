#include "runeset/Ssse3Rows.h"

#if RUNESET_X86_VECTORS
#include <cstring>

namespace runeset::ssse3 {

namespace {

#define RUNESET_SSSE3 [[gnu::target("ssse3")]]

using Bytes16 = uint8_t __attribute__((vector_size(16)));

RUNESET_SSSE3 inline Bytes16 Load(const uint8_t* from) {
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
RUNESET_SSSE3 inline Bytes16 Select(Bytes16 isPaper, Bytes16 paper, Bytes16 ink) {
    return (paper & isPaper) | (ink & ~isPaper);
}

// The colours of the sixteen pixels whose glyph bytes are at glyph: byte b of the 48 belongs to
// pixel b / 3, so each part spreads the paper masks of the pixels it covers over their bytes.
RUNESET_SSSE3 inline Pixels16 Colour16(const uint8_t* glyph, const Pixels16& paper,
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

RUNESET_SSSE3 inline Pixels16 LoadRun(const uint8_t* run) {
    return {{Load(run), Load(run + 16), Load(run + 32)}};
}

// Part by part: a copy of the whole would go through memory first.
RUNESET_SSSE3 inline void Store(uint8_t* to, const Pixels16& pixels) {
    for (int part = 0; part < 3; ++part) std::memcpy(to + part * 16, &pixels.part[part], 16);
}

}  // namespace

RUNESET_SSSE3 void PaintRowsBy16(uint8_t* out, int64_t surfaceStride, const uint8_t* glyphRow,
                                 int64_t glyphStride, int64_t rows, int64_t chunks,
                                 const uint8_t* paperRun, const uint8_t* inkRun) {
    const Pixels16 ink = LoadRun(inkRun), paper = LoadRun(paperRun);
    for (int64_t row = 0; row < rows; ++row, out += surfaceStride, glyphRow += glyphStride)
        for (int64_t chunk = 0; chunk < chunks; ++chunk)
            Store(out + chunk * kBytes, Colour16(glyphRow + chunk * kPixels, paper, ink));
}

// One pair is sixteen glyph bytes, split 24 + 24 over two surface rows. The middle part is split
// in registers, as a copy through memory would stall on its two halves.
RUNESET_SSSE3 void PaintRowPairsOf8(uint8_t* out, int64_t surfaceStride, const uint8_t* glyphRow,
                                    int64_t pairs, const uint8_t* paperRun, const uint8_t* inkRun) {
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

}  // namespace runeset::ssse3
#endif

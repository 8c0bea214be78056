#include "runeset/Avx512Rows.h"

#if RUNESET_X86_VECTORS
// GCC 12's AVX-512 intrinsics start from an undefined register, which it then reports as maybe
// used uninitialized; nothing here is.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include <immintrin.h>

#include <algorithm>

namespace runeset::avx512 {

namespace {

#define RUNESET_AVX512 [[gnu::target("avx512f,avx512bw,avx512vl,avx512vbmi")]]

// Byte i of part p of 64 pixels' colours belongs to pixel (64 p + i) / 3.
struct PixelOfByte {
    alignas(64) uint8_t part[3][64] = {};
    constexpr PixelOfByte() {
        for (int p = 0; p < 3; ++p)
            for (int i = 0; i < 64; ++i) part[p][i] = uint8_t((64 * p + i) / 3);
    }
};
constexpr PixelOfByte kPixelOfByte;

// The lowest n bits set (n from 0 to 64).
RUNESET_AVX512 inline __mmask64 FirstOf(int64_t n) {
    return n >= 64 ? ~__mmask64{0} : (__mmask64{1} << n) - 1;
}

// All ones in the byte of every inked pixel among the count (at most 64) glyph bytes at glyph;
// the bytes past count are not read.
RUNESET_AVX512 inline __m512i InkBytes(const uint8_t* glyph, int64_t count) {
    const __m512i bytes = _mm512_maskz_loadu_epi8(FirstOf(count), glyph);
    return _mm512_movm_epi8(_mm512_test_epi8_mask(bytes, bytes));
}

// 64 colour bytes: byte i takes the ink colour's byte where the pixel pixelOfByte[i] is inked,
// the paper colour's byte elsewhere.
RUNESET_AVX512 inline __m512i Colours(__m512i inkBytes, __m512i pixelOfByte, __m512i paper,
                                      __m512i ink) {
    const __m512i inked = _mm512_permutexvar_epi8(pixelOfByte, inkBytes);
    constexpr int kInkedOrPaper = 0xCA;  // the ternary logic table of inked ? ink : paper
    return _mm512_ternarylogic_epi32(inked, ink, paper, kInkedOrPaper);
}

// Stores the first n (1 to 64) bytes of colours at to. Masked stores of 32 bytes are much quicker
// than those of 64.
RUNESET_AVX512 inline void StoreFirst(uint8_t* to, __m512i colours, int64_t n) {
    if (n == 64) {
        _mm512_storeu_si512(to, colours);
        return;
    }
    __m256i half = _mm512_castsi512_si256(colours);
    if (n > 32) {
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(to), half);
        half = _mm512_extracti64x4_epi64(colours, 1);
        to += 32;
        n -= 32;
    }
    _mm256_mask_storeu_epi8(to, __mmask32(FirstOf(n)), half);
}

// Two eight-pixel rows that follow one another in the glyph block are sixteen pixels, worked out
// at once and split 24 + 24 bytes over two surface rows.
RUNESET_AVX512 inline void StorePair(uint8_t* out, int64_t surfaceStride, __m512i colours) {
    StoreFirst(out, colours, 24);
    // The second row's 24 bytes are three 8-byte lanes up.
    StoreFirst(out + surfaceStride, _mm512_alignr_epi64(colours, colours, 3), 24);
}

}  // namespace

// Rows of any width, 64 pixels (three parts of 64 bytes) at a time. Only the last part of a row
// needs a mask; plain stores are quicker where none is needed.
RUNESET_AVX512 void PaintRows(uint8_t* out, int64_t surfaceStride, const uint8_t* glyphRow,
                              int64_t glyphStride, int64_t rows, int64_t count,
                              const uint8_t* paperRun, const uint8_t* inkRun) {
    __m512i pixelOfByte[3], paper[3], ink[3];
    for (int p = 0; p < 3; ++p) {
        pixelOfByte[p] = _mm512_load_si512(kPixelOfByte.part[p]);
        paper[p] = _mm512_loadu_si512(paperRun + 64 * p);
        ink[p] = _mm512_loadu_si512(inkRun + 64 * p);
    }
    for (int64_t row = 0; row < rows; ++row, out += surfaceStride, glyphRow += glyphStride)
        for (int64_t pixel = 0; pixel < count; pixel += kPixels) {
            const int64_t pixels = std::min<int64_t>(kPixels, count - pixel);
            const __m512i inkBytes = InkBytes(glyphRow + pixel, pixels);
            uint8_t* to = out + pixel * 3;
            for (int p = 0; 64 * p < pixels * 3; ++p, to += 64)
                StoreFirst(to, Colours(inkBytes, pixelOfByte[p], paper[p], ink[p]),
                           std::min<int64_t>(64, pixels * 3 - 64 * p));
        }
}

RUNESET_AVX512 void PaintRowPairsOf8(uint8_t* out, int64_t surfaceStride, const uint8_t* glyphRow,
                                     int64_t pairs, const uint8_t* paperRun,
                                     const uint8_t* inkRun) {
    const __m512i paper = _mm512_loadu_si512(paperRun), ink = _mm512_loadu_si512(inkRun);
    const __m512i pixelOfByte = _mm512_load_si512(kPixelOfByte.part[0]);
    for (int64_t pair = 0; pair < pairs; ++pair, glyphRow += 16, out += 2 * surfaceStride)
        StorePair(out, surfaceStride, Colours(InkBytes(glyphRow, 16), pixelOfByte, paper, ink));
}

}  // namespace runeset::avx512
#endif

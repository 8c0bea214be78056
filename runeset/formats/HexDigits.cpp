#include "runeset/formats/HexDigits.h"

#include <algorithm>
#include <bit>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace runeset::formats {

namespace {

#ifdef __SSE2__
// Decodes 16 characters into 8 bytes, a non-digit counting as 0, and returns how many of them
// are digits before the first other character. A large BDF font is millions of digits, and
// every x86-64 processor has these instructions.
size_t DecodeSixteen(const char* text, uint8_t* out) {
    const __m128i chars = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text));
    const __m128i digit = _mm_sub_epi8(chars, _mm_set1_epi8('0'));
    const __m128i isDigit = _mm_cmpeq_epi8(_mm_min_epu8(digit, _mm_set1_epi8(9)), digit);
    const __m128i letter =
        _mm_sub_epi8(_mm_or_si128(chars, _mm_set1_epi8(0x20)), _mm_set1_epi8('a'));
    const __m128i isLetter = _mm_cmpeq_epi8(_mm_min_epu8(letter, _mm_set1_epi8(5)), letter);
    const __m128i values =
        _mm_or_si128(_mm_and_si128(isDigit, digit),
                     _mm_and_si128(isLetter, _mm_add_epi8(letter, _mm_set1_epi8(10))));
    // Each 16-bit lane holds a pair, its first digit in the low byte.
    const __m128i pairs =
        _mm_or_si128(_mm_slli_epi16(_mm_and_si128(values, _mm_set1_epi16(0x00FF)), 4),
                     _mm_srli_epi16(values, 8));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(pairs, pairs));
    const unsigned others = ~unsigned(_mm_movemask_epi8(_mm_or_si128(isDigit, isLetter)));
    return size_t(std::countr_zero(others | 0x10000u));
}
#endif

}  // namespace

size_t DecodeHex(std::string_view text, std::span<uint8_t> out) {
    const size_t room = std::min(text.size(), 2 * out.size());
    size_t at = 0;
#ifdef __SSE2__
    // 16 characters at a time while they and their 8 bytes fit: a row's digits and its end.
    for (; at + 16 <= room; at += 16) {
        const size_t digits = DecodeSixteen(text.data() + at, out.data() + at / 2);
        if (digits < 16) return at + digits;
    }
#endif
    uint8_t* bits = out.data() + at / 2;
    for (; at + 1 < room; at += 2) {
        const int high = HexDigitValue(text[at]), low = HexDigitValue(text[at + 1]);
        if ((high | low) < 0) break;
        *bits++ = uint8_t(high << 4 | low);
    }
    if (at < room && HexDigitValue(text[at]) >= 0) {
        *bits = uint8_t(HexDigitValue(text[at]) << 4);
        ++at;
    }
    return at;
}

}  // namespace runeset::formats

#include "runeset/formats/BitRows.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

namespace runeset::formats {

void PackRow(EFontBaseService& service, uint8_t code, int32_t y, std::span<uint8_t> out) {
    std::fill(out.begin(), out.end(), uint8_t{0});
    const size_t width = std::min<size_t>(service.GetCharWidth(code), out.size() * 8);
    for (size_t x = 0; x < width; ++x)
        if (service.GetPixel(code, int32_t(x), y, 0) != 0) out[x / 8] |= uint8_t(0x80u >> (x % 8));
}

void PackPixels(std::span<const uint8_t> pixels, std::span<uint8_t> bits) {
    size_t at = 0;
    uint8_t* out = bits.data();
    if constexpr (std::endian::native == std::endian::little) {
        // Eight pixels at a time: the high bit of each byte of word says whether it is other
        // than 0, and the multiplication gathers those eight bits into the top byte, the first
        // pixel's highest.
        constexpr uint64_t kLow7 = 0x7F7F7F7F7F7F7F7F, kHigh = 0x8080808080808080;
        constexpr uint64_t kGather = 0x8040201008040201;
        for (; at + 8 <= pixels.size(); at += 8) {
            uint64_t word;
            std::memcpy(&word, pixels.data() + at, 8);
            const uint64_t inked = (((word & kLow7) + kLow7) | word) & kHigh;
            *out++ = uint8_t(((inked >> 7) * kGather) >> 56);
        }
    }
    if (at == pixels.size()) return;
    std::fill(out, bits.data() + bits.size(), uint8_t{0});
    for (size_t bit = 0; at < pixels.size(); ++at, ++bit)
        if (pixels[at] != 0) out[bit / 8] |= uint8_t(0x80u >> (bit % 8));
}

namespace {

// The eight pixels each byte stands for, leftmost first: a large font has millions of bytes.
constexpr auto kBytePixels = [] {
    std::array<std::array<uint8_t, 8>, 256> pixels{};
    for (size_t byte = 0; byte < 256; ++byte)
        for (size_t bit = 0; bit < 8; ++bit) pixels[byte][bit] = (byte & (0x80u >> bit)) ? 255 : 0;
    return pixels;
}();

}  // namespace

void UnpackRow(std::span<const uint8_t> bits, std::span<uint8_t> pixels) {
    const size_t count = std::min(pixels.size(), bits.size() * 8);
    uint8_t* out = pixels.data();
    for (size_t byte = 0; byte < count / 8; ++byte, out += 8)
        std::memcpy(out, kBytePixels[bits[byte]].data(), 8);
    if (count % 8 != 0) std::memcpy(out, kBytePixels[bits[count / 8]].data(), count % 8);
}

}  // namespace runeset::formats

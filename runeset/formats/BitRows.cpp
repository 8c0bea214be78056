#include "runeset/formats/BitRows.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace runeset::formats {

void PackRow(EFontBaseService& service, uint8_t code, int32_t y, std::span<uint8_t> out) {
    std::fill(out.begin(), out.end(), uint8_t{0});
    const size_t width = std::min<size_t>(service.GetCharWidth(code), out.size() * 8);
    for (size_t x = 0; x < width; ++x)
        if (service.GetPixel(code, int32_t(x), y, 0) != 0) out[x / 8] |= uint8_t(0x80u >> (x % 8));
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

#include "runeset/formats/BitRows.h"

#include <algorithm>

namespace runeset::formats {

void PackRow(EFontBaseService& service, uint8_t code, int32_t y, std::span<uint8_t> out) {
    std::fill(out.begin(), out.end(), uint8_t{0});
    const size_t width = std::min<size_t>(service.GetCharWidth(code), out.size() * 8);
    for (size_t x = 0; x < width; ++x)
        if (service.GetPixel(code, int32_t(x), y, 0) != 0) out[x / 8] |= uint8_t(0x80u >> (x % 8));
}

void UnpackRow(std::span<const uint8_t> bits, std::span<uint8_t> pixels) {
    const size_t count = std::min(pixels.size(), bits.size() * 8);
    for (size_t x = 0; x < count; ++x) pixels[x] = (bits[x / 8] & (0x80u >> (x % 8))) ? 255 : 0;
}

}  // namespace runeset::formats

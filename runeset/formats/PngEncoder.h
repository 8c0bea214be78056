#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace runeset::formats {

// Colours of the pixels handed to EncodePng: one grey byte, a grey and an alpha byte (straight
// alpha), or red, green and blue bytes.
enum class PngColour { Grey, GreyAlpha, Rgb };

// The bytes of a PNG file showing width × height pixels given row by row, top row first,
// without padding. Throws FormatError when libpng refuses the picture.
std::vector<uint8_t> EncodePng(uint32_t width, uint32_t height, PngColour colour,
                               std::span<const uint8_t> pixels);

}  // namespace runeset::formats

#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace runeset::formats {

// A picture read from a PNG file: 4 bytes a pixel (red, green, blue, alpha), rows top first.
struct RgbaPicture {
    uint32_t width = 0, height = 0;
    std::vector<uint8_t> rgba;
};

// The width and height a PNG file's header gives. Throws FormatError when bytes are no PNG.
struct PictureSize {
    uint32_t width = 0, height = 0;
};
PictureSize PngPictureSize(std::span<const uint8_t> bytes);

// The pixels of a PNG file of any colour type and depth, 8 bits a channel. Throws FormatError
// when bytes are no PNG picture, are damaged, or show more than maxSide pixels on a side (checked
// before any pixel memory is taken).
RgbaPicture DecodePngRgba(std::span<const uint8_t> bytes, uint32_t maxSide);

}  // namespace runeset::formats

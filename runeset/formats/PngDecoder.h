#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <span>

namespace runeset::formats {

// The width and height a PNG file's header gives.
struct PictureSize {
    uint32_t width = 0, height = 0;
};

// Pixels of one row of a picture, 4 bytes each (red, green, blue, alpha, straight alpha):
// pixel i lies at (left + i * step, y). An interlaced picture hands over each row in several
// runs, one a pass.
struct PixelRun {
    uint32_t y = 0, left = 0, step = 1;
    std::span<const uint8_t> rgba;
};

// The size in a PNG file's header. Throws FormatError when bytes are no PNG.
PictureSize PngPictureSize(std::span<const uint8_t> bytes);

// Hands every pixel of a PNG file of any colour type and depth to take, 8 bits a channel in
// sRGB, holding one row at a time so that a large picture takes no memory of its size. Throws
// FormatError when bytes are no PNG picture, are damaged, or show more than maxSide pixels on a
// side (checked before any pixel is read); what take throws passes through.
void DecodePngRuns(std::span<const uint8_t> bytes, uint32_t maxSide,
                   const std::function<void(const PixelRun&)>& take);
// The same for a PNG file read from an open file, from where it stands, as the rows need it, so
// that a large file takes no memory of its size either; returns the picture's size.
PictureSize DecodePngRuns(std::FILE* file, uint32_t maxSide,
                          const std::function<void(const PixelRun&)>& take);

}  // namespace runeset::formats

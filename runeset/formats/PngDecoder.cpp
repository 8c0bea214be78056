#include "runeset/formats/PngDecoder.h"

#include <png.h>

#include <string>

#include "runeset/formats/FormatError.h"

namespace runeset::formats {

namespace {

// libpng's simplified reader keeps its state in a png_image that must be freed on every path.
class PngReading {
public:
    explicit PngReading(std::span<const uint8_t> bytes) {
        image.version = PNG_IMAGE_VERSION;
        if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()))
            Fail("not a PNG picture");
    }
    ~PngReading() { png_image_free(&image); }
    PngReading(const PngReading&) = delete;
    PngReading& operator=(const PngReading&) = delete;

    PictureSize Size() const { return {image.width, image.height}; }

    RgbaPicture Finish() {
        RgbaPicture picture;
        picture.width = image.width;
        picture.height = image.height;
        image.format = PNG_FORMAT_RGBA;
        picture.rgba.resize(PNG_IMAGE_SIZE(image));
        if (!png_image_finish_read(&image, nullptr, picture.rgba.data(), 0, nullptr))
            Fail("the PNG picture is damaged");
        return picture;
    }

private:
    [[noreturn]] void Fail(const std::string& what) const {
        throw FormatError(what + " (" + image.message + ")");
    }

    png_image image{};
};

}  // namespace

PictureSize PngPictureSize(std::span<const uint8_t> bytes) { return PngReading(bytes).Size(); }

RgbaPicture DecodePngRgba(std::span<const uint8_t> bytes, uint32_t maxSide) {
    PngReading reading(bytes);
    const PictureSize size = reading.Size();
    if (size.width > maxSide || size.height > maxSide)
        throw FormatError("the picture is " + std::to_string(size.width) + "x" +
                          std::to_string(size.height) + " pixels, more than " +
                          std::to_string(maxSide) + " on a side");
    return reading.Finish();
}

}  // namespace runeset::formats

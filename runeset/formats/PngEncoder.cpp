/*
 * Encodes rows of 8-bit pixels as a PNG in memory through libpng. EncodePng checks the sizes,
 * creates libpng's structures and hands them to WriteRows, during which OnWrite appends the output
 * to a PngSink. An error inside WriteRows ends in OnError, which leaves its text in the same sink
 * and jumps back, so that EncodePng can free the structures before it throws.
 */
#include "runeset/formats/PngEncoder.h"

#include <png.h>

#include <csetjmp>
#include <new>
#include <string>

#include "runeset/formats/FormatError.h"

namespace runeset::formats {

namespace {

// Where libpng's callbacks put the file and the reason it gave up.
struct PngSink {
    std::vector<uint8_t> bytes;
    std::string error;
};

// libpng reports errors by jumping back to WriteRows; nothing may throw across its C frames.
void OnError(png_structp png, png_const_charp message) {
    auto* sink = static_cast<PngSink*>(png_get_error_ptr(png));
    try {
        // Copying the message may itself run out of memory; the text is then lost, but the jump
        // below still happens.
        sink->error = message;
    } catch (...) {
    }
    png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

void OnWrite(png_structp png, png_bytep data, size_t length) {
    auto* sink = static_cast<PngSink*>(png_get_io_ptr(png));
    // png_error leaves by longjmp, so the failure is only noted in the handler and reported once
    // the handler has ended and its exception is gone.
    bool stored = true;
    try {
        sink->bytes.insert(sink->bytes.end(), data, data + length);
    } catch (...) {
        stored = false;
    }
    if (!stored) png_error(png, "out of memory");
}

void OnFlush(png_structp) {}

// Kept apart and free of objects with destructors, because libpng leaves it by longjmp.
bool WriteRows(png_structp png, png_infop info, PngSink* sink, uint32_t width, uint32_t height,
               int colourType, const uint8_t* pixels, size_t rowBytes) {
    // Returns 0 when the jump point is set and 1 after OnError's jump, so it has to come before
    // the libpng calls below.
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_write_fn(png, sink, OnWrite, OnFlush);
    png_set_IHDR(png, info, width, height, 8, colourType, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (uint32_t y = 0; y < height; ++y)
        png_write_row(png, const_cast<png_bytep>(pixels + size_t{y} * rowBytes));
    png_write_end(png, nullptr);
    return true;
}

}  // namespace

std::vector<uint8_t> EncodePng(uint32_t width, uint32_t height, PngColour colour,
                               std::span<const uint8_t> pixels) {
    const size_t channels = colour == PngColour::Grey ? 1 : colour == PngColour::GreyAlpha ? 2 : 3;
    // For example, 10 x 2 Rgb pixels make rows of 30 bytes, and pixels must then hold exactly 60.
    const uint64_t rowBytes = uint64_t{width} * channels;
    if (width == 0 || height == 0 || pixels.size() != rowBytes * height)
        throw FormatError("cannot make a PNG picture of " + std::to_string(width) + "x" +
                          std::to_string(height) + " pixels from " + std::to_string(pixels.size()) +
                          " bytes");

    PngSink sink;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &sink, OnError, OnWarning);
    if (png == nullptr) throw std::bad_alloc();
    png_infop info = png_create_info_struct(png);
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        throw std::bad_alloc();
    }
    const int colourType = colour == PngColour::Grey        ? PNG_COLOR_TYPE_GRAY
                           : colour == PngColour::GreyAlpha ? PNG_COLOR_TYPE_GRAY_ALPHA
                                                            : PNG_COLOR_TYPE_RGB;
    const bool written =
        WriteRows(png, info, &sink, width, height, colourType, pixels.data(), size_t(rowBytes));
    // Freed before the result is looked at, so that success and failure both release the
    // structures.
    png_destroy_write_struct(&png, &info);
    if (!written) throw FormatError("cannot make the PNG picture: " + sink.error);
    // A member of a local is not moved implicitly; without std::move the whole file would be
    // copied.
    return std::move(sink.bytes);
}

}  // namespace runeset::formats

// The sheet reader decodes PNG pictures row by row; libpng's whole-picture reader, a separate
// path through the library, says what each pixel must be.
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "FormatTestSupport.h"
#include "runeset/formats/FormatError.h"
#include "runeset/formats/PngDecoder.h"

namespace {

using runeset::formats::DecodePngRuns;
using runeset::formats::PixelRun;

// One row of the table further down. It is filled by position, so the order of the fields matters,
// and the defaults let a row stop after the depth when it needs nothing special. The name becomes
// part of the test's name and must be unique in the table.
struct Encoding {
    const char* name;
    int colourType;
    int depth;
    bool interlaced = false;
    bool transparency = false;  // a tRNS chunk: palette alphas, or one transparent grey or colour
    int gamma = 0;              // a gAMA chunk in hundred-thousandths, none when 0
    bool srgb = false;          // an sRGB chunk
};

// A palette picture falls under the default: its one sample is an index, not a colour.
int Channels(int colourType) {
    switch (colourType) {
        case PNG_COLOR_TYPE_GRAY_ALPHA:
            return 2;
        case PNG_COLOR_TYPE_RGB:
            return 3;
        case PNG_COLOR_TYPE_RGB_ALPHA:
            return 4;
        default:
            return 1;
    }
}

// A width x height picture of pseudo-random samples in encoding, written by libpng.
std::vector<uint8_t> EncodedPicture(const Encoding& encoding, uint32_t width, uint32_t height) {
    // Rows are packed to whole bytes, rounded up: 13 pixels of 1-bit grey need (13 + 7) / 8 = 2
    // bytes, 13 pixels of 16-bit RGB need 13 * 3 * 16 / 8 = 78.
    const size_t rowBytes =
        (size_t{width} * Channels(encoding.colourType) * encoding.depth + 7) / 8;
    std::vector<std::vector<uint8_t>> rows(height, std::vector<uint8_t>(rowBytes));
    // The seed is fixed so that two calls with the same colour type, depth and size draw the same
    // samples. The comparison of an interlaced picture with its progressive twin depends on this.
    uint32_t seed = 12345;
    for (auto& row : rows)
        for (uint8_t& byte : row) byte = uint8_t((seed = seed * 1103515245 + 12345) >> 16);

    std::vector<uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // Output has to be directed into out before png_write_info, the first call here that writes.
    formats_test::WritePngInto(png, out);
    png_set_IHDR(png, info, width, height, encoding.depth, encoding.colourType,
                 encoding.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    std::vector<png_color> palette;
    std::vector<png_byte> alphas;
    if (encoding.colourType == PNG_COLOR_TYPE_PALETTE) {
        // There is an entry for each index the depth can hold, 16 at depth 4, so no random sample
        // points past the palette. The products wrap at 256: entry 3 is (111, 17, 39). The alphas
        // wrap too, from 255 at entry 0 down to 23 at entry 8, then 250 at entry 9.
        for (int entry = 0; entry < 1 << encoding.depth; ++entry) {
            palette.push_back({png_byte(entry * 37), png_byte(entry * 91), png_byte(entry * 13)});
            alphas.push_back(png_byte(255 - entry * 29));
        }
        png_set_PLTE(png, info, palette.data(), int(palette.size()));
        if (encoding.transparency)
            png_set_tRNS(png, info, alphas.data(), int(alphas.size()), nullptr);
    } else if (encoding.transparency) {  // the first pixel's value, so that it occurs
        // The bytes are taken as whole samples, which holds only at depth 8. The table asks for
        // transparency without a palette just for Grey8 and Rgb8. A 16-bit case would need two
        // bytes joined per sample.
        const uint8_t* first = rows[0].data();
        png_color_16 colour{};
        if (encoding.colourType == PNG_COLOR_TYPE_GRAY)
            colour.gray = first[0];
        else
            colour = {0, first[0], first[1], first[2], 0};
        png_set_tRNS(png, info, nullptr, 0, &colour);
    }
    if (encoding.gamma != 0) png_set_gAMA_fixed(png, info, encoding.gamma);
    if (encoding.srgb) png_set_sRGB(png, info, PNG_sRGB_INTENT_PERCEPTUAL);
    png_write_info(png, info);
    std::vector<png_bytep> pointers;
    for (auto& row : rows) pointers.push_back(row.data());
    // The rows are full picture rows even for Adam7, as png_write_image makes all the passes
    // itself.
    png_write_image(png, pointers.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

// libpng's simple reader's RGBA pixels.
std::vector<uint8_t> WholePicture(const std::vector<uint8_t>& bytes) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    EXPECT_TRUE(png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()));
    // The format is set between the two read calls: beginning the read fills in the file's own
    // format, and PNG_IMAGE_SIZE below computes the buffer from whatever stands here.
    image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> rgba(PNG_IMAGE_SIZE(image));
    EXPECT_TRUE(png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr));
    png_image_free(&image);
    return rgba;
}

// The counts are kept beside the pixels because the pixels alone could not tell a skipped one from
// transparent black, nor one written twice from one written once.
struct Decoded {
    std::vector<uint8_t> rgba;
    std::vector<int> visits;  // how often each pixel was handed over
};

Decoded Runs(const std::vector<uint8_t>& bytes, uint32_t width, uint32_t height) {
    Decoded decoded{std::vector<uint8_t>(size_t{width} * height * 4),
                    std::vector<int>(size_t{width} * height)};
    DecodePngRuns(bytes, 4096, [&](const PixelRun& run) {
        for (size_t i = 0; i < run.rgba.size() / 4; ++i) {
            // Pixels of a run lie step columns apart. In a picture 13 wide, a run with y 2, left 1
            // and step 2 puts its pixel 3 at 2 * 13 + 1 + 3 * 2 = 33.
            const size_t pixel = size_t{run.y} * width + run.left + i * run.step;
            // A failed assertion leaves only the lambda, so the rest of that run is dropped before
            // anything is written out of bounds, and decoding carries on with the next run.
            ASSERT_LT(pixel, decoded.visits.size());
            ++decoded.visits[pixel];
            std::copy_n(run.rgba.data() + i * 4, 4, decoded.rgba.data() + pixel * 4);
        }
    });
    return decoded;
}

class PngRuns : public testing::TestWithParam<Encoding> {};

TEST_P(PngRuns, GiveEveryPixelOnceAsTheWholePictureReaderDoes) {
    // Small sizes leave some Adam7 passes without pixels: 1x1 has only the first pass, and 3x5 has
    // nothing in the second, which starts at column 4. Width 13 leaves part of the last byte
    // unused at depths below 8.
    for (const auto& [width, height] :
         {std::pair{13u, 11u}, {1u, 1u}, {1u, 9u}, {9u, 1u}, {3u, 5u}}) {
        const auto bytes = EncodedPicture(GetParam(), width, height);
        const Decoded decoded = Runs(bytes, width, height);
        EXPECT_EQ(decoded.visits, std::vector<int>(size_t{width} * height, 1))
            << width << "x" << height;
        // The same samples not interlaced: libpng's simple reader scrambles interlaced 16-bit
        // pictures.
        Encoding progressive = GetParam();
        progressive.interlaced = false;
        const auto expected = WholePicture(EncodedPicture(progressive, width, height));
        int worst = 0;
        for (size_t i = 0; i < expected.size(); ++i)
            worst = std::max(worst, std::abs(int(expected[i]) - int(decoded.rgba[i])));
        EXPECT_LE(worst, 1) << width << "x" << height;  // gamma tables may round apart
    }
}

INSTANTIATE_TEST_SUITE_P(
    Encodings, PngRuns,
    testing::Values(
        Encoding{"Grey1", PNG_COLOR_TYPE_GRAY, 1}, Encoding{"Grey2", PNG_COLOR_TYPE_GRAY, 2},
        Encoding{"Grey4", PNG_COLOR_TYPE_GRAY, 4}, Encoding{"Grey8", PNG_COLOR_TYPE_GRAY, 8},
        Encoding{"Grey16", PNG_COLOR_TYPE_GRAY, 16},
        Encoding{"Grey8Transparent", PNG_COLOR_TYPE_GRAY, 8, false, true},
        Encoding{"GreyAlpha8", PNG_COLOR_TYPE_GRAY_ALPHA, 8},
        Encoding{"GreyAlpha16", PNG_COLOR_TYPE_GRAY_ALPHA, 16},
        Encoding{"Rgb8", PNG_COLOR_TYPE_RGB, 8}, Encoding{"Rgb16", PNG_COLOR_TYPE_RGB, 16},
        Encoding{"Rgb8Transparent", PNG_COLOR_TYPE_RGB, 8, false, true},
        Encoding{"Rgba8", PNG_COLOR_TYPE_RGB_ALPHA, 8},
        Encoding{"Rgba16", PNG_COLOR_TYPE_RGB_ALPHA, 16},
        Encoding{"Palette1", PNG_COLOR_TYPE_PALETTE, 1},
        Encoding{"Palette4Transparent", PNG_COLOR_TYPE_PALETTE, 4, false, true},
        Encoding{"Palette8Transparent", PNG_COLOR_TYPE_PALETTE, 8, false, true},
        Encoding{"InterlacedGrey1", PNG_COLOR_TYPE_GRAY, 1, true},
        Encoding{"InterlacedPalette4", PNG_COLOR_TYPE_PALETTE, 4, true, true},
        Encoding{"InterlacedRgba8", PNG_COLOR_TYPE_RGB_ALPHA, 8, true},
        Encoding{"InterlacedRgb16", PNG_COLOR_TYPE_RGB, 16, true},
        Encoding{"LinearRgb8", PNG_COLOR_TYPE_RGB, 8, false, false, 100000},
        Encoding{"GammaGrey16", PNG_COLOR_TYPE_GRAY, 16, false, false, 45455},
        Encoding{"SrgbRgba16", PNG_COLOR_TYPE_RGB_ALPHA, 16, false, false, 0, true},
        Encoding{"LinearGreyAlpha8", PNG_COLOR_TYPE_GRAY_ALPHA, 8, false, false, 100000}),
    [](const auto& info) { return std::string(info.param.name); });

// The exception has to leave through the decoder with its type kept. If it were swallowed or
// turned into an unrelated type, the expectation would fail.
TEST(PngRuns, ErrorsOfTheTakerPassThrough) {
    const auto bytes = EncodedPicture({"Grey8", PNG_COLOR_TYPE_GRAY, 8}, 4, 4);
    EXPECT_THROW(
        DecodePngRuns(bytes, 4096, [](const PixelRun&) { throw std::range_error("stop"); }),
        std::range_error);
}

}  // namespace

#include "runeset/formats/PngDecoder.h"

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "runeset/formats/FormatError.h"

namespace runeset::formats {

namespace {

constexpr size_t kRgba = 4;

// What libpng reads from, the file's bytes in memory or an open file, and the last error it
// reported; libpng reaches both through its pointers, so they live outside the reader's own state.
struct PngSource {
    std::span<const uint8_t> bytes;
    std::FILE* file = nullptr;
    size_t offset = 0;
    char error[160] = "";
};

void ReadSource(png_structp png, png_bytep out, size_t count) {
    auto* source = static_cast<PngSource*>(png_get_io_ptr(png));
    if (source->file != nullptr) {
        if (std::fread(out, 1, count, source->file) == count) return;
        png_error(png,
                  std::ferror(source->file) ? "the file cannot be read" : "the file ends early");
    }
    if (count > source->bytes.size() - source->offset) png_error(png, "the file ends early");
    std::memcpy(out, source->bytes.data() + source->offset, count);
    source->offset += count;
}

[[noreturn]] void KeepError(png_structp png, png_const_charp message) {
    auto* source = static_cast<PngSource*>(png_get_error_ptr(png));
    std::snprintf(source->error, sizeof source->error, "%s", message);
    png_longjmp(png, 1);
}

void IgnoreWarning(png_structp, png_const_charp) {}

// Runs step, which calls libpng, and says whether libpng finished it without an error. libpng
// reports errors by a long jump back here, so step holds nothing that needs destroying.
template <typename Step>
bool Guarded(png_structp png, Step&& step) {
    if (setjmp(png_jmpbuf(png))) return false;
    step();
    return true;
}

// libpng's reading state, freed on every path.
struct PngHandles {
    explicit PngHandles(PngSource& source)
        : png(png_create_read_struct(PNG_LIBPNG_VER_STRING, &source, KeepError, IgnoreWarning)),
          info(png != nullptr ? png_create_info_struct(png) : nullptr) {
        if (info == nullptr) {
            png_destroy_read_struct(&png, nullptr, nullptr);
            throw FormatError("not enough memory to read a PNG picture");
        }
        png_set_read_fn(png, &source, ReadSource);
    }
    ~PngHandles() { png_destroy_read_struct(&png, &info, nullptr); }
    PngHandles(const PngHandles&) = delete;
    PngHandles& operator=(const PngHandles&) = delete;

    png_structp png;
    png_infop info;
};

// libpng's reader, asked for 8-bit RGBA rows whatever the file holds.
class PngReader {
public:
    explicit PngReader(PngSource from) : source(from), handles(source) {
        if (!Guarded(png, [this] { png_read_info(png, info); })) Fail("not a PNG picture");
    }

    PictureSize Size() const {
        return {png_get_image_width(png, info), png_get_image_height(png, info)};
    }

    void ReadRuns(const std::function<void(const PixelRun&)>& take) {
        const bool interlaced = png_get_interlace_type(png, info) != PNG_INTERLACE_NONE;
        AskForRgba();
        std::vector<uint8_t> row(
            std::max(png_get_rowbytes(png, info), size_t{Size().width} * kRgba));
        for (int pass = 0; pass < (interlaced ? 7 : 1); ++pass)
            ReadPass(interlaced, pass, row, take);
    }

private:
    [[noreturn]] void Fail(const std::string& what) const {
        throw FormatError(what + " (" + source.error + ")");
    }

    // 8 bits a channel of red, green, blue and alpha, in sRGB as libpng's simple reader gives
    // them: a 16-bit picture that names no gamma counts as linear light.
    void AskForRgba() {
        const bool ok = Guarded(png, [this] {
            const bool sixteen = png_get_bit_depth(png, info) == 16;
            png_set_expand(png);
            png_set_gray_to_rgb(png);
            png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
            png_set_alpha_mode(png, PNG_ALPHA_PNG, PNG_DEFAULT_sRGB);
            if (sixteen && !png_get_valid(png, info, PNG_INFO_gAMA | PNG_INFO_sRGB))
                png_set_gamma(png, PNG_DEFAULT_sRGB, PNG_GAMMA_LINEAR);
            if (sixteen) png_set_scale_16(png);
            png_read_update_info(png, info);
        });
        if (!ok) Fail("the PNG picture is damaged");
    }

    // The rows of one pass of an interlaced picture, or of the whole picture.
    void ReadPass(bool interlaced, int pass, std::vector<uint8_t>& row,
                  const std::function<void(const PixelRun&)>& take) {
        const PictureSize size = Size();
        const uint32_t columns = interlaced ? PNG_PASS_COLS(size.width, pass) : size.width;
        const uint32_t rows = interlaced ? PNG_PASS_ROWS(size.height, pass) : size.height;
        if (columns == 0) return;  // libpng skips a pass without pixels
        const std::span<const uint8_t> rgba(row.data(), size_t{columns} * kRgba);
        for (uint32_t r = 0; r < rows; ++r) {
            if (!Guarded(png, [&] { png_read_row(png, row.data(), nullptr); }))
                Fail("the PNG picture is damaged");
            if (interlaced)
                take({PNG_ROW_FROM_PASS_ROW(r, pass), PNG_PASS_START_COL(pass),
                      1u << PNG_PASS_COL_SHIFT(pass), rgba});
            else
                take({r, 0, 1, rgba});
        }
    }

    PngSource source;
    PngHandles handles;
    png_structp png = handles.png;
    png_infop info = handles.info;
};

// The pixels of the picture source holds, its size checked first; returns that size.
PictureSize DecodeRuns(PngSource source, uint32_t maxSide,
                       const std::function<void(const PixelRun&)>& take) {
    PngReader reader(source);
    const PictureSize size = reader.Size();
    if (size.width > maxSide || size.height > maxSide)
        throw FormatError("the picture is " + std::to_string(size.width) + "x" +
                          std::to_string(size.height) + " pixels, more than " +
                          std::to_string(maxSide) + " on a side");
    reader.ReadRuns(take);
    return size;
}

}  // namespace

PictureSize PngPictureSize(std::span<const uint8_t> bytes) {
    return PngReader(PngSource{bytes}).Size();
}

void DecodePngRuns(std::span<const uint8_t> bytes, uint32_t maxSide,
                   const std::function<void(const PixelRun&)>& take) {
    DecodeRuns(PngSource{bytes}, maxSide, take);
}

PictureSize DecodePngRuns(std::FILE* file, uint32_t maxSide,
                          const std::function<void(const PixelRun&)>& take) {
    return DecodeRuns(PngSource{{}, file}, maxSide, take);
}

}  // namespace runeset::formats

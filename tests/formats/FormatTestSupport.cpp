/*
 * Builds, reads and compares font files for the format tests without using the library's own
 * format code. Glyphs from every source are turned into the same text by Art, so a recipe, a
 * loaded font, a PSF image, BDF text and a FreeType rendering can be compared as strings. The byte
 * builders make PSF, gzip and PNG input, and the parsers take output apart again. Helpers report
 * trouble as non-fatal test failures and still return something, so callers must check the result
 * before relying on it. The rest runs shell commands and lists installed fonts.
 */
#include "FormatTestSupport.h"

#include <gtest/gtest.h>
#include <png.h>
#include <sys/wait.h>
#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "runeset/EFontBaseService.h"

namespace formats_test {

namespace {

// The caller must make sure that four bytes exist from that offset on. Each byte is widened before
// its shift, so a high byte such as 0x86 does not reach the sign bit of an int.
uint32_t LittleEndian32(const std::vector<uint8_t>& bytes, size_t at) {
    return uint32_t(bytes[at]) | uint32_t(bytes[at + 1]) << 8 | uint32_t(bytes[at + 2]) << 16 |
           uint32_t(bytes[at + 3]) << 24;
}

void PutLittleEndian32(std::vector<uint8_t>& out, uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) out.push_back(uint8_t(value >> shift));
}

// Rows of height × width pixels as bits, leftmost pixel in the highest bit.
void AppendGlyphBits(std::vector<uint8_t>& out, int code, uint32_t height, uint32_t width,
                     const fixture::PixelFn& pixel) {
    // Each row starts on a new byte: 10 pixels take 2 bytes, and the last 6 bits stay 0. Pixel 9
    // is then bit 0x40 of the second byte.
    const uint32_t rowBytes = (width + 7) / 8;
    for (uint32_t y = 0; y < height; ++y) {
        std::vector<uint8_t> row(rowBytes);
        for (uint32_t x = 0; x < width; ++x)
            if (pixel(code, int(x), int(y))) row[x / 8] |= uint8_t(0x80u >> (x % 8));
        out.insert(out.end(), row.begin(), row.end());
    }
}

// Works in both directions, compressing when the flag is set and unpacking otherwise. Adding 16 to
// the window bits of 15 makes zlib use the gzip wrapper instead of its own.
std::vector<uint8_t> Inflate(const std::vector<uint8_t>& bytes, bool compress) {
    z_stream stream{};
    const int started = compress
                            ? deflateInit2(&stream, 9, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY)
                            : inflateInit2(&stream, 15 + 16);
    EXPECT_EQ(started, Z_OK);
    std::vector<uint8_t> out;
    // zlib declares its input pointer without const by default, though it does not write to the
    // input.
    stream.next_in = const_cast<Bytef*>(bytes.data());
    stream.avail_in = uInt(bytes.size());
    int status = Z_OK;
    do {
        uint8_t chunk[16384];
        stream.next_out = chunk;
        stream.avail_out = sizeof chunk;
        // All input is handed over at once, so Z_FINISH is right from the first call; deflate
        // returns Z_OK as long as it needs more room for output.
        status = compress ? deflate(&stream, Z_FINISH) : inflate(&stream, Z_NO_FLUSH);
        // The last chunk is seldom full, so only the part zlib filled is kept.
        out.insert(out.end(), chunk, chunk + (sizeof chunk - stream.avail_out));
    } while (status == Z_OK);
    // Damaged or truncated input ends the loop with another status. The test then fails, but the
    // bytes unpacked so far are still returned.
    EXPECT_EQ(status, Z_STREAM_END);
    compress ? deflateEnd(&stream) : inflateEnd(&stream);
    return out;
}

}  // namespace

// Rows are joined with '/', as in ".#./###" for 3 by 2 pixels. A glyph of width 0 becomes height -
// 1 slashes, which is how the tests spell an empty code.
std::string Art(int height, int width, const InkFn& ink) {
    std::string art;
    for (int y = 0; y < height; ++y) {
        if (y > 0) art += '/';
        for (int x = 0; x < width; ++x) art += ink(x, y) ? '#' : '.';
    }
    return art;
}

// A negative width means the glyph's own width. Any pixel value other than 0 is ink, so shades are
// not told apart.
std::string FontArt(runeset::EZEB& font, uint8_t code, int width) {
    runeset::EFontBaseService service(&font);
    return Art(service.GetHeight(), width < 0 ? service.GetCharWidth(code) : width,
               [&](int x, int y) { return service.GetPixel(code, x, y, 0) != 0; });
}

// The counterpart of FontArt for the recipe itself. The glyph's own width is checked before the
// pattern, because the pattern has values beyond it too.
std::string RecipeArt(const fixture::FontRecipe& recipe, uint8_t code, int width) {
    const int own = recipe.widths[code];
    return Art(recipe.height, width < 0 ? own : width,
               [&](int x, int y) { return x < own && recipe.pixel(code, x, y) != 0; });
}

// Goes through a real file because the font is constructed from a path. The font returned outlives
// the local directory object.
std::unique_ptr<runeset::EZEB> LoadRecipe(const fixture::FontRecipe& recipe) {
    fixture::TempDir dir;
    fixture::WriteBytes(dir / "recipe.zeb", fixture::ZebBytes(recipe));
    return std::make_unique<runeset::EZEB>((dir / "recipe.zeb").c_str());
}

fixture::FontRecipe MixedRecipe(uint8_t height) {
    fixture::FontRecipe recipe;
    recipe.height = height;
    // Widths run from 0 to 12 over and over, so codes 0, 13, 26 and so on are empty glyphs.
    for (int code = 0; code < 256; ++code) recipe.widths[size_t(code)] = uint8_t(code % 13);
    recipe.pixel = [](int code, int x, int y) {
        // Ink has a value from 1 to 200 that depends on the code, so it is never mistaken for
        // paper. Code 4 at (0, 0) gives 20 % 4 = 0 and the value 5; at (1, 0) it gives 23 % 4 = 3
        // and so 0.
        return uint8_t((code * 5 + x * 3 + y * 7) % 4 == 0 ? 1 + code % 200 : 0);
    };
    return recipe;
}

// The index must be below count; it is not checked here. In a glyph 10 pixels wide, pixel (9, 2)
// is in byte 2 * 2 + 1 = 5 of the glyph, under the mask 0x40.
std::string PsfImage::GlyphArt(uint32_t index) const {
    const size_t rowBytes = (width + 7) / 8;
    return Art(int(height), int(width), [&](int x, int y) {
        const uint8_t byte =
            bytes[start + index * glyphBytes + size_t(y) * rowBytes + size_t(x) / 8];
        return (byte & (0x80u >> (x % 8))) != 0;
    });
}

// Maps each Latin-1 character to the first glyph that lists it, since emplace leaves an existing
// entry alone. The table follows the glyphs directly and has one entry per glyph in glyph order,
// so every entry must be walked to its end, even when nothing in it is wanted.
std::map<uint32_t, uint32_t> PsfImage::Latin1Glyphs() const {
    std::map<uint32_t, uint32_t> glyphs;
    size_t at = start + count * glyphBytes;
    for (uint32_t glyph = 0; glyph < count && at < bytes.size(); ++glyph) {
        // One entry: characters up to the first sequence mark, then anything up to its end.
        bool inSequence = false;
        if (psf2) {
            // In PSF2 the characters are UTF-8, 0xFF ends an entry and 0xFE starts a sequence.
            // Neither byte occurs in UTF-8 text.
            for (; at < bytes.size() && bytes[at] != 0xff; ++at) {
                inSequence = inSequence || bytes[at] == 0xfe;
                if (inSequence) continue;
                // A Latin-1 character takes one byte below 0x80, or two starting 0xC2 or 0xC3.
                if (bytes[at] < 0x80) glyphs.emplace(bytes[at], glyph);
                // 0xC3 0xA9 gives 3 << 6 | 0x29 = 0xE9. The second byte is between 0x80 and 0xBF,
                // so the next round of the loop passes over it.
                if ((bytes[at] == 0xc2 || bytes[at] == 0xc3) && at + 1 < bytes.size())
                    glyphs.emplace((bytes[at] & 0x1fu) << 6 | (bytes[at + 1] & 0x3fu), glyph);
            }
            // Steps over the end mark, so that the next glyph starts at its own entry.
            ++at;
        } else {
            // PSF1 tables hold 16-bit little-endian units, with 0xFFFF as the end mark and 0xFFFE
            // as the start of a sequence.
            for (; at + 1 < bytes.size(); at += 2) {
                const uint32_t character = bytes[at] | uint32_t(bytes[at + 1]) << 8;
                if (character == 0xffff) break;
                inSequence = inSequence || character == 0xfffe;
                if (!inSequence && character < 0x100) glyphs.emplace(character, glyph);
            }
            // The break leaves the position on the end mark, which is skipped here.
            at += 2;
        }
    }
    return glyphs;
}

// Tells the two versions apart by their first bytes. On failure the test is marked as failed and a
// default image is returned, so the caller goes on running.
PsfImage ParsePsf(std::vector<uint8_t> bytes) {
    PsfImage image;
    // The size comes first because all fields up to offset 31 are read without further checks.
    if (bytes.size() >= 32 && LittleEndian32(bytes, 0) == 0x864ab572) {
        image.psf2 = true;
        image.hasTable = (LittleEndian32(bytes, 12) & 1) != 0;
        // The glyphs start where the header says it ends, which may be later than byte 32.
        image.start = LittleEndian32(bytes, 8);
        image.count = LittleEndian32(bytes, 16);
        image.glyphBytes = LittleEndian32(bytes, 20);
        image.height = LittleEndian32(bytes, 24);
        image.width = LittleEndian32(bytes, 28);
    } else if (bytes.size() >= 4 && bytes[0] == 0x36 && bytes[1] == 0x04) {
        image.start = 4;
        // Bit 0 of the mode byte doubles the glyph count and bit 1 announces a table. PSF1 glyphs
        // are 8 wide, so their height is also their size in bytes.
        image.count = (bytes[2] & 1) ? 512 : 256;
        image.hasTable = (bytes[2] & 2) != 0;
        image.glyphBytes = image.height = bytes[3];
        image.width = 8;
    } else {
        ADD_FAILURE() << "not a PSF file";
        return {};
    }
    // Keeps GlyphArt inside the data. A PSF1 file of 256 glyphs 16 high needs at least 4 + 4096 =
    // 4100 bytes.
    if (image.start + image.count * image.glyphBytes > bytes.size()) {
        ADD_FAILURE() << "PSF file cut short";
        return {};
    }
    // The bytes are moved only after the last read from them.
    image.bytes = std::move(bytes);
    return image;
}

// A mode with bit 1 set announces a table in the header, but none is appended here.
std::vector<uint8_t> Psf1Bytes(uint8_t height, uint8_t mode, const fixture::PixelFn& pixel) {
    std::vector<uint8_t> out = {0x36, 0x04, mode, height};
    for (int code = 0; code < ((mode & 1) ? 512 : 256); ++code)
        AppendGlyphBits(out, code, height, 8, pixel);
    return out;
}

// Writes the seven header fields in the order ParsePsf reads them: with the four magic bytes they
// fill 32 bytes.
std::vector<uint8_t> Psf2Bytes(const Psf2Shape& shape, const fixture::PixelFn& pixel) {
    std::vector<uint8_t> out = {0x72, 0xb5, 0x4a, 0x86};
    const uint32_t glyphBytes = shape.height * ((shape.width + 7) / 8);
    for (uint32_t field :
         {0u, shape.headerSize, shape.flags, shape.count, glyphBytes, shape.height, shape.width})
        PutLittleEndian32(out, field);
    // A longer header is filled with 0xEE rather than 0, so a reader that assumes 32 bytes picks
    // up stray ink. A header size below 32 would cut off fields.
    out.resize(shape.headerSize, 0xee);
    for (uint32_t code = 0; code < shape.count; ++code)
        AppendGlyphBits(out, int(code), shape.height, shape.width, pixel);
    // The table names only the first two glyphs, A for glyph 0 and B for glyph 1.
    if (shape.flags & 1) out.insert(out.end(), {'A', 0xff, 'B', 0xff});
    return out;
}

std::vector<uint8_t> Gzip(const std::vector<uint8_t>& bytes) { return Inflate(bytes, true); }

std::vector<uint8_t> Gunzip(const std::vector<uint8_t>& bytes) { return Inflate(bytes, false); }

// Collects the metrics line by line and draws a glyph when BITMAP is reached, so the font's ascent
// and descent and the glyph's own lines must come before it.
BdfTextFont ReadBdfText(const std::string& text) {
    std::istringstream lines(text);
    std::string line, keyword;
    int ascent = 0, descent = 0, code = -1, advance = 0, boxWidth = 0, boxHeight = 0, boxX = 0,
        boxY = 0;
    BdfTextFont font;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        words >> keyword;
        if (keyword == "FONT_ASCENT") words >> ascent;
        if (keyword == "FONT_DESCENT") words >> descent;
        if (keyword == "ENCODING") words >> code;
        if (keyword == "DWIDTH") words >> advance;
        if (keyword == "BBX") words >> boxWidth >> boxHeight >> boxX >> boxY;
        if (keyword != "BITMAP") continue;
        font.height = ascent + descent;
        // The cell is as wide as the advance, not as the bounding box, and starts out as paper.
        std::vector<std::string> cell(size_t(font.height), std::string(size_t(advance), '.'));
        bool clipped = false;
        // The rows are taken from the same stream as the outer loop, which then resumes after the
        // bitmap.
        for (int row = 0; row < boxHeight && std::getline(lines, line); ++row) {
            for (int column = 0; column < boxWidth; ++column) {
                // Each hex digit holds four pixels, leftmost in the highest bit: column 5 is digit
                // 1 under the mask 4.
                const int nibble = std::stoi(line.substr(size_t(column / 4), 1), nullptr, 16);
                if (!(nibble & (8 >> column % 4))) continue;
                // BDF measures upward from the baseline, while cell rows count down from the top.
                // With ascent 11 and a box 13 high at y -2, row 0 lands at 11 + 2 - 13 = 0.
                const int x = boxX + column, y = ascent - boxY - boxHeight + row;
                if (x >= 0 && x < advance && y >= 0 && y < font.height)
                    cell[size_t(y)][size_t(x)] = '#';
                else
                    clipped = true;
            }
        }
        std::string art;
        for (size_t y = 0; y < cell.size(); ++y) art += (y > 0 ? "/" : "") + cell[y];
        // Codes outside 0 to 255, including -1 for unencoded glyphs, are left out, and the first
        // glyph of a code wins. Only glyphs that were kept count as clipped, once each however
        // many pixels they lost.
        if (code >= 0 && code <= 255 && font.glyphs.emplace(code, art).second && clipped)
            ++font.clipped;
    }
    return font;
}

void ExpectGlyphsOfBdfText(runeset::EZEB& font, const BdfTextFont& expected) {
    EXPECT_EQ(runeset::EFontBaseService(&font).GetHeight(), expected.height);
    for (int code = 0; code < 256; ++code) {
        const auto glyph = expected.glyphs.find(code);
        // A code the BDF lacks must be an empty glyph of width 0: for a height of 13 that is 12
        // slashes.
        const std::string art = glyph == expected.glyphs.end()
                                    ? std::string(size_t(expected.height - 1), '/')
                                    : glyph->second;
        ASSERT_EQ(FontArt(font, uint8_t(code)), art) << "code " << code;
    }
}

// Returns one byte per channel. The position must lie inside the picture, as it is not checked.
std::vector<uint8_t> Picture::At(uint32_t x, uint32_t y) const {
    const auto at = pixels.begin() + ptrdiff_t((size_t(y) * width + x) * channels);
    return {at, at + ptrdiff_t(channels)};
}

Picture DecodePng(const std::vector<uint8_t>& bytes, bool withAlpha) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    Picture picture;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
        ADD_FAILURE() << "not a PNG picture: " << image.message;
        return picture;
    }
    // The format has to be set between the two libpng calls: it decides both the buffer size
    // computed below and what the pixels are converted to, whatever the file stores.
    image.format = withAlpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    picture.width = image.width;
    picture.height = image.height;
    picture.channels = withAlpha ? 4 : 3;
    picture.pixels.resize(PNG_IMAGE_SIZE(image));
    // A row stride of 0 means rows without gaps, which Picture::At relies on.
    if (!png_image_finish_read(&image, nullptr, picture.pixels.data(), 0, nullptr))
        ADD_FAILURE() << "damaged PNG picture: " << image.message;
    return picture;
}

// libpng keeps the address of the vector, so it must stay alive and in place until writing is
// finished.
void WritePngInto(png_structp png, std::vector<uint8_t>& out) {
    png_set_write_fn(
        png, &out,
        [](png_structp p, png_bytep data, size_t size) {
            auto* bytes = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(p));
            bytes->insert(bytes->end(), data, data + size);
        },
        nullptr);
}

namespace {

// libpng's simple writer makes no interlaced pictures; its full one does.
std::vector<uint8_t> InterlacedRgbaPng(uint32_t width, uint32_t height,
                                       const std::vector<uint8_t>& rgba) {
    std::vector<uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    WritePngInto(png, out);
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_ADAM7,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // Adam7 goes over the picture in seven passes, so libpng is given pointers to all rows at once
    // instead of one row at a time.
    std::vector<png_bytep> rows;
    for (uint32_t y = 0; y < height; ++y)
        rows.push_back(const_cast<png_bytep>(rgba.data() + size_t{y} * width * 4));
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

}  // namespace

// Expects width * height * 4 bytes in rgba, with no gaps between rows.
std::vector<uint8_t> RgbaPng(uint32_t width, uint32_t height, const std::vector<uint8_t>& rgba,
                             bool interlaced) {
    if (interlaced) return InterlacedRgbaPng(width, height, rgba);
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = width;
    image.height = height;
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // The first call only asks for the size; the second writes the picture and sets size to what
    // was used.
    EXPECT_TRUE(png_image_write_get_memory_size(image, size, 0, rgba.data(), 0, nullptr));
    std::vector<uint8_t> bytes(size);
    EXPECT_TRUE(png_image_write_to_memory(&image, bytes.data(), &size, 0, rgba.data(), 0, nullptr));
    bytes.resize(size);
    return bytes;
}

std::vector<std::string> ConsoleFonts() {
    std::vector<std::string> names;
    std::error_code ignored;
    // With an error code a missing folder gives an empty loop instead of an exception, which
    // matters because this runs while tests are being registered.
    for (const auto& entry : std::filesystem::directory_iterator(kConsoleFonts, ignored))
        if (entry.path().string().ends_with(".psf.gz"))
            names.push_back(entry.path().filename().string());
    // Directory order is unspecified; sorting keeps the order of the tests the same from run to
    // run.
    std::sort(names.begin(), names.end());
    if (names.empty()) names.push_back("none-installed");
    return names;
}

bool HasNoteWith(const std::vector<std::string>& notes, const std::string& text) {
    return std::any_of(notes.begin(), notes.end(), [&](const std::string& note) {
        return note.find(text) != std::string::npos;
    });
}

// GoogleTest allows only letters, digits and underscores in these names, so "6x13-ISO8859-1"
// becomes "6x13_ISO8859_1". Files that differ only in punctuation would get the same name.
std::string TestName(const std::string& file) {
    std::string name;
    for (char c : file) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

// Error output is discarded, so a missing tool or unreadable font shows up as an empty string.
std::string FcQuery(const std::filesystem::path& path, const std::string& format) {
    return CommandOutput("fc-query -f " + ShellQuoted(format) + " " + ShellQuoted(path.string()) +
                         " 2>/dev/null");
}

// Gives back standard output only; the exit status is lost, so use RunCommand where success
// matters.
std::string CommandOutput(const std::string& command) {
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe) return "";
    std::string out;
    char buffer[256];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe.get())) out.append(buffer, n);
    return out;
}

int RunCommand(const std::string& command) {
    const int status = std::system(command.c_str());
    // A command ended by a signal gives -1, which no normal exit status can equal.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Nothing is special to the shell inside single quotes except the quote itself, so that one is
// closed, escaped and reopened: it's becomes 'it'\''s'.
std::string ShellQuoted(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// FreeType reads the font from this memory without copying it, so the bytes are kept in the object
// as long as the face is.
FreeType::FreeType(std::vector<uint8_t> fileBytes) : bytes(std::move(fileBytes)) {
    EXPECT_EQ(FT_Init_FreeType(&library), 0);
    EXPECT_EQ(FT_New_Memory_Face(library, bytes.data(), FT_Long(bytes.size()), 0, &face), 0);
}

// The face belongs to the library and has to go first.
FreeType::~FreeType() {
    if (face) FT_Done_Face(face);
    FT_Done_FreeType(library);
}

// Rows, width and baseline are in pixels of the strike, where each font pixel is scale by scale.
// Problems come back as words in place of the picture, so a failed comparison shows the reason.
std::string DrawnArt(FT_Face face, FT_UInt gid, int rows, int width, int baseline, int scale,
                     FT_Int32 loadFlags) {
    if (FT_Load_Glyph(face, gid, loadFlags) != 0) return "not loaded";
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    // A blank glyph has no rows, and its pixel mode is not looked at.
    if (bitmap.rows != 0 && bitmap.pixel_mode != FT_PIXEL_MODE_MONO) return "not monochrome";
    const auto ink = [&](int x, int y) {
        // bitmap_top counts upward from the baseline: with baseline 12 and top 9 the image starts
        // at row 3 of the cell.
        const int bx = x - slot->bitmap_left, by = y - (baseline - slot->bitmap_top);
        if (bx < 0 || by < 0 || bx >= int(bitmap.width) || by >= int(bitmap.rows)) return false;
        return ((bitmap.buffer[by * bitmap.pitch + bx / 8] >> (7 - bx % 8)) & 1) != 0;
    };
    int inkCount = 0, inCell = 0;  // ink in the image, and of that in the cell
    for (int y = 0; y < int(bitmap.rows); ++y)
        for (int x = 0; x < int(bitmap.width); ++x)
            if ((bitmap.buffer[y * bitmap.pitch + x / 8] >> (7 - x % 8)) & 1) ++inkCount;
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < width; ++x) {
            // Every pixel is compared with the top left one of its square: at scale 3, x = 7 is
            // checked against x = 6.
            inCell += ink(x, y);
            // Each pixel of the font is a whole square of the strike's.
            if (ink(x, y) != ink(x - x % scale, y - y % scale)) return "ragged";
        }
    // The counts differ when some ink lies outside the cell, where the loop above does not look.
    if (inCell != inkCount) return "outside";
    const std::string art =
        Art(rows / scale, width / scale, [&](int x, int y) { return ink(x * scale, y * scale); });
    // FreeType gives the advance in 64ths of a pixel, so 640 becomes 10. It is not divided by the
    // scale.
    return art + " advance " + std::to_string(slot->advance.x >> 6);
}

}  // namespace formats_test

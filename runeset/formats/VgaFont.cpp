/*
 * Converts between raw VGA font bytes and the program's own fonts. Reading first hands input
 * recognised as another format to that format's reader, and only then lets the size alone decide
 * the height, unpacking each row into a FontBuilder. Writing goes the other way in two passes: one
 * over the widths, which may refuse the font, then one that packs the rows. Both directions place
 * row y of a code at byte code * height + y.
 */
#include "runeset/formats/VgaFont.h"

#include <string>

#include "runeset/CodePage.h"
#include "runeset/EFontBaseService.h"
#include "runeset/formats/BitRows.h"
#include "runeset/formats/BmFontReader.h"
#include "runeset/formats/Counted.h"
#include "runeset/formats/FontBuilder.h"
#include "runeset/formats/FontExtent.h"
#include "runeset/formats/FormatError.h"
#include "runeset/formats/FreeTypeFont.h"

namespace runeset::formats {

namespace {

constexpr uint8_t kWidth = 8;
constexpr size_t kGlyphCount = 256;
constexpr size_t kMaxHeight = 32;

// The codes as a short list: runs of three or more as "65 to 90".
std::string CodeList(const std::vector<int>& codes) {
    std::string list;
    for (size_t at = 0; at < codes.size();) {
        // Each pass takes one run of consecutive codes, with end one past its last: 65, 66, 67,
        // 70, 71 gives "65 to 67, 70, 71".
        size_t end = at + 1;
        while (end < codes.size() && codes[end] == codes[end - 1] + 1) ++end;
        list += (list.empty() ? "" : ", ") + std::to_string(codes[at]);
        if (end - at >= 3)
            list += " to " + std::to_string(codes[end - 1]);
        else if (end - at == 2)
            list += ", " + std::to_string(codes[at + 1]);
        at = end;
    }
    return list;
}

}  // namespace

DecodedFont ReadVga(std::span<const uint8_t> bytes, const ReadOptions& options) {
    // A .fnt may also be a Windows font, told apart by its header, or a BMFont text file.
    const auto readAs = [](DecodedFont font, std::string_view format) {
        font.format = format;
        return font;
    };
    // These checks come before the size test, because raw VGA data has no signature and another
    // format's file could happen to be a multiple of 256 bytes long.
    if (IsWindowsFnt(bytes)) return readAs(ReadFreeType(bytes, options), "winfnt");
    if (IsBmFontText(bytes)) return readAs(ReadBmFont(bytes, options), "bmfont");
    const size_t height = bytes.size() / kGlyphCount;
    // 4096 bytes make 16 rows. An empty file passes the remainder test, so height == 0 has to
    // catch it. The upper limit also keeps the cast to uint8_t below lossless.
    if (bytes.size() % kGlyphCount != 0 || height == 0 || height > kMaxHeight)
        throw FormatError(
            "a raw VGA font is 256 glyphs of 1 to 32 rows, one byte each, but the "
            "file has " +
            Counted(bytes.size(), "byte") +
            (bytes.size() % kGlyphCount != 0
                 ? ", not a multiple of 256"
                 : ", which makes " + Counted(height, "row") + " a glyph"));
    FontBuilder builder{uint8_t(height)};
    for (size_t code = 0; code < kGlyphCount; ++code) {
        const auto pixels = builder.Glyph(uint8_t(code), kWidth);
        // At height 16, code 65 starts at byte 1040, and its row 3, byte 1043, fills pixels 24 to
        // 31.
        for (size_t y = 0; y < height; ++y)
            UnpackRow(bytes.subspan(code * height + y, 1), pixels.subspan(y * kWidth, kWidth));
    }
    // The VGA text screen shows CP437.
    return {builder.Build(), {}, CodePage::Named("cp437")};
}

std::vector<std::string> WriteVga(EZEB& font, const std::filesystem::path& path,
                                  const WriteOptions&) {
    const FontExtent extent = ExtentToWrite(font);
    if (extent.height > kMaxHeight)
        throw FormatError("the font is " + std::to_string(extent.height) +
                          " pixels high; a raw VGA font is at most 32");
    EFontBaseService service(&font);
    std::vector<int> tooWide;
    int narrower = 0;
    for (int code = 0; code < int(kGlyphCount); ++code) {
        const int width = service.GetCharWidth(uint8_t(code));
        if (width > kWidth) tooWide.push_back(code);
        if (width < kWidth) ++narrower;
    }
    // Thrown only after all codes are checked, so the message lists each one, and before
    // SaveBytes, so a refused font writes nothing to path.
    if (!tooWide.empty())
        throw FormatError("a raw VGA glyph is 8 pixels wide, but " +
                          Counted(tooWide.size(), "glyph") + " " +
                          (tooWide.size() == 1 ? "is" : "are") + " wider: code" +
                          (tooWide.size() == 1 ? " " : "s ") + CodeList(tooWide));
    std::vector<uint8_t> bytes(kGlyphCount * extent.height);
    for (size_t code = 0; code < kGlyphCount; ++code)
        for (int y = 0; y < extent.height; ++y)
            PackRow(service, uint8_t(code), y,
                    std::span(bytes).subspan(code * extent.height + size_t(y), 1));
    SaveBytes(path, bytes);
    if (narrower == 0) return {};
    return {"left-aligned " + Counted(narrower, "glyph") +
            " narrower than 8 pixels on paper, since every raw VGA glyph is 8 pixels wide"};
}

}  // namespace runeset::formats

/*
 * Checks the raw VGA format, a headerless file of 256 glyphs with one byte a row, in both
 * directions. Bytes computed by RowByte are read, compared as text art and written back, which
 * must give the same bytes, while files of a wrong size must be refused with an exact message.
 * Fonts loaded from recipes then show what writing does with glyphs that aren't 8 pixels wide:
 * narrower ones are padded and noted, wider ones refused, as is a font of more than 32 rows.
 */
#include <gtest/gtest.h>

#include "FormatTestSupport.h"
#include "runeset/EFontBaseService.h"
#include "runeset/formats/Formats.h"

namespace {

using formats_test::FontArt;

const runeset::formats::FontFormat& Vga() { return *runeset::formats::FormatNamed("vga"); }

// The bytes of font written as a raw VGA file.
std::vector<uint8_t> Written(runeset::EZEB& font) {
    fixture::TempDir dir;
    const auto written = Vga().WriteFile(font, dir / "font.fnt");
    EXPECT_TRUE(written.ok) << written.error;
    return written.ok ? fixture::ReadBytes(dir / "font.fnt") : std::vector<uint8_t>{};
}

// The byte a raw VGA file holds for row y of code: bit 7 is the leftmost pixel.
uint8_t RowByte(int code, int y) { return uint8_t(code * 7 + y * 13 + (code ^ y)); }

// Glyph follows glyph, so row y of a code is at code * height + y, and 16 rows make 4096 bytes.
std::vector<uint8_t> VgaBytes(size_t height) {
    std::vector<uint8_t> bytes;
    for (int code = 0; code < 256; ++code)
        for (size_t y = 0; y < height; ++y) bytes.push_back(RowByte(code, int(y)));
    return bytes;
}

std::string RowArt(uint8_t byte) {
    std::string art;
    for (int x = 0; x < 8; ++x) art += (byte & (0x80 >> x)) ? '#' : '.';
    return art;
}

class VgaRead : public testing::TestWithParam<size_t> {};

TEST_P(VgaRead, GivesGlyphsEightWideWithTheRowsOfTheBytes) {
    const size_t height = GetParam();
    const auto read = Vga().Read(VgaBytes(height), "font.fnt");
    ASSERT_TRUE(read.font) << read.error;
    EXPECT_TRUE(read.notes.empty());
    runeset::EFontBaseService service(read.font.get());
    EXPECT_EQ(size_t(service.GetHeight()), height);
    for (int code = 0; code < 256; ++code) {
        std::string expected;
        // FontArt puts a slash between rows, so the expected text does too.
        for (size_t y = 0; y < height; ++y)
            expected += (y > 0 ? "/" : "") + RowArt(RowByte(code, int(y)));
        ASSERT_EQ(FontArt(*read.font, uint8_t(code)), expected) << "code " << code;
    }
    // RowByte(1, 0) is 7 + 0 + (1 ^ 0) = 8, the bit 0x80 >> 4, which is the pixel at x = 4 that
    // the next line asks for. If RowByte changes, this fails first and says why.
    ASSERT_EQ(RowByte(1, 0), 0x08);
    EXPECT_EQ(service.GetPixel(1, 4, 0, 0), 255) << "ink is 255";
    EXPECT_EQ(Written(*read.font), VgaBytes(height)) << "written back byte for byte";
}

// 1 and 32 are the smallest and largest heights the format takes.
INSTANTIATE_TEST_SUITE_P(Heights, VgaRead, testing::Values(1, 8, 14, 16, 32));

struct VgaSizeCase {
    const char* name;
    size_t size;
    const char* error;
};

class VgaSize : public testing::TestWithParam<VgaSizeCase> {};

TEST_P(VgaSize, OtherThan256GlyphsOf1To32RowsIsRefused) {
    // The size alone decides, so the bytes can all be the same.
    const auto read = Vga().Read(std::vector<uint8_t>(GetParam().size, 0x55), "font.f16");
    EXPECT_FALSE(read.font);
    EXPECT_EQ(read.error, std::string("font.f16: a raw VGA font is 256 glyphs of 1 to 32 rows, "
                                      "one byte each, but the file has ") +
                              GetParam().error);
}

// A size must be a multiple of 256 and then make 1 to 32 rows. 0 meets the first condition and
// fails the second, as does 256 * 33 = 8448; 4095 and 4097 lie one byte either side of a 16-row
// font.
INSTANTIATE_TEST_SUITE_P(
    Sizes, VgaSize,
    testing::Values(VgaSizeCase{"Empty", 0, "0 bytes, which makes 0 rows a glyph"},
                    VgaSizeCase{"OneByteShort", 4095, "4095 bytes, not a multiple of 256"},
                    VgaSizeCase{"OneByteOver", 4097, "4097 bytes, not a multiple of 256"},
                    VgaSizeCase{"Odd", 100, "100 bytes, not a multiple of 256"},
                    VgaSizeCase{"ThirtyThreeRows", 256 * 33,
                                "8448 bytes, which makes 33 rows a glyph"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(VgaWrite, LeftAlignsNarrowerGlyphsOnPaperAndSaysSo) {
    fixture::FontRecipe recipe;
    recipe.height = 3;
    recipe.widths = fixture::UniformWidths(8);
    recipe.widths['i'] = 1;
    recipe.widths['m'] = 7;
    recipe.widths[' '] = 0;
    // Every pixel is ink, with a value other than 255 to show that ink needn't be 255, so each
    // byte below depends on the glyph's width alone.
    recipe.pixel = [](int, int, int) { return uint8_t{9}; };
    auto font = formats_test::LoadRecipe(recipe);
    fixture::TempDir dir;
    const auto written = Vga().WriteFile(*font, dir / "font.f03");
    ASSERT_TRUE(written.ok) << written.error;
    const auto bytes = fixture::ReadBytes(dir / "font.f03");
    ASSERT_EQ(bytes.size(), 256u * 3);
    // Glyph 'i' starts at byte 'i' * 3. One ink pixel from the left makes 0x80, seven make 0xfe
    // and none makes 0x00.
    EXPECT_EQ(bytes['i' * 3], 0x80);
    EXPECT_EQ(bytes['m' * 3 + 2], 0xfe);
    EXPECT_EQ(bytes[' ' * 3 + 1], 0x00);
    EXPECT_EQ(bytes['A' * 3], 0xff);
    // The three are i, m and the space, whose width 0 counts as narrower too.
    EXPECT_EQ(written.notes, std::vector<std::string>{
                                 "left-aligned 3 glyphs narrower than 8 pixels on paper, since "
                                 "every raw VGA glyph is 8 pixels wide"});
}

struct VgaRefusalCase {
    const char* name;
    uint8_t height;
    // These codes get width 9, one pixel too many, and the rest 8.
    std::vector<int> wideCodes;
    const char* error;
};

class VgaRefusal : public testing::TestWithParam<VgaRefusalCase> {};

TEST_P(VgaRefusal, NamesWhatARawVgaFontCannotHold) {
    const auto& param = GetParam();
    fixture::FontRecipe recipe;
    recipe.height = param.height;
    recipe.widths = fixture::UniformWidths(8);
    for (int code : param.wideCodes) recipe.widths[size_t(code)] = 9;
    auto font = formats_test::LoadRecipe(recipe);
    fixture::TempDir dir;
    const auto written = Vga().WriteFile(*font, dir / "font.fnt");
    EXPECT_FALSE(written.ok);
    EXPECT_EQ(written.error, (dir / "font.fnt").string() + ": " + param.error);
    EXPECT_FALSE(std::filesystem::exists(dir / "font.fnt"));
}

// In the message the run of four codes is joined as 65 to 68, while the pair 0, 1 is listed code
// by code. TooHigh has no wide glyph, so its height is the one reason to refuse it.
INSTANTIATE_TEST_SUITE_P(
    Fonts, VgaRefusal,
    testing::Values(
        VgaRefusalCase{"OneWideGlyph",
                       16,
                       {255},
                       "a raw VGA glyph is 8 pixels wide, but 1 glyph is wider: code 255"},
        VgaRefusalCase{"RunsAndSingles",
                       16,
                       {0, 1, 65, 66, 67, 68, 70, 200},
                       "a raw VGA glyph is 8 pixels wide, but 8 glyphs are wider: codes 0, 1, 65 "
                       "to 68, 70, 200"},
        VgaRefusalCase{
            "TooHigh", 33, {}, "the font is 33 pixels high; a raw VGA font is at most 32"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

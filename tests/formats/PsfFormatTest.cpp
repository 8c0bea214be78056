/*
 * Drives the "psf" format in both directions with fonts made from a pixel function. On the way in,
 * PSF1 and PSF2 bytes built in memory are read, and an EFontBaseService over the result is
 * compared with kPattern pixel by pixel, along with the notes the reader leaves. On the way out, a
 * font loaded from a recipe is written to out.psf in a temporary folder, and the file is checked
 * through its raw header, through ParsePsf or by reading it back. Fonts without pixels must leave
 * no file.
 */
#include <gtest/gtest.h>

#include "FormatTestSupport.h"
#include "runeset/EFontBaseService.h"
#include "runeset/formats/Formats.h"

namespace {

using fixture::FontRecipe;
using fixture::PixelFn;
using formats_test::FontArt;
using formats_test::HasNoteWith;
using formats_test::Psf2Shape;
using runeset::formats::FormatNamed;

// Ink wherever the glyph's code, column and row make a pattern no two glyphs share.
const PixelFn kPattern = [](int code, int x, int y) {
    return uint8_t((code + x * 3 + y * 5) % 7 < 3);
};

struct PsfImportCase {
    const char* name;
    std::vector<uint8_t> bytes;
    // glyphs counts the codes expected to be filled, which stops at 256 even when the file holds
    // more: Psf2Narrow has 300 glyphs and still expects 256.
    int height, width, glyphs;
    const char* note;  // a note the reader must give, or empty
};

class PsfImport : public testing::TestWithParam<PsfImportCase> {};

TEST_P(PsfImport, KeepsTheFirst256GlyphsWithTheirPixelsAndSaysWhatItDropped) {
    const auto& param = GetParam();
    const auto result = FormatNamed("psf")->Read(param.bytes, "font.psf");
    ASSERT_TRUE(result.font) << result.error;
    runeset::EFontBaseService service(result.font.get());
    EXPECT_EQ(service.GetHeight(), param.height);
    for (int code = 0; code < 256; ++code) {
        // Codes beyond the file's glyphs must have width 0, which also leaves the pixel loops
        // below with nothing to visit: Psf2Few has width 9 up to code 99 and 0 from code 100.
        const int width = code < param.glyphs ? param.width : 0;
        ASSERT_EQ(service.GetCharWidth(uint8_t(code)), width) << code;
        // Ink comes in as 255, paper as 0.
        for (int y = 0; y < param.height; ++y)
            for (int x = 0; x < width; ++x)
                ASSERT_EQ(service.GetPixel(uint8_t(code), x, y, 0), kPattern(code, x, y) ? 255 : 0)
                    << code << " " << x << "," << y;
    }
    if (*param.note) {
        EXPECT_TRUE(HasNoteWith(result.notes, param.note)) << testing::PrintToString(result.notes);
    } else {
        // An empty note is a demand for silence: a plain file must be read without remarks.
        EXPECT_TRUE(result.notes.empty()) << testing::PrintToString(result.notes);
    }
}

// In the PSF1 cases mode 1 means 512 glyphs and mode 2 a Unicode table. The PSF2 shapes give
// height, width, glyph count, header size and table flag, so {7, 5, 300, 32, 0} drops 300 - 256 =
// 44 glyphs, and the 40-byte header moves the glyphs 8 bytes further on.
INSTANTIATE_TEST_SUITE_P(
    Files, PsfImport,
    testing::Values(
        PsfImportCase{"Psf1With256", formats_test::Psf1Bytes(14, 0, kPattern), 14, 8, 256, ""},
        PsfImportCase{"Psf1With512", formats_test::Psf1Bytes(9, 1, kPattern), 9, 8, 256,
                      "dropped the other 256"},
        PsfImportCase{"Psf1WithTable", formats_test::Psf1Bytes(8, 2, kPattern), 8, 8, 256,
                      "Unicode table was skipped"},
        PsfImportCase{"Psf2Narrow", formats_test::Psf2Bytes({7, 5, 300, 32, 0}, kPattern), 7, 5,
                      256, "dropped the other 44"},
        PsfImportCase{"Psf2WideLongHeaderAndTable",
                      formats_test::Psf2Bytes({3, 12, 256, 40, 1}, kPattern), 3, 12, 256,
                      "Unicode table was skipped"},
        PsfImportCase{"Psf2LargestGlyph", formats_test::Psf2Bytes({255, 255, 1, 32, 0}, kPattern),
                      255, 255, 1, "codes 1 to 255 are left empty"},
        PsfImportCase{"Psf2Few", formats_test::Psf2Bytes({6, 9, 100, 32, 0}, kPattern), 6, 9, 100,
                      "codes 100 to 255 are left empty"}),
    [](const auto& info) { return std::string(info.param.name); });

class PsfExport : public testing::Test {
protected:
    fixture::TempDir dir;
    runeset::formats::WriteResult Write(runeset::EZEB& font) {
        return FormatNamed("psf")->WriteFile(font, dir / "out.psf");
    }
};

TEST_F(PsfExport, WritesPsf2AsWideAsTheWidestGlyphWithNarrowerOnesLeftAligned) {
    const FontRecipe recipe = formats_test::MixedRecipe();
    auto font = formats_test::LoadRecipe(recipe);
    const auto result = Write(*font);
    ASSERT_TRUE(result.ok) << result.error;
    const auto bytes = fixture::ReadBytes(dir / "out.psf");
    const std::vector<uint8_t> header(bytes.begin(), bytes.begin() + 32);
    // Eight little-endian 32-bit numbers: magic, version 0, header size 32, flags 0, 256 glyphs,
    // 14 bytes a glyph, height 7, width 12. Twelve pixels need 2 bytes a row, and 7 rows make the
    // 14.
    EXPECT_EQ(header,
              (std::vector<uint8_t>{0x72, 0xb5, 0x4a, 0x86, 0, 0, 0, 0, 32, 0, 0, 0,  0, 0, 0, 0, 0,
                                    1,    0,    0,    14,   0, 0, 0, 7, 0,  0, 0, 12, 0, 0, 0}));
    ASSERT_EQ(bytes.size(), 32u + 256 * 14);
    const auto image = formats_test::ParsePsf(bytes);
    for (int code = 0; code < 256; ++code)
        ASSERT_EQ(image.GlyphArt(uint32_t(code)),
                  formats_test::RecipeArt(recipe, uint8_t(code), 12))
            << code;
    // Width 12, the widest, is the width of 19 of the 256 codes.
    ASSERT_EQ(result.notes.size(), 1u);
    EXPECT_EQ(result.notes[0],
              "left-aligned 237 glyphs narrower than 12 pixels on paper, since every "
              "PSF glyph has the same width");
}

TEST_F(PsfExport, FontOfOneWidthComesBackTheSame) {
    FontRecipe recipe;
    recipe.height = 10;
    recipe.widths = fixture::UniformWidths(6);
    // Ink gets the value code | 1, which is nonzero for code 0 too. PSF keeps one bit a pixel, so
    // what must come back is where the ink is, not its value.
    recipe.pixel = [](int code, int x, int y) {
        return uint8_t(kPattern(code, x, y) * (code | 1));
    };
    auto font = formats_test::LoadRecipe(recipe);
    const auto written = Write(*font);
    ASSERT_TRUE(written.ok) << written.error;
    EXPECT_TRUE(written.notes.empty());
    const auto read = FormatNamed("psf")->ReadFile(dir / "out.psf");
    ASSERT_TRUE(read.font) << read.error;
    for (int code = 0; code < 256; ++code)
        ASSERT_EQ(FontArt(*read.font, uint8_t(code)),
                  formats_test::RecipeArt(recipe, uint8_t(code)))
            << code;
}

TEST_F(PsfExport, FontWithoutPixelsIsRefusedAndNothingIsWritten) {
    // Either dimension being 0 is enough for a refusal. Both rounds share dir, so the last check
    // of the second also relies on the first having written nothing.
    for (const auto& [height, width] : {std::pair{0, 8}, std::pair{8, 0}}) {
        FontRecipe recipe;
        recipe.height = uint8_t(height);
        recipe.widths = fixture::UniformWidths(uint8_t(width));
        auto font = formats_test::LoadRecipe(recipe);
        const auto result = Write(*font);
        EXPECT_FALSE(result.ok);
        EXPECT_NE(result.error.find("out.psf: "), std::string::npos) << result.error;
        EXPECT_NE(result.error.find("nothing to write"), std::string::npos) << result.error;
        EXPECT_FALSE(std::filesystem::exists(dir / "out.psf"));
    }
}

}  // namespace

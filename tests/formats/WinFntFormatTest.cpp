// Windows raster fonts as written, alone (.fnt) and in their resource file (.fon), read back
// through FreeType itself: every code's glyph pixel for pixel, its advance and its place from
// the baseline, the face name and the character set.
#include <ft2build.h>
#include <gtest/gtest.h>
#include FT_FREETYPE_H
#include FT_WINFONTS_H

#include <algorithm>
#include <string>
#include <vector>

#include "FormatTestSupport.h"
#include "runeset/CodePage.h"
#include "runeset/formats/Formats.h"
#include "runeset/formats/WinFntWriter.h"

namespace {

using formats_test::DrawnArt;
using formats_test::FreeType;
using runeset::CodePage;
using runeset::formats::FormatNamed;
using runeset::formats::WriteOptions;

// The recipe keeps what MixedRecipe sets for this height, except that all 256 widths are replaced
// by width(code). The parameter is a plain function pointer, so the lambdas passed to it can't
// capture anything.
fixture::FontRecipe Recipe(uint8_t height, uint8_t (*width)(int)) {
    fixture::FontRecipe recipe = formats_test::MixedRecipe(height);
    for (int code = 0; code < 256; ++code) recipe.widths[size_t(code)] = width(code);
    return recipe;
}

// One font to export together with what FreeType must report about the result. The recipe,
// baseline, codePage and family go into the writer; the remaining fields, and the baseline again,
// are compared with what is read back.
struct WinFntCase {
    const char* name;
    fixture::FontRecipe recipe;
    // Rows from the top of the glyph down to the baseline. It is handed over as an option and must
    // come back as the header's ascent; 0 is a value too, used by NoGlyphAtAll.
    uint8_t baseline;
    const char* codePage;
    const char* family;
    const char* face;  // as the file names it
    uint8_t charset;
    // The major number only. The header keeps it in the high byte, so 2 is compared as 2 << 8 =
    // 0x200 and 3 as 0x300.
    int version;   // of the font resource
    size_t notes;  // of glyphs widened from 0, of a page Windows has no character set for
};

class WinFntExport : public testing::TestWithParam<WinFntCase> {};

TEST_P(WinFntExport, FreeTypeDrawsEveryGlyphAsTheFontHasItFromTheBaseline) {
    const WinFntCase& c = GetParam();
    // Both containers must give the same face, so the same checks run for each. A failed ASSERT
    // leaves the whole test, so "fon" isn't tried once "winfnt" has failed one.
    for (const char* format : {"winfnt", "fon"}) {
        SCOPED_TRACE(format);
        auto font = formats_test::LoadRecipe(c.recipe);
        fixture::TempDir dir;
        const auto path = dir / (std::string("font.") + (format[0] == 'w' ? "fnt" : "fon"));
        WriteOptions options;
        options.characters = CodePage::Named(c.codePage);
        options.baseline = c.baseline;
        options.family = c.family;
        const auto written = FormatNamed(format)->WriteFile(*font, path, options);
        ASSERT_TRUE(written.ok) << written.error;

        FreeType freeType(fixture::ReadBytes(path));
        FT_Face face = freeType.face;
        ASSERT_TRUE(face);
        EXPECT_EQ(std::string(face->family_name), c.face);
        ASSERT_EQ(face->num_fixed_sizes, 1);
        EXPECT_EQ(face->available_sizes[0].height, c.recipe.height);
        FT_WinFNT_HeaderRec header{};
        ASSERT_EQ(FT_Get_WinFNT_Header(face, &header), 0);
        EXPECT_EQ(header.version, c.version << 8);
        EXPECT_EQ(header.charset, c.charset);
        EXPECT_EQ(header.ascent, c.baseline);
        ASSERT_GT(face->num_charmaps, 0);
        // The charmap is chosen by hand so that the lookups below go by the font's own character
        // codes and don't depend on FreeType having picked a charmap itself.
        ASSERT_EQ(FT_Set_Charmap(face, face->charmaps[0]), 0);
        // A glyph of width 0 comes back 1 pixel wide, blank.
        for (int code = 0; code < 256; ++code) {
            const int width = std::max<int>(c.recipe.widths[size_t(code)], 1);
            const FT_UInt gid = FT_Get_Char_Index(face, FT_ULong(code));
            // FreeType keeps glyph 0 for a missing character, so in a font that covers all codes
            // from 0, code 0 is glyph 1 and code 255 is glyph 256. An index of 0 here would mean
            // that the code was left out of the file.
            ASSERT_EQ(gid, FT_UInt(code + 1)) << "code " << code;
            // Pixels, vertical place and advance are compared as one string. Both sides use the
            // widened width, so a glyph of width 0 must also report an advance of 1.
            EXPECT_EQ(DrawnArt(face, gid, c.recipe.height, width, c.baseline),
                      formats_test::RecipeArt(c.recipe, uint8_t(code), width) + " advance " +
                          std::to_string(width))
                << "code " << code;
        }
        // Notes are counted for the file and not for each glyph: NoGlyphAtAll widens 256 glyphs
        // and still expects a single note.
        EXPECT_EQ(written.notes.size(), c.notes);
    }
}

// Widths255 expects version 3 because of its size: 30 glyphs of 255 columns take 32 bytes a row,
// so 30 * 32 * 100 = 96000 bytes of pixels, more than the 16-bit glyph offsets of version 2 can
// reach. The charsets follow the code page, such as 255 for cp437 and 204 for cp1251, and koi8-r
// falls back to 0.
INSTANTIATE_TEST_SUITE_P(
    Fonts, WinFntExport,
    testing::Values(WinFntCase{"Widths0And1", Recipe(8, [](int code) { return uint8_t(code % 2); }),
                               6, "cp1252", "Thin", "Thin", 0, 2, 1},
                    WinFntCase{"MixedWidthsOem", formats_test::MixedRecipe(7), 5, "cp437", "Mixed",
                               "Mixed", 255, 2, 1},
                    WinFntCase{"BaselineInTheMiddleCyrillic",
                               Recipe(16, [](int) { return uint8_t(8); }), 8, "cp1251", "Middle",
                               "Middle", 204, 2, 0},
                    WinFntCase{"Widths255",
                               Recipe(100, [](int code) { return uint8_t(code < 30 ? 255 : 3); }),
                               80, "cp1250", "Wide", "Wide", 238, 3, 0},
                    WinFntCase{"NoGlyphAtAll", Recipe(10, [](int) { return uint8_t(0); }), 0,
                               "iso-8859-1", "Empty", "Empty", 0, 2, 1},
                    WinFntCase{"NonAsciiNameWithoutWindowsCharset",
                               Recipe(10, [](int code) { return uint8_t(3 + code % 5); }), 7,
                               "koi8-r", "Gr\u00FCn \u5B57", "Gr?n ?", 0, 2, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// A page Windows has no character set for is said so; a font without rows is refused.
TEST(WinFntExportNotes, SayWhatTheFileCannotKeep) {
    // Every glyph is 4 wide, so none is widened and the one note expected below can only be about
    // the character set.
    auto font = formats_test::LoadRecipe(Recipe(6, [](int) { return uint8_t(4); }));
    fixture::TempDir dir;
    WriteOptions options;
    options.characters = CodePage::Named("koi8-r");
    const auto written = FormatNamed("fon")->WriteFile(*font, dir / "font.fon", options);
    ASSERT_TRUE(written.ok) << written.error;
    ASSERT_EQ(written.notes.size(), 1u);
    EXPECT_NE(written.notes[0].find("no character set for koi8-r"), std::string::npos);

    // Zero rows is an error, unlike zero width, which the writer widens with a note. The result
    // must carry a message besides ok being false.
    auto flat = formats_test::LoadRecipe(Recipe(0, [](int) { return uint8_t(0); }));
    const auto refused = FormatNamed("winfnt")->WriteFile(*flat, dir / "flat.fnt", {});
    EXPECT_FALSE(refused.ok);
    EXPECT_NE(refused.error.find("at least one row"), std::string::npos) << refused.error;
}

// A .fon holds each size of a font as a face of its own, as Windows ships them: FreeType sees
// every face, each is read by its number, and a height another face holds is pointed to.
TEST(WinFntFon, OfSeveralSizesReadsEachFaceAndPointsToTheOneHoldingAHeight) {
    // The letter compared later is 2 wide in both fonts (65 % 7 and 65 % 9), so it is the height,
    // 13 or 16 rows, that tells the two faces apart.
    auto small = formats_test::LoadRecipe(Recipe(13, [](int code) { return uint8_t(code % 7); }));
    auto large = formats_test::LoadRecipe(Recipe(16, [](int code) { return uint8_t(code % 9); }));
    std::vector<std::string> notes;
    const runeset::formats::WinFntWriter smallWriter(*small, {"Sizes", 10, 0}),
        largeWriter(*large, {"Sizes", 12, 0});
    // The order of this list sets the face numbers: the small font becomes face 0 and the large
    // one face 1. Either writer could build the .fon, since Fon is handed the finished resources
    // of both.
    const std::vector<std::vector<uint8_t>> fnts = {smallWriter.Fnt(notes),
                                                    largeWriter.Fnt(notes)};
    fixture::TempDir dir;
    fixture::WriteBytes(dir / "sizes.fon", smallWriter.Fon(fnts));

    FreeType freeType(fixture::ReadBytes(dir / "sizes.fon"));
    ASSERT_TRUE(freeType.face);
    EXPECT_EQ(freeType.face->num_faces, 2);
    const auto& fon = *FormatNamed("fon");
    runeset::formats::ReadOptions options;
    // Only the height is set, so the reader looks at the first face, which has 13 rows. It must
    // refuse and name face 1 instead of switching to it unasked.
    options.height = 16;
    const auto refused = fon.ReadFile(dir / "sizes.fon", options);
    EXPECT_FALSE(refused.font);
    EXPECT_NE(refused.error.find("it has no strike 16 pixels high; its strikes are 13 pixels high; "
                                 "face 1 of the file has one (--face 1)"),
              std::string::npos)
        << refused.error;
    // The height of 16 is still set from above, so the face and the height must now agree.
    options.face = 1;
    const auto read = fon.ReadFile(dir / "sizes.fon", options);
    ASSERT_TRUE(read.font) << read.error;
    EXPECT_EQ(read.ascent, 12);
    EXPECT_EQ(formats_test::FontArt(*read.font, 'A'), formats_test::FontArt(*large, 'A'));
    // Clearing both the face and the height gives the default read, which must be the first face.
    options = {};
    const auto first = fon.ReadFile(dir / "sizes.fon", options);
    ASSERT_TRUE(first.font) << first.error;
    EXPECT_EQ(formats_test::FontArt(*first.font, 'A'), formats_test::FontArt(*small, 'A'));
    // No other face holds a height none has.
    options.height = 20;
    // The face number is still the default here, and neither 13 nor 16 is 20, so the error must
    // not suggest another face.
    EXPECT_EQ(fon.ReadFile(dir / "sizes.fon", options).error.find("--face"), std::string::npos);
}

}  // namespace

// OpenType bitmap fonts as written, read back through FreeType itself and fontconfig's
// fc-query, pixel for pixel, advance for advance, from the baseline.
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SFNT_NAMES_H

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <sstream>
#include <string>
#include <vector>

#include "FormatTestSupport.h"
#include "runeset/CodePage.h"
#include "runeset/EFontBaseService.h"
#include "runeset/formats/Formats.h"

namespace {

namespace fs = std::filesystem;
using formats_test::DrawnArt;
using formats_test::FcQuery;
using formats_test::FreeType;
using runeset::CodePage;
using runeset::formats::FormatNamed;
using runeset::formats::WriteOptions;

// One font to write and what must be read back. The baseline counts the rows above it at the
// recipe's own size. The family name is both written and expected back, while the spacing is only
// expected.
struct OtbCase {
    const char* name;
    fixture::FontRecipe recipe;
    uint8_t baseline;
    const char* codePage;  // its characters make the cmap
    const char* family;
    // Whole multiples of the recipe's size, so {1, 2} on a 7-row font means strikes of 7 and 14
    // rows. Empty means a single strike at the recipe's size.
    std::vector<uint8_t> strikes;
    // As fc-query says: 100 mono, 90 dual (some glyphs twice as wide), nothing for proportional.
    const char* spacing;
};

// Replaces all 256 widths of a mixed recipe and leaves everything else in it as it was.
fixture::FontRecipe Recipe(uint8_t height, std::function<uint8_t(int)> width) {
    fixture::FontRecipe recipe = formats_test::MixedRecipe(height);
    for (int code = 0; code < 256; ++code) recipe.widths[size_t(code)] = width(code);
    return recipe;
}

class OtbExport : public testing::TestWithParam<OtbCase> {};

// Writes the case to a real file, then checks in turn the strikes and their glyphs, the character
// map, the name record and fontconfig's view.
TEST_P(OtbExport, FreeTypeDrawsEveryGlyphAsTheFontHasItFromTheBaseline) {
    const OtbCase& c = GetParam();
    auto font = formats_test::LoadRecipe(c.recipe);
    fixture::TempDir dir;
    const auto path = dir / "font.otb";
    WriteOptions options;
    options.characters = CodePage::Named(c.codePage);
    options.baseline = c.baseline;
    options.family = c.family;
    options.strikes = c.strikes;
    const auto written = FormatNamed("otb")->WriteFile(*font, path, options);
    ASSERT_TRUE(written.ok) << written.error;

    const auto bytes = fixture::ReadBytes(path);
    FreeType freeType(bytes);
    FT_Face face = freeType.face;
    ASSERT_TRUE(face);
    EXPECT_FALSE(FT_IS_SCALABLE(face));
    // This must hold before the loop, which counts by the face's own strikes and uses that count
    // to index the case's list.
    ASSERT_EQ(face->num_fixed_sizes, int(c.strikes.empty() ? 1 : c.strikes.size()));
    const CodePage& page = *CodePage::Named(c.codePage);
    for (int strike = 0; strike < face->num_fixed_sizes; ++strike) {
        const int scale = c.strikes.empty() ? 1 : c.strikes[size_t(strike)];
        const int rows = c.recipe.height * scale;
        ASSERT_EQ(face->available_sizes[strike].height, rows);
        ASSERT_EQ(FT_Select_Size(face, strike), 0);
        // FreeType keeps this metric in 64ths of a pixel. A baseline of 5 at twice the size is
        // 640, and the shift gives 10.
        EXPECT_EQ(face->size->metrics.ascender >> 6, c.baseline * scale);
        EXPECT_EQ(face->size->metrics.y_ppem, rows);
        for (int code = 0; code < 256; ++code) {
            const int width = c.recipe.widths[size_t(code)] * scale;
            // The expected picture is the same at every scale; only the advance grows. DrawnArt
            // gets the scale so that its result can be compared with the unscaled art.
            const std::string expected = formats_test::RecipeArt(c.recipe, uint8_t(code)) +
                                         " advance " + std::to_string(width);
            // Glyph 0 of an OpenType font is reserved for missing characters, so code 0 is glyph 1
            // and code 255 is glyph 256.
            ASSERT_EQ(DrawnArt(face, FT_UInt(code + 1), rows, width, c.baseline * scale, scale),
                      expected)
                << "code " << code << " at " << scale << "x";
        }
    }
    // Each character of the page finds the glyph of its first code; codes without one none.
    for (int code = 0; code < 256; ++code) {
        const auto character = page.Character(uint8_t(code));
        if (!character) continue;
        // Going back from the character to its code matters when two codes share a character: the
        // map can give it only one glyph, so both codes expect the same one.
        EXPECT_EQ(FT_Get_Char_Index(face, *character), FT_UInt(*page.Code(*character) + 1))
            << "code " << code;
    }

    // Name ID 1 is the family and platform 3 is Windows, so the family must be the very first name
    // record.
    FT_SfntName name{};
    ASSERT_EQ(FT_Get_Sfnt_Name(face, 0, &name), 0);
    EXPECT_EQ(name.name_id, 1);
    EXPECT_EQ(name.platform_id, 3);

    // The skip ends the test here, after the FreeType checks, so those still run on machines
    // without the tool.
    if (formats_test::RunCommand("command -v fc-query >/dev/null") != 0)
        GTEST_SKIP() << "fc-query is not installed";
    std::string pixelSizes;
    for (int strike = 0; strike < face->num_fixed_sizes; ++strike)
        pixelSizes += (strike ? "," : "") + std::to_string(face->available_sizes[strike].height);
    // The two-strike case, for example, expects "Mixed|7,14||False": the sizes joined by a comma,
    // and an empty field for proportional spacing.
    EXPECT_EQ(FcQuery(path, "%{family}|%{pixelsize}|%{spacing}|%{scalable}"),
              std::string(c.family) + "|" + pixelSizes + "|" + c.spacing + "|False");
}

// The cases sit at the edges. Baselines run from 0, with every row below, to 9 of 9 rows, with
// none below. The tallest has 255 rows, 127 above and 128 below, which are exactly the limits the
// refusal test names. Zero widths don't count as a second width: 0 and 1 still expect mono, while
// 8 and 16 expect dual. The last argument turns each case's name into the test's name.
INSTANTIATE_TEST_SUITE_P(
    Fonts, OtbExport,
    testing::Values(
        OtbCase{"Widths0And1",
                Recipe(8, [](int code) { return uint8_t(code % 2); }),
                6,
                "iso-8859-1",
                "Thin",
                {},
                "100"},
        OtbCase{"Widths255",
                Recipe(9, [](int code) { return uint8_t(code < 4 ? 255 : 0); }),
                9,
                "iso-8859-1",
                "Wide",
                {},
                "100"},
        OtbCase{
            "MixedWidthsTwoStrikes", formats_test::MixedRecipe(7), 5, "cp437", "Mixed", {1, 2}, ""},
        OtbCase{"BaselineInTheMiddle",
                Recipe(16, [](int) { return uint8_t(8); }),
                8,
                "koi8-r",
                "Middle",
                {},
                "100"},
        OtbCase{"ByteWideGlyphs",
                Recipe(12, [](int code) { return uint8_t(code % 2 ? 16 : 8); }),
                0,
                "iso-8859-1",
                "Bytes",
                {},
                "90"},
        OtbCase{"UnmappedCodes",
                Recipe(10, [](int) { return uint8_t(6); }),
                8,
                "cp1252",
                "Gaps",
                {},
                "100"},
        OtbCase{"NonAsciiName",
                Recipe(10, [](int code) { return uint8_t(3 + code % 5); }),
                7,
                "iso-8859-1",
                "Gr\u00FCn \u00D6lm\u00FChle \u5B57",
                {2},
                ""},
        OtbCase{"TallestStrike",
                Recipe(255, [](int code) { return uint8_t(code == 'A' ? 255 : 1); }),
                127,
                "iso-8859-1",
                "Tall",
                {},
                ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(OtbExportRefusal, NamesWhatAStrikeCannotHold) {
    // The error is a fragment that the full message must contain.
    struct Case {
        fixture::FontRecipe recipe;
        uint8_t baseline;
        std::vector<uint8_t> strikes;
        const char* error;
    };
    // Each case breaks a limit: 200 rows above the baseline, 200 - 20 = 180 below it, 100 * 3 =
    // 300 rows in the second strike though the first fits, and no glyph with any width.
    for (const Case& c :
         {Case{Recipe(200, [](int) { return uint8_t(4); }),
               200,
               {},
               "an OpenType bitmap strike keeps at most 127 rows above the baseline (the font has "
               "200), and its strike would not fit"},
          Case{Recipe(200, [](int) { return uint8_t(4); }),
               20,
               {},
               "at most 128 rows below the baseline (the font has 180)"},
          Case{Recipe(100, [](int) { return uint8_t(4); }),
               50,
               {1, 3},
               "at most 255 pixels a side, and its strike at 3 times the size would not fit"},
          Case{Recipe(10, [](int) { return uint8_t(0); }),
               5,
               {},
               "every glyph has width 0, so there is nothing to write"}}) {
        auto font = formats_test::LoadRecipe(c.recipe);
        fixture::TempDir dir;
        WriteOptions options;
        options.baseline = c.baseline;
        options.strikes = c.strikes;
        const auto written = FormatNamed("otb")->WriteFile(*font, dir / "font.otb", options);
        EXPECT_FALSE(written.ok);
        EXPECT_NE(written.error.find(c.error), std::string::npos) << written.error;
        // The directory is new for each case, so a file here could only come from the refused
        // write.
        EXPECT_FALSE(fs::exists(dir / "font.otb"));
    }
}

// head's created and modified are the time of writing, or SOURCE_DATE_EPOCH where a
// reproducible build sets it; fontTools reads them, in seconds since 1904.
TEST(SfntTimes, AreTheTimeOfWritingOrTheBuildsFixedTime) {
    // 66 years with 17 leap days: 24107 days of 86400 seconds.
    constexpr int64_t kFrom1904To1970 = 2082844800;
    const char* kRead =
        "import sys; from fontTools.ttLib import TTFont; h = TTFont(sys.argv[1])['head']; "
        "open(sys.argv[2], 'w').write('%d %d' % (h.created, h.modified))";
    auto font = formats_test::LoadRecipe(formats_test::MixedRecipe(7));
    fixture::TempDir dir;
    // Writes the font afresh on each call and returns "created modified" as text. The script
    // passes its answer through a file, as only the command's exit status is used. The checks
    // inside are EXPECT because ASSERT can't return from a lambda that yields a string.
    const auto timesOf = [&](const char* format) {
        const fs::path path = dir / (std::string("font.") + format);
        EXPECT_TRUE(FormatNamed(format)->WriteFile(*font, path).ok);
        EXPECT_EQ(formats_test::RunCommand("/usr/bin/python3 -c " +
                                           formats_test::ShellQuoted(kRead) + " " +
                                           formats_test::ShellQuoted(path.string()) + " " +
                                           formats_test::ShellQuoted((dir / "times").string())),
                  0);
        const auto text = fixture::ReadBytes(dir / "times");
        return std::string(text.begin(), text.end());
    };
    for (const char* format : {"otb", "ttf"}) {
        SCOPED_TRACE(format);
        // The clock is read on both sides of the write, and both bounds are inclusive because
        // times are whole seconds. If the output can't be parsed, created is 0 and fails the lower
        // bound.
        const int64_t before = int64_t(std::time(nullptr)) + kFrom1904To1970;
        int64_t created = 0, modified = 0;
        std::istringstream(timesOf(format)) >> created >> modified;
        const int64_t after = int64_t(std::time(nullptr)) + kFrom1904To1970;
        EXPECT_GE(created, before);
        EXPECT_LE(created, after);
        EXPECT_EQ(modified, created);

        setenv("SOURCE_DATE_EPOCH", "1700000000", 1);
        const std::string fixed = timesOf(format);
        // The environment belongs to the whole process, so the variable must go before the next
        // format is checked against the clock.
        unsetenv("SOURCE_DATE_EPOCH");
        // The sum, 3782844800, is too large for a signed 32-bit number, hence the 64-bit constant.
        const std::string expected = std::to_string(1700000000 + kFrom1904To1970);
        EXPECT_EQ(fixed, expected + " " + expected);
    }
}

}  // namespace

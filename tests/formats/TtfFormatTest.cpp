// TrueType fonts whose outlines are the pixels, and the same as web fonts (WOFF2), as written,
// read back through FreeType drawing the outlines unhinted in monochrome, fontconfig's fc-query
// and fontTools, pixel for pixel, advance for advance, from the baseline.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FormatTestSupport.h"
#include "runeset/CodePage.h"
#include "runeset/formats/Formats.h"

namespace {

namespace fs = std::filesystem;
using formats_test::DrawnArt;
using formats_test::FcQuery;
using formats_test::FreeType;
using formats_test::RunCommand;
using formats_test::ShellQuoted;
using runeset::CodePage;
using runeset::formats::FormatNamed;
using runeset::formats::WriteOptions;

// The pixels must come from the outlines alone: NO_BITMAP keeps an embedded strike from being used
// in their place, NO_HINTING keeps the points where the font puts them, and TARGET_MONO with
// RENDER gives one bit a pixel, with no grey edges to interpret.
constexpr FT_Int32 kOutlinesInMonochrome =
    FT_LOAD_NO_HINTING | FT_LOAD_TARGET_MONO | FT_LOAD_RENDER | FT_LOAD_NO_BITMAP;

// fontTools reads every table of the TrueType font at argv[1] (and writes it as XML, as ttx
// does), checking each table's checksum; the whole file must sum as head's checkSumAdjustment
// makes it. Then it checks that every contour turns clockwise, that each left side bearing is its
// glyph's xMin, that maxp counts the most points and contours of a glyph and that post says
// isFixedPitch as argv[3]; then that the web font at argv[2] holds the same outlines.
constexpr const char* kFontToolsCheck = R"(
import io, struct, sys
from fontTools.ttLib import TTFont
font = TTFont(sys.argv[1], checkChecksums=2)
data = open(sys.argv[1], 'rb').read()
assert sum(struct.unpack('>%dI' % (len(data) // 4), data)) % 2**32 == 0xB1B0AFBA, 'file checksum'
for tag in font.keys():
    font[tag]
font.saveXML(io.StringIO())
glyf, hmtx, maxp = font['glyf'], font['hmtx'], font['maxp']
points = contours = 0
for name in font.getGlyphOrder():
    glyph = glyf[name]
    if glyph.numberOfContours == 0:
        continue
    coordinates, ends, _ = glyph.getCoordinates(glyf)
    start = 0
    for end in ends:
        ring = list(coordinates[start:end + 1])
        area = sum(x0 * y1 - x1 * y0 for (x0, y0), (x1, y1) in zip(ring, ring[1:] + ring[:1]))
        assert area < 0, (name, 'counterclockwise')
        start = end + 1
    assert hmtx[name][1] == glyph.xMin, (name, 'left side bearing')
    points = max(points, len(coordinates))
    contours = max(contours, glyph.numberOfContours)
assert (maxp.tableVersion, maxp.maxPoints, maxp.maxContours) == (0x10000, points, contours)
assert font['post'].isFixedPitch == int(sys.argv[3])
web = TTFont(sys.argv[2])
assert web.flavor == 'woff2'
for name in font.getGlyphOrder():
    a, b = glyf[name], web['glyf'][name]
    if a.numberOfContours == 0:
        assert b.numberOfContours == 0, name
        continue
    assert list(a.getCoordinates(glyf)[0]) == list(b.getCoordinates(web['glyf'])[0]), name
)";

struct TtfCase {
    const char* name;
    fixture::FontRecipe recipe;
    // Rows from the top of the font down to the baseline, so 0 puts every row below it and the
    // font's full height, as in Widths255, puts none there.
    uint8_t baseline;
    const char* codePage;  // its characters make the cmap
    const char* family;
    // What both FreeType and the post table must say. Codes of width 0 don't count against it:
    // Widths0And1 alternates between 0 and 1 and is still fixed pitch.
    bool fixedPitch;
};

// MixedRecipe supplies the height and the pixels, and width replaces its widths for all 256 codes.
fixture::FontRecipe Recipe(uint8_t height, std::function<uint8_t(int)> width) {
    fixture::FontRecipe recipe = formats_test::MixedRecipe(height);
    for (int code = 0; code < 256; ++code) recipe.widths[size_t(code)] = width(code);
    return recipe;
}

// font written as format to dir/font.<format> with options, as FreeType opens that file; a failed
// write fails the test and opens no face.
std::unique_ptr<FreeType> WrittenAndOpened(runeset::EZEB& font, const fixture::TempDir& dir,
                                           const char* format, const WriteOptions& options) {
    const auto path = dir / ("font." + std::string(format));
    const auto written = FormatNamed(format)->WriteFile(font, path, options);
    // EXPECT rather than ASSERT, because ASSERT returns without a value and can't be used in a
    // function that has one. Callers check the face before using it.
    EXPECT_TRUE(written.ok) << written.error;
    return std::make_unique<FreeType>(written.ok ? fixture::ReadBytes(path)
                                                 : std::vector<uint8_t>{});
}

// Each glyph of the face drawn from its outlines at scale times the font's height, with the
// advance it has.
void ExpectDrawnAsTheFont(FT_Face face, const TtfCase& c, int scale) {
    const int rows = c.recipe.height * scale;
    // A width of 0 means the same as the height. The size set is that of the EM square, which
    // stands for the font's height, so at scale 1 one font pixel falls on one drawn pixel, and no
    // drawn pixel is partly covered.
    ASSERT_EQ(FT_Set_Pixel_Sizes(face, 0, FT_UInt(rows)), 0);
    // FreeType gives these metrics in 64ths of a pixel, so >> 6 makes whole ones: baseline 5 at
    // scale 2 must come out as 10.
    EXPECT_EQ(face->size->metrics.ascender >> 6, c.baseline * scale);
    for (int code = 0; code < 256; ++code) {
        const int width = c.recipe.widths[size_t(code)] * scale;
        // The art expected is the same at both scales, and the advance alone grows: a glyph 5 wide
        // at scale 2 expects its 5 columns and advance 10. Glyph 0 is .notdef, so code 65 is glyph
        // 66 and the face has 257 glyphs.
        const std::string expected =
            formats_test::RecipeArt(c.recipe, uint8_t(code)) + " advance " + std::to_string(width);
        ASSERT_EQ(DrawnArt(face, FT_UInt(code + 1), rows, width, c.baseline * scale, scale,
                           kOutlinesInMonochrome),
                  expected)
            << "code " << code << " at " << scale << "x";
    }
}

class TtfExport : public testing::TestWithParam<TtfCase> {};

TEST_P(TtfExport, FreeTypeDrawsTheOutlinesAsTheFontHasItAtItsSizeAndTwice) {
    const TtfCase& c = GetParam();
    auto font = formats_test::LoadRecipe(c.recipe);
    // Both formats go into the same folder, since the fontTools check after the loop compares
    // font.ttf with font.woff2.
    fixture::TempDir dir;
    WriteOptions options;
    options.characters = CodePage::Named(c.codePage);
    options.baseline = c.baseline;
    options.family = c.family;
    for (const char* format : {"ttf", "woff2"}) {
        SCOPED_TRACE(format);
        const auto freeType = WrittenAndOpened(*font, dir, format, options);
        FT_Face face = freeType->face;
        ASSERT_TRUE(face);
        EXPECT_TRUE(FT_IS_SCALABLE(face));
        EXPECT_EQ(face->num_fixed_sizes, 0);
        EXPECT_EQ(FT_IS_FIXED_WIDTH(face) != 0, c.fixedPitch);
        // A font pixel has to be a whole number of font units, or the corners of the rectangles
        // would be rounded: height 9 needs an EM divisible by 9.
        EXPECT_EQ(face->units_per_EM % c.recipe.height, 0);
        EXPECT_EQ(face->num_glyphs, 257);
        // A failed ASSERT in the helper returns from the helper alone, so the second size is still
        // tried.
        ExpectDrawnAsTheFont(face, c, 1);
        ExpectDrawnAsTheFont(face, c, 2);
        // Each character of the page finds the glyph of its first code.
        const CodePage& page = *CodePage::Named(c.codePage);
        for (int code = 0; code < 256; ++code) {
            const auto character = page.Character(uint8_t(code));
            // Some pages, such as cp1252, leave codes without a character, and there is then
            // nothing to look up in the cmap.
            if (!character) continue;
            EXPECT_EQ(FT_Get_Char_Index(face, *character), FT_UInt(*page.Code(*character) + 1))
                << "code " << code;
        }
    }

    // Left out where fontconfig's tool is missing. The fontTools check below has no such way out:
    // without python3 and fontTools the command fails, and the test with it.
    if (RunCommand("command -v fc-query >/dev/null") == 0) {
        EXPECT_EQ(FcQuery(dir / "font.ttf", "%{family}|%{scalable}"),
                  std::string(c.family) + "|True");
    }
    // With -c, Python keeps argv[0] for itself, so the two paths and the pitch arrive as argv[1]
    // to argv[3].
    EXPECT_EQ(RunCommand("/usr/bin/python3 -c " + ShellQuoted(kFontToolsCheck) + " " +
                         ShellQuoted((dir / "font.ttf").string()) + " " +
                         ShellQuoted((dir / "font.woff2").string()) + (c.fixedPitch ? " 1" : " 0")),
              0);
}

INSTANTIATE_TEST_SUITE_P(
    Fonts, TtfExport,
    testing::Values(
        TtfCase{"Widths0And1", Recipe(8, [](int code) { return uint8_t(code % 2); }), 6,
                "iso-8859-1", "Thin", true},
        TtfCase{"Widths255", Recipe(9, [](int code) { return uint8_t(code < 4 ? 255 : 0); }), 9,
                "iso-8859-1", "Wide", true},
        TtfCase{"MixedWidths", formats_test::MixedRecipe(7), 5, "cp437", "Mixed", false},
        // Runs of ink longer than a machine word, ending anywhere in one and at the row's end.
        TtfCase{"LongRuns",
                [] {
                    fixture::FontRecipe recipe =
                        Recipe(5, [](int code) { return uint8_t(code < 8 ? 200 + code : 70); });
                    // Paper is a single pixel every 121 columns, shifted by code and row. Row 0 of
                    // code 0, 200 wide, has paper at x = 60 and 181, which leaves runs of 60, 120
                    // and 18 pixels; row 0 of code 8, 70 wide, is one unbroken run.
                    recipe.pixel = [](int code, int x, int y) {
                        return uint8_t((x + code * 9 + y) % 121 != 60);
                    };
                    return recipe;
                }(),
                4, "iso-8859-1", "Long", false},
        TtfCase{"BaselineInTheMiddle", Recipe(16, [](int) { return uint8_t(8); }), 8, "koi8-r",
                "Middle", true},
        TtfCase{"NoInkAtAll",
                [] {
                    fixture::FontRecipe recipe = Recipe(6, [](int) { return uint8_t(4); });
                    // Glyphs without contours must still keep their advance of 4, and maxp then
                    // has to count 0 points and 0 contours.
                    recipe.pixel = [](int, int, int) { return uint8_t(0); };
                    return recipe;
                }(),
                5, "iso-8859-1", "Blank", true},
        TtfCase{"UnmappedCodes", Recipe(10, [](int) { return uint8_t(6); }), 0, "cp1252", "Gaps",
                true},
        TtfCase{"NonAsciiName", Recipe(10, [](int code) { return uint8_t(3 + code % 5); }), 7,
                "iso-8859-1", "Gr\u00FCn \u00D6lm\u00FChle \u5B57", false},
        TtfCase{"Height255",
                [] {
                    fixture::FontRecipe recipe =
                        Recipe(255, [](int code) { return uint8_t(code == 'A' ? 255 : 1); });
                    // Blocks of 5 by 7 pixels keep the largest glyph within what a TrueType glyph
                    // holds: 'A' has 51 by 37 blocks, a third of them ink, which makes 629
                    // rectangles against the limit of 8191.
                    recipe.pixel = [](int code, int x, int y) {
                        return uint8_t((x / 5 + y / 7 + code) % 3 == 0);
                    };
                    return recipe;
                }(),
                200, "iso-8859-1", "Tall", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TtfExportStrike, FreeTypeFindsTheBitmapStrikeBesideTheOutlines) {
    const fixture::FontRecipe recipe = formats_test::MixedRecipe(7);
    auto font = formats_test::LoadRecipe(recipe);
    fixture::TempDir dir;
    // No characters or family are set, since the glyphs are fetched by index below and not through
    // the cmap.
    WriteOptions options;
    options.baseline = 5;
    options.strike = true;
    for (const char* format : {"ttf", "woff2"}) {
        SCOPED_TRACE(format);
        const auto freeType = WrittenAndOpened(*font, dir, format, options);
        ASSERT_TRUE(freeType->face);
        EXPECT_TRUE(FT_IS_SCALABLE(freeType->face));
        ASSERT_EQ(freeType->face->num_fixed_sizes, 1);
        EXPECT_EQ(freeType->face->available_sizes[0].height, recipe.height);
        // Selects the strike itself rather than a scaled size. DrawnArt gets no load flags here,
        // unlike in the outline test, whose flags rule bitmaps out.
        ASSERT_EQ(FT_Select_Size(freeType->face, 0), 0);
        for (int code = 0; code < 256; ++code) {
            const int width = recipe.widths[size_t(code)];
            ASSERT_EQ(DrawnArt(freeType->face, FT_UInt(code + 1), recipe.height, width, 5),
                      formats_test::RecipeArt(recipe, uint8_t(code)) + " advance " +
                          std::to_string(width))
                << "code " << code;
        }
    }
}

TEST(TtfExportRefusal, NamesWhatTheFontCannotHold) {
    struct Case {
        fixture::FontRecipe recipe;
        bool strike;
        const char* error;
    };
    // Ink pixels of a checkerboard touch at corners alone, so none can be joined and each is a
    // rectangle. Code 0 is 255 by 255, 65025 pixels, and the corner at x + y = 0 is paper, so ink
    // gets the smaller half, 32512. The other codes are one pixel wide and stay far below the
    // limit.
    fixture::FontRecipe checkerboard =
        Recipe(255, [](int code) { return uint8_t(code ? 1 : 255); });
    checkerboard.pixel = [](int, int x, int y) { return uint8_t((x + y) % 2); };
    for (const char* format : {"ttf", "woff2"})
        for (const Case& c :
             {Case{checkerboard, false,
                   "a TrueType glyph holds at most 8191 rectangles of ink (4 points each), and "
                   "code 0 would need 32512"},
              Case{Recipe(200, [](int) { return uint8_t(4); }), true,
                   "at most 128 rows below the baseline (the font has 190), and its strike would "
                   "not fit"},
              Case{Recipe(10, [](int) { return uint8_t(0); }), false,
                   "every glyph has width 0, so there is nothing to write"}}) {
            auto font = formats_test::LoadRecipe(c.recipe);
            fixture::TempDir dir;
            WriteOptions options;
            // Shared by the three cases. With the 200-row font it leaves 200 - 10 = 190 rows below
            // the baseline, more than the 128 a strike can have there.
            options.baseline = 10;
            options.strike = c.strike;
            const auto path = dir / ("font." + std::string(format));
            const auto written = FormatNamed(format)->WriteFile(*font, path, options);
            EXPECT_FALSE(written.ok);
            EXPECT_NE(written.error.find(c.error), std::string::npos) << written.error;
            EXPECT_FALSE(fs::exists(path));
        }
}

}  // namespace

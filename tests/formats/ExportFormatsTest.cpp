/*
 * Checks the PNG sheet pixel by pixel and the rules that turn a file name into a format. The sheet
 * test writes a font made from a recipe, decodes the picture and works out each pixel's grey from
 * the same recipe. The name tests are tables of cases for three questions: which format a path
 * stands for, which one reads it, and which format and path an export ends up with. These pass
 * names alone, and a missing format is compared as an empty string.
 */
#include <gtest/gtest.h>


#include "FormatTestSupport.h"
#include "runeset/formats/ExportTarget.h"
#include "runeset/formats/Formats.h"
#include "runeset/formats/PngSheetFormat.h"

namespace {

using runeset::formats::FormatNamed;

// MixedRecipe has widths from 0 to 12, so each cell is 12 wide and the sheet is 192 by 112 pixels
// with 7 rows to a cell.
TEST(PngSheet, ShowsSixteenBySixteenCellsAsWideAsTheWidestGlyph) {
    const auto recipe = formats_test::MixedRecipe();
    auto font = formats_test::LoadRecipe(recipe);
    fixture::TempDir dir;
    const auto result = FormatNamed("png")->WriteFile(*font, dir / "sheet.png");
    ASSERT_TRUE(result.ok) << result.error;
    const auto picture = formats_test::DecodePng(fixture::ReadBytes(dir / "sheet.png"));
    ASSERT_EQ(picture.width, 16u * 12);
    ASSERT_EQ(picture.height, 16u * 7);
    for (int code = 0; code < 256; ++code) {
        for (int y = 0; y < 7; ++y) {
            for (int x = 0; x < 12; ++x) {
                // The width is tested first because the recipe's pattern also gives ink beyond a
                // glyph's edge. Code 14 is 1 pixel wide, so x = 1 to 11 of its cell must have the
                // beyond-glyph grey. Any value other than 0 counts as full ink.
                const uint8_t grey = x >= recipe.widths[size_t(code)]
                                         ? runeset::formats::kSheetBeyondGlyph
                                     : recipe.pixel(code, x, y) ? runeset::formats::kSheetInk
                                                                : runeset::formats::kSheetPaper;
                // Codes run along the rows, 16 to each. Code 17 is in column 1 of row 1, so its
                // pixel (2, 3) is at (12 + 2, 7 + 3) = (14, 10). Three equal channels make the
                // grey.
                ASSERT_EQ(picture.At(uint32_t(code % 16 * 12 + x), uint32_t(code / 16 * 7 + y)),
                          std::vector<uint8_t>(3, grey))
                    << code << " " << x << "," << y;
            }
        }
    }
}

// One name and the format it must be taken for.
struct PathCase {
    const char* path;
    const char* format;  // empty when the name stands for no format
};

class FormatOfPath : public testing::TestWithParam<PathCase> {};

// The paths need not exist, since only their text matters here.
TEST_P(FormatOfPath, GoesByTheEndingIgnoringCaseAndGzip) {
    const auto* format = runeset::formats::FormatOfPath(GetParam().path);
    EXPECT_EQ(format ? std::string(format->Name()) : std::string(), GetParam().format);
}

// The refused names mark the limits: .f needs two digits, a name needs something before its
// ending, .gz alone says nothing, and an ending on a folder does not count for the file inside it.
INSTANTIATE_TEST_SUITE_P(
    Names, FormatOfPath,
    testing::Values(PathCase{"a/b/font.zeb", "zeb"}, PathCase{"Lat2-Terminus16.psf.gz", "psf"},
                    PathCase{"x.psfu", "psf"}, PathCase{"FIXED.BDF", "bdf"},
                    PathCase{"6x13.bdf.gz", "bdf"}, PathCase{"sheet.png", "png"},
                    PathCase{"font.c", "c"}, PathCase{"font.h", "c"}, PathCase{"font.txt", ""},
                    PathCase{"ega.f08", "vga"}, PathCase{"VGA.F16.gz", "vga"},
                    PathCase{"dos.fnt", "vga"}, PathCase{"x.f1", ""}, PathCase{"x.fa6", ""},
                    PathCase{".f14", ""}, PathCase{"psf", ""}, PathCase{"font.gz", ""},
                    PathCase{"folder.psf/font", ""}));

// A name two formats claim is read by the one that reads: a header is no C source to read.
TEST(FormatToRead, TakesTheFirstFormatOfTheEndingThatReads) {
    // font.h is where this differs from FormatOfPath, which answers "c" for the same name.
    for (const auto& [path, format] :
         {std::pair{"font.h", "gfx"}, std::pair{"FONT.H.gz", "gfx"}, std::pair{"font.c", "c"},
          std::pair{"dos.fnt", "vga"}, std::pair{"font.txt", ""}}) {
        const auto* read = runeset::formats::FormatToRead(path);
        EXPECT_EQ(read ? std::string(read->Name()) : std::string(), format) << path;
    }
}

// One export request, made of the typed name and the picked format, with the outcome it must have.
struct TargetCase {
    const char* typed;
    const char* picked;  // the format picked in a dialog or with --to; empty for none
    const char* path;    // the file written; empty when nothing is
    const char* format;  // the format it is written in; empty when nothing is
    const char* error;   // why not, or empty when only a format is missing
};

class ExportTarget : public testing::TestWithParam<TargetCase> {};

TEST_P(ExportTarget, TakesTheFormatFromAKnownEndingAndThePickOnlyForTheRest) {
    const auto& param = GetParam();
    // An empty pick is passed as a null pointer, meaning that no format was picked.
    const auto target = runeset::formats::ChooseExportTarget(
        param.typed, *param.picked ? FormatNamed(param.picked) : nullptr);
    EXPECT_EQ(target.format ? std::string(target.format->Name()) : std::string(), param.format);
    // The path is compared only when a format was chosen; the error is compared in every case.
    if (target.format) {
        EXPECT_EQ(target.path, param.path);
    }
    EXPECT_EQ(target.error, param.error);
}

INSTANTIATE_TEST_SUITE_P(
    Names, ExportTarget,
    testing::Values(
        TargetCase{"dir/x.png", "psf", "dir/x.png", "png", ""},
        TargetCase{"x.BDF", "c", "x.BDF", "bdf", ""}, TargetCase{"x.h", "", "x.h", "c", ""},
        TargetCase{"dir/x", "psf", "dir/x.psf", "psf", ""},
        TargetCase{"dir/x", "c", "dir/x.c", "c", ""}, TargetCase{"x.v2", "bdf", "x.v2", "bdf", ""},
        TargetCase{"x.zeb", "png", "x.zeb", "zeb", ""}, TargetCase{"x", "", "", "", ""},
        TargetCase{"x.txt", "", "", "", ""},
        TargetCase{"x.psf.gz", "psf", "", "",
                   "fonts are written uncompressed; leave out the .gz of 'x.psf.gz'"},
        TargetCase{"x.GZ", "bdf", "", "",
                   "fonts are written uncompressed; leave out the .gz of 'x.GZ'"},
        TargetCase{"dir/", "bdf", "", "", "'dir/' names a folder, not a file"},
        TargetCase{"x.fnt", "", "x.fnt", "vga", ""}, TargetCase{"x.fnt", "bdf", "x.fnt", "vga", ""},
        TargetCase{"x.FNT", "winfnt", "x.FNT", "winfnt", ""},
        TargetCase{"dir/x", "winfnt", "dir/x.fnt", "winfnt", ""},
        TargetCase{"x.fon", "", "x.fon", "fon", ""}, TargetCase{"x.h", "gfx", "x.h", "gfx", ""},
        TargetCase{"dir/x", "gfx", "dir/x.h", "gfx", ""}, TargetCase{"x.c", "gfx", "x.c", "c", ""},
        TargetCase{"x.fnt", "bmfont", "x.fnt", "bmfont", ""},
        TargetCase{"dir/x", "bmfont", "dir/x.fnt", "bmfont", ""}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

}  // namespace

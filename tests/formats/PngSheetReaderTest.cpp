/*
 * Checks how a picture of 16 x 16 glyph cells becomes a font, with sheets made in memory rather
 * than stored. A sheet is either painted pixel by pixel through Sheet or exported from a recipe by
 * the "png" format, then handed to ReadPngSheet. The font that comes back is compared by width and
 * pixel, or as FontArt text, where '#' is ink, '.' is paper and '/' parts the rows. Codes run
 * across the sheet and then down, so a cell's code is its row * 16 + its column. Further tables
 * cover the error messages, the cell size proposed for a picture and cell sizes given as text.
 */
#include <gtest/gtest.h>

#include "FormatTestSupport.h"
#include "PictureInkCases.h"
#include "runeset/EFontBaseService.h"
#include "runeset/formats/FormatError.h"
#include "runeset/formats/Formats.h"
#include "runeset/formats/PngSheetReader.h"

namespace {

using formats_test::FontArt;
using formats_test::RgbaPng;
using runeset::formats::CellSize;
using runeset::formats::ReadOptions;
using runeset::formats::ReadPngSheet;

// The fields are in the order in which Sheet lays the bytes out for RgbaPng.
struct Rgba {
    uint8_t r, g, b, a;
};

// A picture of width × height pixels, each given by pixel(x, y).
std::vector<uint8_t> Sheet(uint32_t width, uint32_t height,
                           const std::function<Rgba(uint32_t x, uint32_t y)>& pixel) {
    // Pixels are appended row by row from the top, so pixel is called exactly once for each
    // position, with x running fastest.
    std::vector<uint8_t> rgba;
    for (uint32_t y = 0; y < height; ++y) {
        for (uint32_t x = 0; x < width; ++x) {
            const Rgba p = pixel(x, y);
            rgba.insert(rgba.end(), {p.r, p.g, p.b, p.a});
        }
    }
    return RgbaPng(width, height, rgba);
}

constexpr Rgba kWhite{255, 255, 255, 255}, kBlack{0, 0, 0, 255};

// The sheet the export writes of the recipe's font, read back.
runeset::formats::DecodedFont ExportAndRead(const fixture::FontRecipe& recipe,
                                            const ReadOptions& options = {}) {
    auto font = formats_test::LoadRecipe(recipe);
    fixture::TempDir dir;
    const auto written = runeset::formats::FormatNamed("png")->WriteFile(*font, dir / "sheet.png");
    // An ASSERT cannot be used in a function that returns a value, so after a failed export this
    // records the message and still goes on to read.
    EXPECT_TRUE(written.ok) << written.error;
    return ReadPngSheet(fixture::ReadBytes(dir / "sheet.png"), options);
}

struct RoundTripCase {
    const char* name;
    fixture::FontRecipe recipe;
};

// Only the widths are replaced; the ink still comes from the mixed recipe's pixel function. There
// must be 256 widths, since the round trip looks one up for every code.
fixture::FontRecipe WithWidths(uint8_t height, std::vector<uint8_t> widths) {
    fixture::FontRecipe recipe = formats_test::MixedRecipe(height);
    recipe.widths = std::move(widths);
    return recipe;
}

// Widths 0, 1 and 255 side by side, every code a different one of them.
std::vector<uint8_t> ExtremeWidths() {
    std::vector<uint8_t> widths(256);
    // The code modulo 3 picks the width: code 0 gets 0, code 1 gets 1, 'A' (65) gets 255 and code
    // 255 gets 0 again. Neighbouring cells therefore hold the narrowest and the widest glyphs
    // there can be.
    for (int code = 0; code < 256; ++code)
        widths[size_t(code)] = std::array<uint8_t, 3>{0, 1, 255}[code % 3];
    return widths;
}

class PngSheetRoundTrip : public testing::TestWithParam<RoundTripCase> {};

// Widths have to survive as well as pixels, although all cells of a sheet are equally wide. The
// notes must be empty because the reader has no part of an exported sheet to ignore.
TEST_P(PngSheetRoundTrip, GivesBackEveryWidthAndPixel) {
    const auto& recipe = GetParam().recipe;
    const auto read = ExportAndRead(recipe);
    ASSERT_TRUE(read.font);
    EXPECT_TRUE(read.notes.empty());
    runeset::EFontBaseService service(read.font.get());
    // Height and width are asserted before the pixels are compared, so that the loops do not ask
    // for pixels outside a glyph that came back too small.
    ASSERT_EQ(service.GetHeight(), recipe.height);
    for (int code = 0; code < 256; ++code) {
        ASSERT_EQ(service.GetCharWidth(uint8_t(code)), recipe.widths[size_t(code)])
            << "code " << code;
        for (int y = 0; y < recipe.height; ++y)
            for (int x = 0; x < recipe.widths[size_t(code)]; ++x)
                ASSERT_EQ(service.GetPixel(uint8_t(code), x, y, 0),
                          recipe.pixel(code, x, y) ? 255 : 0)
                    << "code " << code << " at " << x << "," << y;
    }
}

// Besides mixed widths, the cases go to the limits: widths 0, 1 and 255, glyphs that leave no
// spare column in their cell, and heights of 1 and 255, the largest a uint8_t holds.
INSTANTIATE_TEST_SUITE_P(
    Fonts, PngSheetRoundTrip,
    testing::Values(RoundTripCase{"MixedWidths", formats_test::MixedRecipe(7)},
                    RoundTripCase{"Widths0And1And255", WithWidths(3, ExtremeWidths())},
                    RoundTripCase{"EveryGlyphAsWideAsTheCell",
                                  WithWidths(16, fixture::UniformWidths(8))},
                    RoundTripCase{"OneHigh", WithWidths(1, ExtremeWidths())},
                    RoundTripCase{"Tall", WithWidths(255, std::vector<uint8_t>(256, 2))}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PngSheet, OnlyOneGlyphWithWidthStillGivesEveryOtherWidthZero) {
    fixture::FontRecipe recipe = WithWidths(5, std::vector<uint8_t>(256, 0));
    // The one glyph with a width is in the last cell. It makes the cells wide enough to be seen,
    // while the other 255 must come back with width 0 and not as blank glyphs of the cell's width.
    recipe.widths[255] = 3;
    const auto read = ExportAndRead(recipe);
    ASSERT_TRUE(read.font);
    runeset::EFontBaseService service(read.font.get());
    for (int code = 0; code < 256; ++code)
        EXPECT_EQ(service.GetCharWidth(uint8_t(code)), recipe.widths[size_t(code)]) << code;
}

class PngSheetInk : public testing::TestWithParam<fixture::PictureInkCase> {};

// Each cell of a 2x2-cell sheet has one pixel of the colour at (1, 0) on white.
TEST_P(PngSheetInk, IsWhatLooksDarkerThanMidGreyOnWhitePaper) {
    const auto& colour = GetParam();
    // 32 / 16 gives cells of 2x2, so the remainders by 2 are the position inside a cell, and the
    // same glyph stands in each.
    const auto bytes = Sheet(32, 32, [&](uint32_t x, uint32_t y) {
        return x % 2 == 1 && y % 2 == 0 ? Rgba{colour.red, colour.green, colour.blue, colour.alpha}
                                        : kWhite;
    });
    const auto read = ReadPngSheet(bytes, {});
    ASSERT_TRUE(read.font);
    // The first cell, one in the middle and the last stand for the rest. Ink at column 1 of row 0
    // reads as ".#/..", and a colour too light to be ink leaves the glyph blank.
    for (int code : {0, 77, 255})
        EXPECT_EQ(FontArt(*read.font, uint8_t(code)), colour.ink ? ".#/.." : "../..");
}

INSTANTIATE_TEST_SUITE_P(Colours, PngSheetInk, testing::ValuesIn(fixture::kPictureInkCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PngSheet, TransparentPaperReadsAsPaper) {
    // As image editors often save them: ink opaque, paper transparent.
    const auto bytes = Sheet(16 * 3, 16 * 2, [](uint32_t x, uint32_t y) {
        // The transparent pixels are black underneath, so a reader that ignored alpha would take
        // the whole sheet for ink. In cells of 3x2 the ink is at column 0 of row 0 and column 1 of
        // row 1, hence "#../.#.".
        return x % 3 == y % 2 ? Rgba{20, 20, 20, 255} : Rgba{0, 0, 0, 0};
    });
    const auto read = ReadPngSheet(bytes, {});
    ASSERT_TRUE(read.font);
    EXPECT_EQ(FontArt(*read.font, 'A'), "#../.#.");
}

TEST(PngSheet, ForeignSheetGivesEveryGlyphTheCellWidth) {
    // Nothing in this picture marks a glyph's width, so the reader has to fall back on the cell's
    // 5 pixels. The ink in the bottom left corner shows that all 9 rows are read and in the right
    // order.
    const auto bytes = Sheet(16 * 5, 16 * 9, [](uint32_t x, uint32_t y) {
        return x % 5 == 0 && y % 9 == 8 ? kBlack : kWhite;
    });
    const auto read = ReadPngSheet(bytes, {});
    ASSERT_TRUE(read.font);
    runeset::EFontBaseService service(read.font.get());
    EXPECT_EQ(service.GetHeight(), 9);
    for (int code = 0; code < 256; ++code)
        ASSERT_EQ(service.GetCharWidth(uint8_t(code)), 5) << code;
    EXPECT_EQ(FontArt(*read.font, 200), "...../...../...../...../...../...../...../...../#....");
}

TEST(PngSheet, GivenCellsComeFromTheTopLeftAndTheRestIsNoted) {
    // Cells of 4x3 in a picture with a margin of 6 pixels to the right and 2 below.
    const auto bytes = Sheet(16 * 4 + 6, 16 * 3 + 2, [](uint32_t x, uint32_t y) {
        const bool inCells = x < 64 && y < 48;
        // The margin is black so that cells taken from the wrong place would pick up ink. Code 255
        // is the cell that borders it on both sides, covering x 60 to 63 and y 45 to 47.
        return inCells ? (x % 4 == y % 3 ? kBlack : kWhite) : kBlack;
    });
    ReadOptions options;
    // The size must be given here: 70x50 does not divide into 16 x 16 cells, and without a size
    // such a picture is refused.
    options.cell = {4, 3};
    const auto read = ReadPngSheet(bytes, options);
    ASSERT_TRUE(read.font);
    EXPECT_EQ(FontArt(*read.font, 255), "#.../.#../..#.");
    ASSERT_EQ(read.notes.size(), 1u);
    EXPECT_EQ(read.notes[0],
              "read 16 x 16 cells of 4x3 pixels from the top left 64x48 pixels of "
              "the picture and ignored the rest of its 70x50");
}

TEST(PngSheet, TrimKeepsEachGlyphsInkAndHalfTheCellForAnEmptySpace) {
    // 'A' has ink in columns 2 to 4 of 8, 'B' in column 7, the space and 'C' none.
    const auto bytes = Sheet(16 * 8, 16 * 2, [](uint32_t x, uint32_t y) {
        // The code is worked back from the position: x 10, y 8 is in row 4, column 1, which is 4 *
        // 16 + 1 = 65 or 'A', at column 2 of its cell.
        const uint32_t code = y / 2 * 16 + x / 8, column = x % 8;
        // Column 3 of 'A' has ink only in the upper row. The gap this leaves in the lower row lies
        // between inked columns and must stay, giving "###/#.#".
        const bool ink =
            (code == 'A' && column >= 2 && column <= 4 && (column != 3 || y % 2 == 0)) ||
            (code == 'B' && column == 7);
        return ink ? kBlack : kWhite;
    });
    ReadOptions options;
    options.trim = true;
    const auto read = ReadPngSheet(bytes, options);
    ASSERT_TRUE(read.font);
    EXPECT_EQ(FontArt(*read.font, 'A'), "###/#.#");
    EXPECT_EQ(FontArt(*read.font, 'B'), "#/#");
    // A space without ink would trim to nothing, so it keeps half the cell, 8 / 2 = 4 columns.
    // Other glyphs without ink, such as 'C' below, do shrink to width 0.
    EXPECT_EQ(FontArt(*read.font, ' '), "..../....");
    EXPECT_EQ(FontArt(*read.font, 'C'), "/");
}

TEST(PngSheet, TrimWorksWithinTheWidthTheExportMarked) {
    fixture::FontRecipe recipe = WithWidths(2, fixture::UniformWidths(6));
    recipe.widths['A'] = 4;
    // 'A' is 4 wide in cells of 6, with ink in columns 1 and 2. What the export puts in columns 4
    // and 5 of that cell must not count as ink, or the trimmed 'A' would be wider than "##/##".
    recipe.pixel = [](int code, int x, int) {
        return uint8_t(code == 'A' ? x == 1 || x == 2 : x == 0);
    };
    ReadOptions options;
    options.trim = true;
    const auto read = ExportAndRead(recipe, options);
    ASSERT_TRUE(read.font);
    EXPECT_EQ(FontArt(*read.font, 'A'), "##/##");
    EXPECT_EQ(FontArt(*read.font, 'Z'), "#/#");
}

// An empty cell leaves the reader to work the size out from the picture. The error is only the
// beginning of the message expected.
struct SheetErrorCase {
    const char* name;
    std::vector<uint8_t> bytes;
    CellSize cell;
    const char* error;
};

std::vector<uint8_t> White(uint32_t width, uint32_t height) {
    return Sheet(width, height, [](uint32_t, uint32_t) { return kWhite; });
}

// The closing IEND chunk takes 12 bytes, so removing 20 also damages the chunk before it. The
// input must be at least 20 bytes long, or the new size would wrap around.
std::vector<uint8_t> Cut(std::vector<uint8_t> bytes) {
    bytes.resize(bytes.size() - 20);
    return bytes;
}

class PngSheetError : public testing::TestWithParam<SheetErrorCase> {};

TEST_P(PngSheetError, SaysWhatIsWrong) {
    const auto& param = GetParam();
    ReadOptions options;
    options.cell = param.cell;
    try {
        ReadPngSheet(param.bytes, options);
        // FAIL returns from the test without throwing, so the handler below does not see it. An
        // exception of another type is not caught here and fails the test as well.
        FAIL() << "no error";
    } catch (const runeset::formats::FormatError& error) {
        // Searching backwards from position 0 can only match at the start, which makes this a
        // prefix test. Messages that end in an open bracket go on with details the table does not
        // pin down.
        EXPECT_EQ(std::string(error.what()).rfind(param.error, 0), 0u) << error.what();
    }
}

// Each picture is chosen to reach one particular check. 4096 / 16 gives cells of 256, one more
// than a glyph may have, while 4096 itself is still an allowed side and 4097 is not. Given cells
// of 8x16 need 128x256 pixels, so 160x160 is wide enough but too low. Cells 300 high would not fit
// the picture either, yet the glyph limit is what gets reported. The picture that is too large
// gets cells of 8x1, which would fit, so that only its size is at fault.
INSTANTIATE_TEST_SUITE_P(
    Sheets, PngSheetError,
    testing::Values(
        SheetErrorCase{"NotAPicture", {'G', 'I', 'F', '8', '9', 'a'}, {}, "not a PNG picture ("},
        SheetErrorCase{"Empty", {}, {}, "not a PNG picture ("},
        SheetErrorCase{"CutShort", Cut(White(160, 320)), {}, "the PNG picture is damaged ("},
        SheetErrorCase{"NotSixteenCellsAcross",
                       White(100, 160),
                       {},
                       "the picture is 100x160 pixels, which does not divide into 16 x 16 cells"},
        SheetErrorCase{"NotSixteenCellsDown",
                       White(160, 8),
                       {},
                       "the picture is 160x8 pixels, which does not divide into 16 x 16 cells"},
        SheetErrorCase{"CellsTooWide",
                       White(16 * 256, 16),
                       {},
                       "the picture is 4096x16 pixels, so its cells of 256x1 pixels are larger "
                       "than a glyph can be (255x255)"},
        SheetErrorCase{"GivenCellsTooHigh",
                       White(160, 160),
                       {8, 300},
                       "cells of 8x300 pixels are larger than a glyph can be (255x255)"},
        SheetErrorCase{"GivenCellsTooLarge",
                       White(160, 160),
                       {8, 16},
                       "the picture is 160x160 pixels, too small for 16 x 16 cells of 8x16 pixels"},
        SheetErrorCase{
            "GivenCellsEmpty", White(160, 160), {0, 8}, "cells of 0x8 pixels hold nothing"},
        SheetErrorCase{"PictureTooLarge",
                       White(4097, 16),
                       {8, 1},
                       "the picture is 4097x16 pixels, more than 4096 on a side"}),
    [](const auto& info) { return std::string(info.param.name); });

struct ProposalCase {
    const char* name;
    uint32_t width, height;        // the picture's
    std::optional<CellSize> cell;  // proposed
};

class PngSheetProposal : public testing::TestWithParam<ProposalCase> {};

// A proposal is the picture's size / 16, and only one the reader takes.
TEST_P(PngSheetProposal, IsACellSizeTheReaderTakes) {
    const auto& param = GetParam();
    const auto proposed = runeset::formats::ProposedSheetCells({param.width, param.height});
    ASSERT_EQ(proposed.has_value(), param.cell.has_value());
    // Past this point both optionals hold a value, as the assertion above has found them alike, so
    // both can be dereferenced.
    if (!proposed) return;
    EXPECT_EQ(proposed->width, param.cell->width);
    EXPECT_EQ(proposed->height, param.cell->height);
    EXPECT_EQ(runeset::formats::SheetCellsProblem({param.width, param.height}, *proposed),
              std::nullopt);
    ReadOptions options;
    options.cell = *proposed;
    // The proposal is also used for a real read, so that SheetCellsProblem and the reader cannot
    // disagree unnoticed about what is acceptable.
    EXPECT_TRUE(ReadPngSheet(White(param.width, param.height), options).font);
}

// The division rounds down: 100x170 gives 6x10, and the 4 columns and 10 rows left over are no
// obstacle. A height of 16 * 256 + 15 still gives 256, which is over the limit of 255, and a width
// of 15 gives 0, so neither picture gets a proposal.
INSTANTIATE_TEST_SUITE_P(
    Pictures, PngSheetProposal,
    testing::Values(ProposalCase{"SixteenCells", 176, 144, CellSize{11, 9}},
                    ProposalCase{"NotDividingIntoCells", 100, 170, CellSize{6, 10}},
                    ProposalCase{"WidestCells", 16 * 255, 16, CellSize{255, 1}},
                    ProposalCase{"CellsWiderThanAGlyph", 16 * 256, 16, std::nullopt},
                    ProposalCase{"CellsHigherThanAGlyph", 16, 16 * 256 + 15, std::nullopt},
                    ProposalCase{"NarrowerThanSixteenPixels", 15, 160, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

struct CellTextCase {
    const char* text;
    uint32_t width, height;  // 0 x 0 when the text is no cell size
};

class CellSizeText : public testing::TestWithParam<CellTextCase> {};

TEST_P(CellSizeText, IsAWidthAndAHeightOf1To255) {
    // No result is compared as 0 x 0, which cannot be mistaken for a size because a valid one
    // starts at 1.
    const auto cell = runeset::formats::CellSizeOfText(GetParam().text);
    EXPECT_EQ(cell ? cell->width : 0u, GetParam().width);
    EXPECT_EQ(cell ? cell->height : 0u, GetParam().height);
}

// The whole text has to match: a capital X, a missing number, a sign or a trailing space each make
// it no size. The number of eleven digits does not fit 32 bits and must be refused rather than
// wrapped.
INSTANTIATE_TEST_SUITE_P(Texts, CellSizeText,
                         testing::Values(CellTextCase{"8x16", 8, 16}, CellTextCase{"255x1", 255, 1},
                                         CellTextCase{"0x16", 0, 0}, CellTextCase{"8x256", 0, 0},
                                         CellTextCase{"8X16", 0, 0}, CellTextCase{"8x", 0, 0},
                                         CellTextCase{"x16", 0, 0}, CellTextCase{"8x16 ", 0, 0},
                                         CellTextCase{"-8x16", 0, 0}, CellTextCase{"", 0, 0},
                                         CellTextCase{"99999999999x1", 0, 0}));

}  // namespace

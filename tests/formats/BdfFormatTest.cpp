/*
 * Feeds BDF fonts to the reader that FormatNamed("bdf") gives and compares the glyphs with
 * pictures in which '#' is ink, '.' is paper and '/' parts the rows. Import tests check that a
 * glyph's box, its DWIDTH and the font's baseline put the ink in the right cell, and that the
 * notes count what was skipped or cut off. Export tests write a font made from a recipe into a
 * temporary folder, look at the text and read it back against the same recipe. The last table
 * breaks a small font in many ways and holds each error to its exact words. The tables lean on the
 * text builders above them, so a change to a builder's header or rows moves the expected art or
 * line numbers.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>

#include "FormatTestSupport.h"
#include "HostileFiles.h"
#include "runeset/CodePage.h"
#include "runeset/EFontBaseService.h"
#include "runeset/formats/Formats.h"
#include "runeset/formats/FreeTypeFont.h"

namespace {

namespace fs = std::filesystem;
using formats_test::FontArt;
using runeset::formats::FormatNamed;

std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

// Glyphs that sit above and below the baseline, reach outside their cell, carry padding bits
// past their box, or must be skipped; with comments, blank lines and indented lines in between.
const std::string kPlacementBdf = R"(STARTFONT 2.1
COMMENT made by hand
FONT -test-placement
SIZE 8 75 75
FONTBOUNDINGBOX 6 8 -1 -2

STARTPROPERTIES 3
COPYRIGHT "Public ""domain"""
FONT_ASCENT 6
FONT_DESCENT "2"
ENDPROPERTIES
CHARS 7
STARTCHAR A
ENCODING 65
SWIDTH 500 0
DWIDTH 5 0
BBX 3 4 1 0
BITMAP
40
A0
E0
A0
ENDCHAR
STARTCHAR g
  ENCODING 103
DWIDTH 4 0
BBX 3 5 0 -2
COMMENT a descender
BITMAP
60
a0
60
20
C0
ENDCHAR
STARTCHAR cut
ENCODING 200
DWIDTH 2 0
BBX 4 2 -1 5
BITMAP
80
FF
ENDCHAR
STARTCHAR space
ENCODING 32
DWIDTH 0 0
BBX 0 0 0 0
BITMAP
ENDCHAR
STARTCHAR snowman
ENCODING 9731
DWIDTH 3 0
BBX 1 1 0 0
BITMAP
80
ENDCHAR
STARTCHAR A.alt
ENCODING 65
DWIDTH 1 0
BBX 1 1 0 0
BITMAP
80
ENDCHAR
STARTCHAR unencoded
ENCODING -1 66
DWIDTH 1 0
BBX 1 1 0 0
BITMAP
80
ENDCHAR
ENDFONT
)";

// Turns each line end into the two bytes Windows writes, so the reader has to drop the '\r' before
// it takes a number, a keyword or a BITMAP row.
std::string WithCrLf(const std::string& text) {
    std::string out;
    for (char c : text) out += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return out;
}

// One packing of the same font text. The test body is shared, so art, widths and notes must come
// out the same whichever packing is read.
struct PlacementCase {
    const char* name;
    std::vector<uint8_t> bytes;
};

class BdfPlacement : public testing::TestWithParam<PlacementCase> {};

// A box's top row in the cell is ascent - y offset - box height. With ascent 6, 'A' (BBX 3 4 1 0)
// starts at row 6 - 0 - 4 = 2 and one column in; 'g' (3 5 0 -2) starts at row 6 + 2 - 5 = 3 and
// reaches the last row, 7. Code 200 (4 2 -1 5) starts at row -1, so its first row is lost, and of
// its second only x 0 and 1 of -1 to 2 can show.
TEST_P(BdfPlacement, PutsEachBitmapByItsBoxAndTheBaselineIntoTheSharedHeight) {
    const auto result = FormatNamed("bdf")->Read(GetParam().bytes, "placement.bdf");
    ASSERT_TRUE(result.font) << result.error;
    auto& font = *result.font;
    runeset::EFontBaseService service(&font);
    // FONT_ASCENT 6 plus FONT_DESCENT 2, the latter given in quotes, which must not keep it from
    // being read as a number.
    EXPECT_EQ(service.GetHeight(), 8);
    EXPECT_EQ(FontArt(font, 'A'), "...../...../..#../.#.#./.###./.#.#./...../.....");
    EXPECT_EQ(FontArt(font, 'g'), "..../..../..../.##./#.#./.##./..#./##..");
    EXPECT_EQ(FontArt(font, 200), "##/../../../../../../..");
    EXPECT_EQ(service.GetCharWidth(' '), 0);
    EXPECT_EQ(service.GetPixel('A', 2, 2, 0), 255);
    // Codes with no usable glyph must stay at width 0. This covers 66 too: the glyph "ENCODING -1
    // 66" is skipped by its first number, and the second must not give it a place.
    for (int code = 0; code < 256; ++code) {
        if (code != 'A' && code != 'g' && code != 200) {
            ASSERT_EQ(service.GetCharWidth(uint8_t(code)), 0) << code;
        }
    }
    // The notes come in a fixed order, and the whole list is compared. The two skipped glyphs are
    // the ones with ENCODING 9731 and -1; the repeated one is A.alt, which must not replace the
    // first 'A'. The 252 empty codes are 256 less 'A', 'g', 200 and the space, which counts as
    // given although its width is 0.
    EXPECT_EQ(result.notes,
              (std::vector<std::string>{
                  "skipped 2 glyphs with an ENCODING outside 0 to 255",
                  "skipped 1 glyph with an ENCODING an earlier glyph already had",
                  "cut off the ink of 1 glyph reaching outside the cell (DWIDTH wide, "
                  "FONT_ASCENT + FONT_DESCENT high)",
                  "no glyph for 252 codes, left empty (width 0)"}));
}

// All three cases are read under the name placement.bdf, so the gzip packing has to be told from
// the bytes and not from the file's ending.
INSTANTIATE_TEST_SUITE_P(Texts, BdfPlacement,
                         testing::Values(PlacementCase{"Unix", Bytes(kPlacementBdf)},
                                         PlacementCase{"Windows", Bytes(WithCrLf(kPlacementBdf))},
                                         PlacementCase{"Gzip",
                                                       formats_test::Gzip(Bytes(kPlacementBdf))}),
                         [](const auto& info) { return std::string(info.param.name); });

// A font 4 rows high (ascent 3) with one glyph, at the last code: a row drawn past its glyph
// would leave the glyph block.
std::string LastGlyphFont(const std::string& glyph) {
    // The text given must end in a newline, or ENDCHAR would run into its last row. With ascent 3
    // a box starts at cell row 3 - y offset - box height: BBX 11 2 0 0 fills rows 1 and 2, and row
    // 3 lies below the baseline.
    return "STARTFONT 2.1\nFONTBOUNDINGBOX 4 4 0 -1\nSTARTPROPERTIES 2\nFONT_ASCENT 3\n"
           "FONT_DESCENT 1\nENDPROPERTIES\nCHARS 1\nSTARTCHAR last\nENCODING 255\n" +
           glyph + "ENDCHAR\nENDFONT\n";
}

// A glyph for LastGlyphFont with the cell it must give. The flag clipped is true only where ink
// falls outside the cell; paper or padding bits out there must not raise the note.
struct RowCase {
    const char* name;
    std::string glyph;  // DWIDTH, BBX, BITMAP and the rows
    std::string art;
    bool clipped;
};

// A BITMAP row of a box columns wide, ink in the columns given.
std::string HexRow(int columns, std::initializer_list<int> ink) {
    // Rounds up to whole bytes, as BDF rows are padded: 270 columns take 34 bytes, which hold 272
    // bits. The leftmost column is the highest bit, so column 9 sets 0x80 >> 1 = 0x40 in byte 1. A
    // column must lie within those bytes, as the index is not checked; asking for 272 columns lets
    // a case put ink into the padding of a box 270 wide.
    std::vector<uint8_t> bits(size_t(columns + 7) / 8);
    for (int column : ink) bits[size_t(column / 8)] |= uint8_t(0x80 >> column % 8);
    std::string row;
    for (uint8_t byte : bits) {
        // Two hex digits and the closing zero that snprintf writes.
        char digits[3];
        std::snprintf(digits, sizeof digits, "%02X", byte);
        row += digits;
    }
    return row + "\n";
}

std::string Repeated(const std::string& text, int count) {
    std::string out;
    for (int time = 0; time < count; ++time) out += text;
    return out;
}

// A row of art width pixels wide, ink at the x given.
std::string ArtRow(int width, std::initializer_list<int> ink) {
    // Each x must be below width, since the index is not checked. An empty list gives a row of
    // paper.
    std::string row(size_t(width), '.');
    for (int x : ink) row[size_t(x)] = '#';
    return row;
}

// The art of the 4 rows of LastGlyphFont's cell, width wide, its third row given.
std::string ThirdRowArt(int width, const std::string& row) {
    // The third row is the one just above the baseline: a box one row high at y offset 0 starts at
    // 3 - 0 - 1 = 2, counted from 0.
    const std::string paper(size_t(width), '.');
    return paper + "/" + paper + "/" + row + "/" + paper;
}

// Each case is a whole font with a single glyph, so a failure points to one way of placing or
// cutting rows.
class BdfRows : public testing::TestWithParam<RowCase> {};

// The art shows every pixel of the cell, so bits left over from a neighbouring row or from the
// padding show up as well as missing ink. The note is checked in both directions: it must be there
// when ink was cut and absent when it was not.
TEST_P(BdfRows, GiveEveryPixelOfTheCellInkOrPaper) {
    const auto result = FormatNamed("bdf")->Read(Bytes(LastGlyphFont(GetParam().glyph)), "rows");
    ASSERT_TRUE(result.font) << result.error;
    EXPECT_EQ(FontArt(*result.font, 255), GetParam().art);
    EXPECT_EQ(formats_test::HasNoteWith(result.notes, "cut off the ink of 1 glyph"),
              GetParam().clipped);
}

// A cell column is the box column plus the x offset: at offset -500, column 502 lands on x 2 and
// column 499 on x -1, which is cut. For rows, BBX 2 600 0 -300 starts at 3 + 300 - 600 = -297, so
// 297 rows come first, then the 4 that show, then 299 below. Digits missing at a row's end are
// paper, so "F" in a box 12 wide inks 4 columns. In the byte 1F of a box 3 wide all the ink is
// padding, so nothing counts as cut.
INSTANTIATE_TEST_SUITE_P(
    Glyphs, BdfRows,
    testing::Values(
        RowCase{"WidthNotWholeBytes", "DWIDTH 11 0\nBBX 11 2 0 0\nBITMAP\nFFE0\n8020\n",
                ".........../###########/#.........#/...........", false},
        RowCase{"OddDigitsInLowerCase", "DWIDTH 10 0\nBBX 10 1 0 1\nBITMAP\na5c\n",
                "........../#.#..#.###/........../..........", false},
        RowCase{"RowShorterThanTheBox", "DWIDTH 12 0\nBBX 12 1 0 0\nBITMAP\nF\n",
                "............/............/####......../............", false},
        RowCase{"PaddingPastTheBox", "DWIDTH 5 0\nBBX 3 1 1 0\nBITMAP\nFF\n",
                "...../...../.###./.....", false},
        RowCase{"IndentedRowsAmongCommentsAndBlankLines",
                "DWIDTH 4 0\nBBX 4 2 0 0\nBITMAP\n  F0 \t\nCOMMENT 90\n\n\t90\r\n",
                "..../####/#..#/....", false},
        RowCase{"LeftOfTheCell", "DWIDTH 4 0\nBBX 4 1 -2 0\nBITMAP\nF0\n", "..../..../##../....",
                true},
        RowCase{"RightOfTheCell", "DWIDTH 3 0\nBBX 4 1 1 0\nBITMAP\nF0\n", ".../.../.##/...", true},
        RowCase{"AboveAndBelowTheCell",
                "DWIDTH 2 0\nBBX 2 6 0 -2\nBITMAP\nC0\n40\n80\n40\n80\nC0\n", ".#/#./.#/#.", true},
        RowCase{"PaperAboveAndBelowTheCell",
                "DWIDTH 2 0\nBBX 2 6 0 -2\nBITMAP\n00\n40\n80\n"
                "40\n80\n00\n",
                ".#/#./.#/#.", false},
        RowCase{"PaddingPastTheBoxInRowsAboveTheCell",
                "DWIDTH 5 0\nBBX 3 6 1 -1\nBITMAP\n1F\n1F\nE0\nA0\nE0\n00\n",
                ".###./.#.#./.###./.....", false},
        // Rows and columns far from the cell, which are looked at but not kept.
        RowCase{"InkInARowFarBelowTheCell",
                "DWIDTH 2 0\nBBX 2 300 0 -297\nBITMAP\n80\n40\n80\n40\n" + Repeated("00\n", 295) +
                    "40\n",
                "#./.#/#./.#", true},
        RowCase{"InkInARowFarAboveTheCell",
                "DWIDTH 2 0\nBBX 2 600 0 -300\nBITMAP\nC0\n" + Repeated("0\n", 296) +
                    "80\n40\n80\n40\n" + Repeated("00\n", 299),
                "#./.#/#./.#", true},
        RowCase{"PaperInRowsFarAboveAndBelowTheCell",
                "DWIDTH 2 0\nBBX 2 600 0 -300\nBITMAP\n" + Repeated("0\n", 297) +
                    "80\n40\n80\n40\n" + Repeated("00\n", 299),
                "#./.#/#./.#", false},
        RowCase{"InkFarRightOfTheCell",
                "DWIDTH 4 0\nBBX 1000 1 0 0\nBITMAP\n" + HexRow(1000, {0, 3, 900}),
                ThirdRowArt(4, "#..#"), true},
        RowCase{"PaperFarRightOfTheCell",
                "DWIDTH 4 0\nBBX 1000 1 0 0\nBITMAP\n" + HexRow(1000, {0, 3}),
                ThirdRowArt(4, "#..#"), false},
        RowCase{"InkFarLeftOfTheCell",
                "DWIDTH 4 0\nBBX 600 1 -500 0\nBITMAP\n" + HexRow(600, {10, 500, 502}),
                ThirdRowArt(4, "#.#."), true},
        RowCase{"InkJustLeftOfTheCell",
                "DWIDTH 4 0\nBBX 600 1 -500 0\nBITMAP\n" + HexRow(600, {499, 500}),
                ThirdRowArt(4, "#..."), true},
        RowCase{"PaperFarLeftOfTheCell",
                "DWIDTH 4 0\nBBX 600 1 -500 0\nBITMAP\n" + HexRow(600, {500, 502}),
                ThirdRowArt(4, "#.#."), false},
        // The widest glyph shows x = 0 to 254; column 9 lands on x = 0.
        RowCase{"InkOnBothSidesOfTheWidestGlyph",
                "DWIDTH 255 0\nBBX 270 1 -9 0\nBITMAP\n" + HexRow(270, {8, 9, 263, 264}),
                ThirdRowArt(255, ArtRow(255, {0, 254})), true},
        RowCase{"InkAtBothEndsOfTheWidestGlyph",
                "DWIDTH 255 0\nBBX 270 1 -9 0\nBITMAP\n" + HexRow(270, {9, 263}),
                ThirdRowArt(255, ArtRow(255, {0, 254})), false},
        RowCase{"PaddingPastAWideBox",
                "DWIDTH 255 0\nBBX 270 1 -9 0\nBITMAP\n" + HexRow(272, {9, 270, 271}),
                ThirdRowArt(255, ArtRow(255, {0})), false},
        RowCase{"InkJustRightOfTheWidestGlyph",
                "DWIDTH 255 0\nBBX 270 1 -9 0\nBITMAP\n" + HexRow(270, {264}),
                ThirdRowArt(255, ArtRow(255, {})), true},
        // Rows 2 to 5 of the box land on the cell, columns 5 to 10 on the glyph's width.
        RowCase{"TallBoxLeftOfTheCellInPart",
                "DWIDTH 6 0\nBBX 12 8 -5 -3\nBITMAP\n000\n000\n060\n002\n010\n042\n000\n000\n",
                "##..../.....#/..#.../#....#", false},
        RowCase{"TallBoxLeftOfTheCellInPartWithInkOutside",
                "DWIDTH 6 0\nBBX 12 8 -5 -3\nBITMAP\n000\n000\n060\n802\n011\n042\n000\n800\n",
                "##..../.....#/..#.../#....#", true}),
    [](const auto& info) { return std::string(info.param.name); });

// Boxes of every size and offset, many reaching far outside the cell on any side, placed as a
// plain reading of the text places them.
TEST(BdfImport, PlacesEveryBoxAsAPlainReadingOfTheTextDoes) {
    // A fixed seed repeats the engine's numbers, but the standard leaves
    // uniform_int_distribution's method open, so another library may build another text. This does
    // no harm, because the expected glyphs are worked out from the text itself.
    std::mt19937 random(12);
    // Both ends are included. Used as a condition, between(0, 1) holds about half the time and
    // between(0, 3) three times in four.
    const auto between = [&](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    // Ascent 20 and descent 5 make cells 25 rows high, so with y offsets from -60 to 40 a box can
    // lie in part or wholly above or below the cell. CHARS 96 has to follow the loop's count.
    std::string text =
        "STARTFONT 2.1\nFONTBOUNDINGBOX 8 25 0 -5\nSTARTPROPERTIES 2\nFONT_ASCENT 20\n"
        "FONT_DESCENT 5\nENDPROPERTIES\nCHARS 96\n";
    // The codes are doubled, so the glyphs take the even codes 0 to 190 and the odd codes between
    // them have none.
    for (int code = 0; code < 96; ++code) {
        // Width and height are kept in variables because the rows written below must fit the BBX
        // line: a row with more digits than the box takes, or a wrong number of rows, is an error
        // to the reader. A height of 0 is possible and gives a glyph with no rows at all.
        const int width = between(0, 1) ? between(1, 40) : between(200, 400);
        const int height = between(0, 3) ? between(0, 30) : between(40, 120);
        text += "STARTCHAR g" + std::to_string(code) + "\nENCODING " + std::to_string(code * 2) +
                "\nDWIDTH " + std::to_string(between(0, 255)) + " 0\nBBX " + std::to_string(width) +
                " " + std::to_string(height) + " " +
                std::to_string(between(0, 1) ? between(-12, 12) : between(-300, 300)) + " " +
                std::to_string(between(-60, 40)) + "\nBITMAP\n";
        for (int row = 0; row < height; ++row) {
            // Two digits for each started byte: a box 5 wide gets 1 byte, so 2 digits, whose last
            // 3 bits are padding. The digits are random there too, so ink in the padding must be
            // left out by the reader. Three in four digits are forced to 0, which leaves some
            // boxes with only paper outside the cell.
            for (int digit = 0; digit < 2 * ((width + 7) / 8); ++digit)
                text += "0123456789ABCDEF"[between(0, 3) ? 0 : between(0, 15)];
            text += "\n";
        }
        text += "ENDCHAR\n";
    }
    text += "ENDFONT\n";
    // A second, separate reading of the same text gives the expected glyphs and the number of
    // glyphs that lost ink.
    const auto expected = formats_test::ReadBdfText(text);
    // Makes sure the random boxes do reach outside the cells often enough to test the cutting. It
    // also makes the count a plural, which the note searched for below relies on: for one glyph it
    // says "1 glyph".
    ASSERT_GT(expected.clipped, 20);

    const auto result = FormatNamed("bdf")->Read(Bytes(text), "boxes.bdf");
    ASSERT_TRUE(result.font) << result.error;
    formats_test::ExpectGlyphsOfBdfText(*result.font, expected);
    EXPECT_TRUE(formats_test::HasNoteWith(
        result.notes, "cut off the ink of " + std::to_string(expected.clipped) + " glyphs"))
        << testing::PrintToString(result.notes);
}

// Every row of every cell from boxes far wider than a glyph: each row keeps only what can show.
TEST(BdfImport, ReadsBoxesWiderThanAnyGlyphInEveryRowOfTheCell) {
    // A row of 1600 columns is 200 bytes, or 400 hex digits. The text below repeats both numbers
    // as CHARS 64 and BBX 1600, so they must be changed together.
    constexpr int kGlyphs = 64, kWidth = 1600;
    std::string text =
        "STARTFONT 2.1\nFONTBOUNDINGBOX 8 255 0 0\nSTARTPROPERTIES 2\nFONT_ASCENT 255\n"
        "FONT_DESCENT 0\nENDPROPERTIES\nCHARS 64\n";
    // Columns 0, 100 + code and 254 can show in a glyph 255 wide, while the last column, 1599,
    // cannot, so each of the 64 glyphs counts as cut. The middle column differs from glyph to
    // glyph, from 100 to 163, so a row taken from another glyph would be noticed.
    for (int code = 0; code < kGlyphs; ++code)
        text += "STARTCHAR g" + std::to_string(code) + "\nENCODING " + std::to_string(code) +
                "\nDWIDTH 255 0\nBBX 1600 255 0 0\nBITMAP\n" +
                Repeated(HexRow(kWidth, {0, 100 + code, 254, kWidth - 1}), 255) + "ENDCHAR\n";
    text += "ENDFONT\n";
    const auto result = FormatNamed("bdf")->Read(Bytes(text), "wide.bdf");
    ASSERT_TRUE(result.font) << result.error;
    EXPECT_TRUE(formats_test::HasNoteWith(result.notes, "cut off the ink of 64 glyphs"))
        << testing::PrintToString(result.notes);
    for (int code = 0; code < kGlyphs; ++code) {
        // FontArt puts '/' between rows but not after the last, hence 254 rows with a slash and
        // one without.
        const std::string row = ArtRow(255, {0, 100 + code, 254});
        ASSERT_EQ(FontArt(*result.font, uint8_t(code)), Repeated(row + "/", 254) + row) << code;
    }
}

// The row bomb: 122 MiB of rows, of which each cell shows 16.
TEST(BdfHostileInput, ReadsMillionsOfRowsNoCellShowsAsTheBlankGlyphsTheyDraw) {
    // The bytes are gzipped and stay under 200,000, so the cost lies in the rows they unpack to
    // and not in the size of the file.
    const auto bytes = fixture::BdfRowBomb();
    EXPECT_LT(bytes.size(), 200'000u);
    const auto result = FormatNamed("bdf")->Read(bytes, "rows.bdf.gz");
    ASSERT_TRUE(result.font) << result.error;
    // The full list is compared, so a note about cut ink would fail here: the rows outside the
    // cells hold only paper. The 192 codes are 256 less the 64 from 64 to 127.
    EXPECT_EQ(result.notes,
              std::vector<std::string>{"no glyph for 192 codes, left empty (width 0)"});
    for (int code = 0; code < 256; ++code) {
        const bool given = code >= 64 && code < 128;
        // A given glyph is 16 rows of 8 paper pixels. A code without one has width 0, so its 16
        // empty rows leave just the 15 slashes between them.
        ASSERT_EQ(FontArt(*result.font, uint8_t(code)),
                  given ? Repeated("......../", 15) + "........" : std::string(15, '/'))
            << code;
    }
}

// FONTBOUNDINGBOX 4 5 0 -1 is 5 rows high with its bottom 1 below the baseline, so the ascent is 5
// - 1 = 4. The bar (BBX 1 5 1 -1) then starts at row 4 + 1 - 5 = 0 and fills the cell; a wrong
// baseline would cut it.
TEST(BdfImport, TakesTheHeightFromTheFontBoxWhenThePropertiesLackIt) {
    const std::string text =
        "STARTFONT 2.1\nFONTBOUNDINGBOX 4 5 0 -1\nCHARS 1\nSTARTCHAR bar\nENCODING 124\n"
        "DWIDTH 3 0\nBBX 1 5 1 -1\nBITMAP\n80\n80\n80\n80\n80\nENDCHAR\nENDFONT\n";
    const auto result = FormatNamed("bdf")->Read(Bytes(text), "bar.bdf");
    ASSERT_TRUE(result.font) << result.error;
    EXPECT_EQ(FontArt(*result.font, '|'), ".#./.#./.#./.#./.#.");
}

// The family a BDF gives its font: FAMILY_NAME, else the family field of its XLFD FONT name.
TEST(BdfImport, KeepsTheFamilyNameTheFileGives) {
    const std::string glyph =
        "CHARS 1\nSTARTCHAR bar\nENCODING 124\nDWIDTH 3 0\nBBX 1 5 1 -1\nBITMAP\n80\n80\n80\n"
        "80\n80\nENDCHAR\nENDFONT\n";
    // In an XLFD name the fields are parted by dashes: the foundry comes first, here Misc, and the
    // family second, here Fixed.
    const std::string xlfd = "FONT -Misc-Fixed-Medium-R-Normal--5-50-75-75-C-30-ISO8859-1\n";
    // The head goes between STARTFONT and FONTBOUNDINGBOX. The cases fix these rules: the property
    // wins over the FONT line, a doubled quote inside a value stands for one, a family is cut to
    // 1000 characters, and a FONT name that is no XLFD, or none at all, leaves the family empty
    // without an error.
    const struct {
        std::string head;
        std::string family;
    } cases[] = {
        {xlfd + "STARTPROPERTIES 1\nFAMILY_NAME \"Terminus Mono\"\nENDPROPERTIES\n",
         "Terminus Mono"},
        {"STARTPROPERTIES 1\nFAMILY_NAME \"Say \"\"Hi\"\"\"\nENDPROPERTIES\n", "Say \"Hi\""},
        {xlfd, "Fixed"},
        {"STARTPROPERTIES 1\nFAMILY_NAME \"" + std::string(5000, 'x') + "\"\nENDPROPERTIES\n",
         std::string(1000, 'x')},
        {"FONT bar5\n", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.head);
        const std::string text = "STARTFONT 2.1\n" + c.head + "FONTBOUNDINGBOX 4 5 0 -1\n" + glyph;
        const auto result = FormatNamed("bdf")->Read(Bytes(text), "bar.bdf");
        ASSERT_TRUE(result.font) << result.error;
        EXPECT_EQ(result.family, c.family);
    }
}

// Compares all 256 codes with what the recipe draws, so codes of width 0 are checked too. A failed
// ASSERT leaves only this function, and the calling test goes on after it.
void ExpectGlyphsOf(runeset::EZEB& font, const fixture::FontRecipe& recipe) {
    for (int code = 0; code < 256; ++code)
        ASSERT_EQ(FontArt(font, uint8_t(code)), formats_test::RecipeArt(recipe, uint8_t(code)))
            << code;
}

// Goes from recipe to font to file and back. The text is checked on its own as well, since a fault
// shared by writer and reader would cancel out in the round trip.
TEST(BdfExport, WritesEveryCodeWithItsOwnWidthAndReadsBackTheSame) {
    const auto recipe = formats_test::MixedRecipe();
    auto font = formats_test::LoadRecipe(recipe);
    fixture::TempDir dir;
    const auto written = FormatNamed("bdf")->WriteFile(*font, dir / "mixed.bdf");
    ASSERT_TRUE(written.ok) << written.error;
    EXPECT_TRUE(written.notes.empty());

    const auto bytes = fixture::ReadBytes(dir / "mixed.bdf");
    const std::string text(bytes.begin(), bytes.end());
    // A search back from position 0 can match only at the start, so this tests that the file
    // begins with these lines. The 70 is the size in tenths of a point: 7 pixels at 72 dots per
    // inch are 7 points.
    EXPECT_EQ(
        text.rfind(
            "STARTFONT 2.1\nFONT -ZEB-mixed-Medium-R-Normal--7-70-72-72-P-59-FontSpecific-0\n", 0),
        0u);
    // The newline in front keeps a match from starting in the middle of a line. With no baseline
    // given, all 7 rows count as ascent. SWIDTH is in thousandths of the font's size, so 7 pixels
    // of 7 give 1000. A code of width 0 still gets a glyph, with an empty box and no rows.
    for (const char* line :
         {"\nCHARS 256\n", "\nFONT_ASCENT 7\n", "\nFONT_DESCENT 0\n", "\nAVERAGE_WIDTH 59\n",
          "\nCHARSET_REGISTRY \"FontSpecific\"\nCHARSET_ENCODING \"0\"\nENDPROPERTIES\n",
          "\nSTARTCHAR char0\nENCODING 0\nSWIDTH 0 0\nDWIDTH 0 0\nBBX 0 0 0 0\nBITMAP\nENDCHAR\n",
          "\nENCODING 254\nSWIDTH 1000 0\nDWIDTH 7 0\nBBX 7 7 0 0\nBITMAP\n"})
        EXPECT_NE(text.find(line), std::string::npos) << line;
    EXPECT_EQ(text.substr(text.size() - 8), "ENDFONT\n");

    const auto read = FormatNamed("bdf")->ReadFile(dir / "mixed.bdf");
    ASSERT_TRUE(read.font) << read.error;
    // Since all 256 codes were written and no ink lies outside its cell, the reader has nothing to
    // report.
    EXPECT_TRUE(read.notes.empty()) << testing::PrintToString(read.notes);
    ExpectGlyphsOf(*read.font, recipe);
}

// Rows of up to 64 hex digits, where the reader takes many digits at a time.
TEST(BdfExport, ReadsBackGlyphsUpTo255PixelsWideTheSame) {
    fixture::FontRecipe recipe;
    recipe.height = 5;
    // Each code is as wide as its number, so all widths from 0 to 255 occur; 255 pixels take 32
    // bytes, which are the 64 digits.
    for (int code = 0; code < 256; ++code) recipe.widths[size_t(code)] = uint8_t(code);
    // Ink falls where code + 7x + y divides by 3, so every third pixel of a row, moved along by
    // one from row to row and from code to code. Reading a row 8, 16 or 32 columns off changes the
    // picture, as none of these divides by 3.
    recipe.pixel = [](int code, int x, int y) { return uint8_t((code + x * 7 + y) % 3 == 0); };
    auto font = formats_test::LoadRecipe(recipe);
    fixture::TempDir dir;
    ASSERT_TRUE(FormatNamed("bdf")->WriteFile(*font, dir / "wide.bdf").ok);
    const auto read = FormatNamed("bdf")->ReadFile(dir / "wide.bdf");
    ASSERT_TRUE(read.font) << read.error;
    ExpectGlyphsOf(*read.font, recipe);
}

// The baseline is the number of rows above it. The font is 7 rows high, so the cases 0, 3 and 7
// put it above the top row, in between and under the bottom row.
struct BaselineCase {
    const char* name;
    uint8_t baseline;
    const char* codePage;            // whose characters name the glyphs; empty names them by code
    std::vector<std::string> lines;  // lines the text holds
};

// Runs the whole way for each baseline: write with options, look at the text, read back with our
// reader, then with FreeType.
class BdfBaseline : public testing::TestWithParam<BaselineCase> {};

// FreeType reads the file too, as a reader that is not ours.
TEST_P(BdfBaseline, IsWrittenAndReadBackWithTheFontAndItsGlyphNames) {
    const BaselineCase& c = GetParam();
    const auto recipe = formats_test::MixedRecipe(7);
    auto font = formats_test::LoadRecipe(recipe);
    fixture::TempDir dir;
    runeset::formats::WriteOptions options;
    options.charset = "ISO8859-1";  // so that FreeType maps its codes to characters
    options.characters = runeset::CodePage::Named(c.codePage);
    options.baseline = c.baseline;
    options.family = "Fixed Six";
    const auto path = dir / "named.bdf";
    const auto written = FormatNamed("bdf")->WriteFile(*font, path, options);
    ASSERT_TRUE(written.ok) << written.error;

    const auto bytes = fixture::ReadBytes(path);
    const std::string text(bytes.begin(), bytes.end());
    // A newline is asked for on both sides, so each entry must match whole lines; "FONT_ASCENT 0"
    // cannot be met by a longer line. An entry may hold several lines, which ties a glyph's name
    // to its ENCODING.
    for (const std::string& line : c.lines)
        EXPECT_NE(text.find("\n" + line + "\n"), std::string::npos) << line;

    const auto read = FormatNamed("bdf")->ReadFile(path);
    ASSERT_TRUE(read.font) << read.error;
    // The baseline must come back as well as the glyphs, because the picture of a cell looks the
    // same wherever the baseline runs.
    EXPECT_EQ(read.ascent, c.baseline);
    ExpectGlyphsOf(*read.font, recipe);

    // This code page has to agree with the charset written above: FreeType finds glyphs by
    // character, and ISO 8859-1 gives each code the character of the same number.
    runeset::formats::ReadOptions latin1;
    latin1.codePage = runeset::CodePage::Named("iso-8859-1");
    const auto drawn = runeset::formats::ReadFreeType(bytes, latin1);
    EXPECT_EQ(drawn.ascent, c.baseline);
    for (int code = 0; code < 256; ++code)
        ASSERT_EQ(FontArt(*drawn.font, uint8_t(code)),
                  formats_test::RecipeArt(recipe, uint8_t(code)))
            << code;
}

// Ascent and descent add up to 7, and a box's y offset is minus the descent: baseline 3 gives
// descent 4 and BBX 7 7 0 -4. A space in the family becomes '_' in the FONT line. In cp1252 code
// 128 is the euro sign, hence uni20AC, while 129 has no character there and falls back to char129;
// with no code page even the space is named by its code, char32.
INSTANTIATE_TEST_SUITE_P(
    Fonts, BdfBaseline,
    testing::Values(
        BaselineCase{
            "InTheMiddle",
            3,
            "iso-8859-1",
            {"FONT -ZEB-Fixed_Six-Medium-R-Normal--7-70-72-72-P-59-ISO8859-1",
             "FONTBOUNDINGBOX 12 7 0 -4", "FONT_ASCENT 3", "FONT_DESCENT 4", "STARTCHAR space",
             "STARTCHAR uni00E9", "STARTCHAR uni0041", "STARTCHAR uni0000",
             "ENCODING 254\nSWIDTH 1000 0\nDWIDTH 7 0\nBBX 7 7 0 -4"}},
        BaselineCase{"AboveTheTopRow",
                     0,
                     "cp1252",
                     {"FONT_ASCENT 0", "FONT_DESCENT 7", "STARTCHAR uni20AC\nENCODING 128",
                      "STARTCHAR char129\nENCODING 129", "BBX 0 0 0 -7"}},
        BaselineCase{"UnderTheBottomRow",
                     7,
                     "",
                     {"FONT_ASCENT 7", "FONT_DESCENT 0", "STARTCHAR char32", "BBX 7 7 0 0"}}),
    [](const auto& info) { return std::string(info.param.name); });

// What one charset option must lead to: either the end of the FONT line together with the matching
// properties, or, with nameEnd empty, a refusal.
struct CharsetCase {
    const char* charset;
    const char* nameEnd;     // how the FONT line ends; empty when the charset is refused
    const char* properties;  // the CHARSET_ properties
};

class BdfCharset : public testing::TestWithParam<CharsetCase> {};

// A font's codes may be in any order (a console font's are), so only the caller can claim a set.
TEST_P(BdfCharset, ClaimsOnlyTheCharacterSetItIsTold) {
    auto font = formats_test::LoadRecipe(formats_test::MixedRecipe());
    fixture::TempDir dir;
    const auto written =
        FormatNamed("bdf")->WriteFile(*font, dir / "font.bdf", {GetParam().charset});
    // A refused charset must leave no file behind, and the error starts with the path, so that the
    // caller can show it as it stands.
    if (!*GetParam().nameEnd) {
        EXPECT_FALSE(written.ok);
        EXPECT_EQ(
            written.error,
            (dir / "font.bdf").string() + ": '" + GetParam().charset +
                "' is no character set: it needs a registry and an encoding, as in ISO8859-1");
        EXPECT_FALSE(fs::exists(dir / "font.bdf"));
        return;
    }
    ASSERT_TRUE(written.ok) << written.error;
    const auto bytes = fixture::ReadBytes(dir / "font.bdf");
    const std::string text(bytes.begin(), bytes.end());
    // The start is moved past the newline before FONT but the length is not shortened, so the
    // piece takes in the newline that ends the line. That is why the expected ending below has
    // "\n" added.
    const std::string fontLine =
        text.substr(text.find("\nFONT ") + 1, text.find("\nSIZE ") - text.find("\nFONT "));
    EXPECT_TRUE(fontLine.ends_with(std::string(GetParam().nameEnd) + "\n")) << fontLine;
    EXPECT_NE(text.find(GetParam().properties), std::string::npos) << text.substr(0, 500);
    EXPECT_TRUE(FormatNamed("bdf")->ReadFile(dir / "font.bdf").font);
}

// A set needs exactly one dash with text on both sides: KOI8-R becomes registry KOI8 and encoding
// R. In an XLFD name a further dash would start another field, so ISO-8859-1 is refused; so are a
// space and a quote. An empty option is no error and gives FontSpecific-0. Cases are named by
// index because test names cannot hold dashes, spaces or quotes.
INSTANTIATE_TEST_SUITE_P(
    Sets, BdfCharset,
    testing::Values(CharsetCase{"", "-FontSpecific-0",
                                "CHARSET_REGISTRY \"FontSpecific\"\nCHARSET_ENCODING \"0\"\n"},
                    CharsetCase{"ISO8859-1", "-ISO8859-1",
                                "CHARSET_REGISTRY \"ISO8859\"\nCHARSET_ENCODING \"1\"\n"},
                    CharsetCase{"KOI8-R", "-KOI8-R",
                                "CHARSET_REGISTRY \"KOI8\"\nCHARSET_ENCODING \"R\"\n"},
                    CharsetCase{"latin1", "", ""}, CharsetCase{"ISO-8859-1", "", ""},
                    CharsetCase{"-1", "", ""}, CharsetCase{"ISO8859-", "", ""},
                    CharsetCase{"ISO 8859-1", "", ""}, CharsetCase{"ISO8859\"-1", "", ""}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

// A valid font around the glyph lines given: the header takes lines 1 to 9, so a glyph's
// STARTCHAR is line 10, ENCODING 11, DWIDTH 12 and body lines follow from 13.
std::string Font(const std::string& body,
                 const std::string& properties = "FONT_ASCENT 3\nFONT_DESCENT 1\n",
                 const std::string& ending = "ENDCHAR\nENDFONT\n") {
    // The properties given must be two lines, or the line numbers in the expected errors shift. A
    // DWIDTH in the body comes after the one here and takes its place, which the width cases rely
    // on. Another ending leaves out ENDCHAR or ENDFONT to make a file that was cut short.
    return "STARTFONT 2.1\nFONT test\nSIZE 4 75 75\nFONTBOUNDINGBOX 4 4 0 -1\nSTARTPROPERTIES 2\n" +
           properties + "ENDPROPERTIES\nCHARS 1\nSTARTCHAR A\nENCODING 65\nDWIDTH 4 0\n" + body +
           ending;
}

// The error is what follows "font.bdf: ", the name the test hands to the reader.
struct BrokenCase {
    const char* name;
    std::string text;
    const char* error;
};

class BdfBroken : public testing::TestWithParam<BrokenCase> {};

// The message is compared whole, so a new wording or a different line number in the reader has to
// be carried over to the table below.
TEST_P(BdfBroken, GivesAClearErrorNamingTheFileAndLine) {
    const auto result = FormatNamed("bdf")->Read(Bytes(GetParam().text), "font.bdf");
    EXPECT_FALSE(result.font);
    EXPECT_EQ(result.error, std::string("font.bdf: ") + GetParam().error);
}

// A fault in a line names that line: after BBX on 13 and BITMAP on 14, the second row is 16.
// Missing rows are noticed at ENDCHAR, while a bad or missing width, code or box names the glyph's
// STARTCHAR line, 10 in Font. A box 4 wide takes 2 digits, so 0FF0 is too long though it starts
// with a zero; a short row is allowed, so a file cut inside a row is reported by its missing
// ENDCHAR. A surplus row is reported as such even when it is not hexadecimal.
INSTANTIATE_TEST_SUITE_P(
    Texts, BdfBroken,
    testing::Values(
        BrokenCase{"Empty", "", "not a BDF font: the file is empty"},
        BrokenCase{"NotBdf", "\n\nSTARTFONTS 2.1\n",
                   "not a BDF font: it does not start with STARTFONT"},
        BrokenCase{"RowLongerThanBox", Font("BBX 4 2 0 0\nBITMAP\nF0\n0FF0\n"),
                   "line 16: BITMAP row longer than BBX: 4 hex digits for 4 pixels"},
        BrokenCase{"RowNotHex", Font("BBX 4 2 0 0\nBITMAP\nF0\nG0\n"),
                   "line 16: BITMAP row 'G0' is not hexadecimal"},
        BrokenCase{"RowWithSpace", Font("BBX 4 1 0 0\nBITMAP\nF 0\n"),
                   "line 15: BITMAP row 'F 0' is not hexadecimal"},
        BrokenCase{"MoreRows", Font("BBX 4 1 0 0\nBITMAP\nF0\nF0\n"),
                   "line 16: more BITMAP rows than the BBX height 1 of glyph 'A'"},
        BrokenCase{"MoreRowsNotHex", Font("BBX 4 1 0 0\nBITMAP\nF0\nG0\n"),
                   "line 16: more BITMAP rows than the BBX height 1 of glyph 'A'"},
        BrokenCase{"RowWithMoreAfterIt", Font("BBX 4 2 0 0\nBITMAP\nF0\nF0 F0\n"),
                   "line 16: BITMAP row 'F0 F0' is not hexadecimal"},
        BrokenCase{
            "CutInARow", Font("BBX 4 2 0 0\nBITMAP\nF0\nF", "FONT_ASCENT 3\nFONT_DESCENT 1\n", ""),
            "the file ends inside glyph 'A' (line 10), before its ENDCHAR; it may be cut short"},
        BrokenCase{"FewerRows", Font("BBX 4 3 0 0\nBITMAP\nF0\n"),
                   "line 16: glyph 'A' has 1 BITMAP rows, its BBX says 3"},
        BrokenCase{"HugeBoxWithoutRows", Font("BBX 1000000 1000000 0 0\nBITMAP\n"),
                   "line 15: glyph 'A' has 0 BITMAP rows, its BBX says 1000000"},
        BrokenCase{"EndcharMissingBeforeNextGlyph",
                   Font("BBX 4 1 0 0\nBITMAP\nF0\n", "FONT_ASCENT 3\nFONT_DESCENT 1\n",
                        "STARTCHAR B\nENDCHAR\nENDFONT\n"),
                   "line 16: STARTCHAR before the ENDCHAR of glyph 'A' (line 10)"},
        BrokenCase{
            "EndcharMissingAtTheEnd",
            Font("BBX 4 1 0 0\nBITMAP\nF0\n", "FONT_ASCENT 3\nFONT_DESCENT 1\n", ""),
            "the file ends inside glyph 'A' (line 10), before its ENDCHAR; it may be cut short"},
        BrokenCase{
            "EndfontMissing",
            Font("BBX 4 1 0 0\nBITMAP\nF0\n", "FONT_ASCENT 3\nFONT_DESCENT 1\n", "ENDCHAR\n"),
            "the file ends without ENDFONT; it may be cut short"},
        BrokenCase{"CutInTheHeader", "STARTFONT 2.1\nFONT test\n",
                   "the file ends before the first glyph; it may be cut short"},
        BrokenCase{"PropertiesNeverEnd",
                   "STARTFONT 2.1\nSTARTPROPERTIES 1\nFONT_ASCENT 3\nCHARS 1\n",
                   "line 2: STARTPROPERTIES never ends: ENDPROPERTIES is missing"},
        BrokenCase{"NoHeight", "STARTFONT 2.1\nCHARS 0\nENDFONT\n",
                   "neither FONT_ASCENT and FONT_DESCENT nor FONTBOUNDINGBOX tell how high the "
                   "glyphs are"},
        BrokenCase{"HeightZero", Font("BBX 0 0 0 0\nBITMAP\n", "FONT_ASCENT 0\nFONT_DESCENT 0\n"),
                   "the glyphs would be 0 pixels high (FONT_ASCENT 0 + FONT_DESCENT 0); a ZEB font "
                   "takes 1 to 255"},
        BrokenCase{"HeightHuge", Font("BBX 0 0 0 0\nBITMAP\n", "FONT_ASCENT 300\nFONT_DESCENT 1\n"),
                   "the glyphs would be 301 pixels high (FONT_ASCENT 300 + FONT_DESCENT 1); a ZEB "
                   "font takes 1 to 255"},
        BrokenCase{"AscentNotANumber",
                   Font("BBX 0 0 0 0\nBITMAP\n", "FONT_ASCENT three\nFONT_DESCENT 1\n"),
                   "line 6: FONT_ASCENT: 'three' is not a number of pixels"},
        BrokenCase{"NumberOutOfRange", Font("BBX 99999999999 1 0 0\nBITMAP\nF0\n"),
                   "line 13: BBX: 99999999999 is out of range"},
        BrokenCase{"NumberMissing", Font("BBX 4 1 0\nBITMAP\nF0\n"),
                   "line 13: BBX needs 4 numbers"},
        BrokenCase{"NegativeBox", Font("BBX -4 1 0 0\nBITMAP\nF0\n"),
                   "line 13: BBX: width and height cannot be negative"},
        BrokenCase{"TooWide", Font("DWIDTH 256 0\nBBX 4 1 0 0\nBITMAP\nF0\n"),
                   "line 10: glyph 'A' is 256 pixels wide (DWIDTH); a ZEB glyph takes 0 to 255"},
        BrokenCase{"NegativeWidth", Font("DWIDTH -1 0\nBBX 4 1 0 0\nBITMAP\nF0\n"),
                   "line 10: glyph 'A' is -1 pixels wide (DWIDTH); a ZEB glyph takes 0 to 255"},
        BrokenCase{"BitmapBeforeBox", Font("BITMAP\nF0\n"),
                   "line 13: BITMAP before the BBX of glyph 'A'"},
        BrokenCase{"NoBox", Font(""), "line 10: glyph 'A' has no BBX"},
        BrokenCase{"NoEncoding",
                   "STARTFONT 2.1\nFONTBOUNDINGBOX 4 4 0 -1\nCHARS 1\nSTARTCHAR A\nDWIDTH 4 0\nBBX "
                   "0 0 0 0\nBITMAP\nENDCHAR\nENDFONT\n",
                   "line 4: glyph 'A' has no ENCODING"},
        BrokenCase{"NoWidth",
                   "STARTFONT 2.1\nFONTBOUNDINGBOX 4 4 0 -1\nCHARS 1\nSTARTCHAR A\nENCODING 1\nBBX "
                   "0 0 0 0\nBITMAP\nENDCHAR\nENDFONT\n",
                   "line 4: glyph 'A' has no DWIDTH"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

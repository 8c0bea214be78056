// Adafruit GFX fonts as written, compiled with the system's compilers together with the loop
// that library draws a character with, and read back: from our own headers, from one in the
// style of the library's converter, and from broken ones.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "FormatTestSupport.h"
#include "HostileFiles.h"
#include "runeset/EFontBaseService.h"
#include "runeset/formats/Formats.h"
#include "runeset/formats/GfxWriter.h"

namespace {

using runeset::formats::FormatNamed;
using runeset::formats::WriteOptions;

// The structures of the library's gfxfont.h, which its font headers expect to be declared, and
// the loop of its drawChar over a glyph's cropped box, printing the pixels it would set.
constexpr const char* kDrawer = R"(#include <stdint.h>
#include <stdio.h>
#define PROGMEM
typedef struct {
    uint16_t bitmapOffset;
    uint8_t width;
    uint8_t height;
    uint8_t xAdvance;
    int8_t xOffset;
    int8_t yOffset;
} GFXglyph;
typedef struct {
    uint8_t *bitmap;
    GFXglyph *glyph;
    uint16_t first;
    uint16_t last;
    uint8_t yAdvance;
} GFXfont;
#include FONT_HEADER

static void DrawChar(int x, int y, unsigned char c, const GFXfont *font) {
    c -= (uint8_t)font->first;
    const GFXglyph *glyph = font->glyph + c;
    const uint8_t *bitmap = font->bitmap;
    uint16_t bo = glyph->bitmapOffset;
    uint8_t w = glyph->width, h = glyph->height;
    int8_t xo = glyph->xOffset, yo = glyph->yOffset;
    uint8_t xx, yy, bits = 0, bit = 0;
    for (yy = 0; yy < h; yy++) {
        for (xx = 0; xx < w; xx++) {
            if (!(bit++ & 7)) bits = bitmap[bo++];
            if (bits & 0x80) printf(" %d,%d", x + xo + xx, y + yo + yy);
            bits <<= 1;
        }
    }
}

int main(void) {
    long code;
    printf("yAdvance %d\n", FONT.yAdvance);
    for (code = FONT.first; code <= FONT.last; ++code) {
        printf("%ld advance %d:", code, FONT.glyph[code - FONT.first].xAdvance);
        DrawChar(0, 0, (unsigned char)code, &FONT);
        printf("\n");
    }
    return 0;
}
)";

// Height 9, glyphs only for codes 32 to 126 but 100, 3 to 11 wide; 'A' is a frame with ink at
// every edge of its cell and the space is blank.
fixture::FontRecipe EdgesRecipe() {
    // The widths follow 3 + code % 9, so 'A' (65) is 5 wide and the space (32) is 8 wide. Code 100
    // has width 0 inside the range, which makes the writer keep a slot for a glyph of no width
    // between others; the codes below 32 and above 126 have width 0 too, so they can be trimmed
    // from the ends.
    fixture::FontRecipe recipe;
    recipe.height = 9;
    for (int code = 0; code < 256; ++code)
        recipe.widths[size_t(code)] =
            code >= 32 && code <= 126 && code != 100 ? uint8_t(3 + code % 9) : 0;
    recipe.pixel = [](int code, int x, int y) {
        // For 'A' the last column is 3 + 65 % 9 - 1 = 4 and the last row is 8. Ink on all four
        // edges means its cropped box is the whole cell, so a box off by one loses or shifts
        // visible pixels.
        if (code == 'A') return uint8_t(x == 0 || x == 3 + 'A' % 9 - 1 || y == 0 || y == 8);
        // The pattern depends on the code, the column and the row, so a glyph taken from the wrong
        // place or with its axes swapped shows up. The space is left out to give a glyph that has
        // an advance of 8 but no ink at all.
        return uint8_t(code != ' ' && (code + x * 3 + y * 5) % 4 == 0);
    };
    return recipe;
}

// One export to check: what goes into the writer (recipe, baseline, range, name, file) and what
// must come out of it (symbol, first, last). Both GfxExport tests run on each row of the table.
struct GfxCase {
    const char* label;
    fixture::FontRecipe recipe;
    // Rows from the top of the cell down to the baseline. With 5, row 0 is drawn at y -5 and row 5
    // at y 0; with 9 in a cell 9 high all ink lies above the baseline, and with 0 none does.
    uint8_t baseline;
    std::optional<std::pair<int, int>> range;  // --c-range; every code when none
    const char* name;                          // --c-name; empty: from the file's name
    const char* file;
    // With no name given it is derived from the file's name: mixed-font.h gives mixed_font, as '-'
    // cannot stand in an identifier, and char.h gives char_font, as char alone is a keyword.
    const char* symbol;  // the GFXfont's name
    // These can be narrower than the range asked for, because codes of width 0 at its ends are
    // dropped: asking for 0 to 40 of EdgesRecipe writes 32 to 40.
    int first, last;     // the codes written
};

// What the drawing loop prints for the recipe's glyphs, from a baseline at y 0.
std::string Drawn(const GfxCase& c) {
    // The text must match the printf formats in kDrawer character for character, since the test
    // compares the two outputs whole. The font's height is expected as its yAdvance.
    std::string text = "yAdvance " + std::to_string(c.recipe.height) + "\n";
    for (int code = c.first; code <= c.last; ++code) {
        const int width = c.recipe.widths[size_t(code)];
        text += std::to_string(code) + " advance " + std::to_string(width) + ":";
        // Rows outside and columns inside, the order in which DrawChar prints. This walks the full
        // cell where DrawChar walks the cropped box; the two still agree because pixels without
        // ink print nothing.
        for (int y = 0; y < c.recipe.height; ++y)
            for (int x = 0; x < width; ++x)
                if (c.recipe.pixel(code, x, y))
                    text += " " + std::to_string(x) + "," + std::to_string(y - c.baseline);
        text += "\n";
    }
    return text;
}

// Writes the case's font into dir and returns the path of the header. A failed write is reported
// with EXPECT, because gtest's ASSERT macros cannot be used in a function that returns a value;
// the caller then goes on and fails on the file.
std::filesystem::path Written(const GfxCase& c, const fixture::TempDir& dir) {
    auto font = formats_test::LoadRecipe(c.recipe);
    WriteOptions options;
    options.baseline = c.baseline;
    options.c.name = c.name;
    // Without a range the first and last codes keep the defaults of WriteOptions, which stand for
    // every code.
    if (c.range) std::tie(options.c.first, options.c.last) = *c.range;
    const auto path = dir / c.file;
    const auto written = FormatNamed("gfx")->WriteFile(*font, path, options);
    EXPECT_TRUE(written.ok) << written.error;
    return path;
}

// The font a GFX header's text makes, as a file of that name.
runeset::formats::ReadResult ReadText(std::string_view text, const char* name) {
    // The text goes over as a pointer and a length, so it needs no terminating zero.
    // EveryCutOfAHeaderReadsOrSaysWhy depends on that, as it passes views that end in the middle
    // of a longer text.
    return FormatNamed("gfx")->Read({reinterpret_cast<const uint8_t*>(text.data()), text.size()},
                                    name);
}

class GfxExport : public testing::TestWithParam<GfxCase> {};

// The header is judged by a real compiler and the library's own loop instead of by our reader: it
// is written, built into kDrawer, run, and the pixels printed are compared with those worked out
// from the recipe. A mistake shared by writer and reader would still show here.
TEST_P(GfxExport, CompilesAndTheLibrarysDrawingLoopDrawsTheFontFromItsBaseline) {
    const GfxCase& c = GetParam();
    fixture::TempDir dir;
    const auto path = Written(c, dir);
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the compiler opens the file.
    std::ofstream(dir / "drawer.c") << kDrawer;
    // The single quotes are for the shell and keep the double quotes in the macro's value, so that
    // '#include FONT_HEADER' expands to a quoted file name. With -Werror a mere warning about the
    // header fails the test.
    const std::string flags = " -Wall -Wextra -pedantic -Werror -DFONT_HEADER='\"" +
                              path.filename().string() + "\"' -DFONT=" + c.symbol;
    const std::string folder = formats_test::ShellQuoted(dir.path().string());
    // The header has to be valid in both languages. '-x c++' is needed because the .c ending would
    // otherwise make the driver choose C for drawer.c.
    for (const char* compiler : {"c++ -x c++", "cc -std=c99"}) {
        SCOPED_TRACE(compiler);
        // The drawer runs only if the compiler succeeded, so the second round cannot pass by
        // running the program left from the first. ASSERT stops the test before it reads output
        // that was not made.
        ASSERT_EQ(formats_test::RunCommand("cd " + folder + " && " + compiler + flags +
                                           " -o drawer drawer.c && ./drawer > drawn.txt"),
                  0);
        const auto drawn = fixture::ReadBytes(dir / "drawn.txt");
        EXPECT_EQ(std::string(drawn.begin(), drawn.end()), Drawn(c));
    }
}

// Takes the same files through our own reader. The notes must be empty, as a header we wrote
// ourselves gives the reader nothing to cut, skip or enlarge.
TEST_P(GfxExport, ReadsBackAsTheSameGlyphsAndBaseline) {
    const GfxCase& c = GetParam();
    fixture::TempDir dir;
    const auto read = FormatNamed("gfx")->ReadFile(Written(c, dir));
    ASSERT_TRUE(read.font) << read.error;
    EXPECT_EQ(read.notes, std::vector<std::string>{});
    EXPECT_EQ(read.ascent, c.baseline);
    runeset::EFontBaseService service(read.font.get());
    EXPECT_EQ(service.GetHeight(), c.recipe.height);
    for (int code = 0; code < 256; ++code) {
        // A code outside the written range has to come back with width 0 even where the recipe
        // gives it a glyph. In the case of 60 to 70, code 59 is 8 wide in the recipe but is
        // expected empty; -1 asks RecipeArt for the recipe's own width.
        const bool written = code >= c.first && code <= c.last;
        EXPECT_EQ(formats_test::FontArt(*read.font, uint8_t(code)),
                  formats_test::RecipeArt(c.recipe, uint8_t(code), written ? -1 : 0))
            << "code " << code;
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Table, GfxExport, testing::Values(
    GfxCase{"MixedWidthsAndEmptyGlyphs", formats_test::MixedRecipe(7), 3, std::nullopt, "",
            "mixed-font.h", "mixed_font", 1, 255},
    GfxCase{"BaselineInTheMiddleAndInkAtEveryEdge", EdgesRecipe(), 5, std::nullopt, "edges",
            "font.h", "edges", 32, 126},
    GfxCase{"Range", EdgesRecipe(), 9, std::pair{60, 70}, "part", "part.h", "part", 60, 70},
    GfxCase{"RangeTrimmedToGlyphsWithWidth", EdgesRecipe(), 0, std::pair{0, 40}, "", "low.h",
            "low", 32, 40},
    GfxCase{"FileNamedAfterAKeyword", EdgesRecipe(), 5, std::pair{60, 70}, "", "char.h",
            "char_font", 60, 70},
    GfxCase{"FileNamedAfterATypeTheHeaderUses", EdgesRecipe(), 5, std::pair{60, 70}, "",
            "uint8_t.h", "uint8_t_font", 60, 70}),
    [](const auto& info) { return std::string(info.param.label); });
// clang-format on

// Choices of codes a GFX font cannot hold, the choice each one blames and what it says.
struct RefusedCodes {
    // One refusal. The range, name and characters are put into the options as they are, on top of
    // EdgesRecipe's font, and each row holds one choice that is at fault.
    const char* label;
    int first, last;
    const char* name;
    // Left empty except in the case that chooses single characters: a GFXfont stores just a first
    // and a last code, so a list of characters is refused even beside a valid range.
    std::u32string characters;
    runeset::formats::CSourceChoice blamed;
    // Part of the message, looked for anywhere in it, so a row can quote just the words that
    // matter, such as the suggested name 'class_font'.
    const char* said;
};

class GfxCodes : public testing::TestWithParam<RefusedCodes> {};

// The refusal is checked twice: from ChooseGfxCodes directly, which says which choice is to blame,
// and from WriteFile, whose error must contain the same text and which must leave no file behind.
TEST_P(GfxCodes, AreRefusedBeforeAnythingIsWritten) {
    const RefusedCodes& c = GetParam();
    auto font = formats_test::LoadRecipe(EdgesRecipe());
    runeset::EFontBaseService service(font.get());
    WriteOptions options;
    options.c.first = c.first;
    options.c.last = c.last;
    options.c.name = c.name;
    options.c.characters = c.characters;
    const auto chosen = runeset::formats::ChooseGfxCodes(options.c, service);
    // ChooseGfxCodes returns a variant, and get_if gives null when it holds something other than a
    // problem. The pointer leads into chosen, so chosen has to live as long as problem is used;
    // the ASSERT below keeps a null from being dereferenced.
    const auto* problem = std::get_if<runeset::formats::CSourceProblem>(&chosen);
    ASSERT_NE(problem, nullptr);
    EXPECT_EQ(problem->choice, c.blamed);
    EXPECT_NE(problem->what.find(c.said), std::string::npos) << problem->what;
    fixture::TempDir dir;
    const auto written = FormatNamed("gfx")->WriteFile(*font, dir / "font.h", options);
    EXPECT_NE(written.error.find(problem->what), std::string::npos) << written.error;
    EXPECT_FALSE(std::filesystem::exists(dir / "font.h"));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Table, GfxCodes, testing::Values(
    RefusedCodes{"NameNoCIdentifier", 32, 126, "my-font", U"",
                 runeset::formats::CSourceChoice::Name, "'my-font' is no C identifier"},
    RefusedCodes{"NameIsACKeyword", 32, 126, "int", U"", runeset::formats::CSourceChoice::Name,
                 "'int' is a word of C or C++ or a name the header needs"},
    RefusedCodes{"NameIsACppKeyword", 32, 126, "class", U"",
                 runeset::formats::CSourceChoice::Name, "choose another, such as 'class_font'"},
    RefusedCodes{"NameTheHeaderNeeds", 32, 126, "GFXfont", U"",
                 runeset::formats::CSourceChoice::Name, "'GFXfont' is a word of C or C++"},
    RefusedCodes{"NameOfProgramMemory", 32, 126, "PROGMEM", U"",
                 runeset::formats::CSourceChoice::Name, "'PROGMEM' is a word of C or C++"},
    RefusedCodes{"RangeBackwards", 70, 60, "", U"", runeset::formats::CSourceChoice::Range,
                 "70-60 is not a range of codes"},
    RefusedCodes{"RangePast255", 0, 256, "", U"", runeset::formats::CSourceChoice::Range,
                 "0-256 is not a range of codes"},
    RefusedCodes{"OnlyGlyphsOfWidth0", 0, 31, "", U"", runeset::formats::CSourceChoice::Range,
                 "every glyph of codes 0 to 31 has width 0"},
    RefusedCodes{"Characters", 0, 255, "", U"AB", runeset::formats::CSourceChoice::Characters,
                 "a GFX font holds a range of codes"}),
    [](const auto& info) { return std::string(info.param.label); });
// clang-format on

TEST(GfxRead, RowsOfNoInkInAnyGlyphGoBelowTheGlyphs) {
    fixture::FontRecipe recipe;
    recipe.height = 8;
    recipe.widths = fixture::UniformWidths(2);
    // The ink of 'i' fills column 1 in rows 3 to 7, leaving three blank rows on top. A GFX font
    // keeps the cropped box and its offset but not how many blank rows stood above it, so those
    // rows cannot come back where they were.
    recipe.pixel = [](int code, int x, int y) { return uint8_t(code == 'i' && x == 1 && y >= 3); };
    fixture::TempDir dir;
    const auto path = Written({"", recipe, 7, std::pair{'i', 'i'}, "", "i.h", "i", 'i', 'i'}, dir);
    const auto read = FormatNamed("gfx")->ReadFile(path);
    ASSERT_TRUE(read.font) << read.error;
    // With the baseline at 7 the ink starts at yOffset 3 - 7 = -4, so the reader finds an ascent
    // of 4 instead of 7. The five rows of ink move to the top, and the height of 8 from yAdvance
    // leaves the three blank rows at the bottom.
    EXPECT_EQ(read.ascent, 4);
    EXPECT_EQ(formats_test::FontArt(*read.font, 'i'), ".#/.#/.#/.#/.#/../../..");
}

// In the style of the library's converter, with what C allows besides: a preprocessor line,
// both kinds of comment (one holding braces), hex, decimal and octal numbers, casts, a trailing
// comma and lines broken anywhere.
constexpr const char* kConverted = R"(#pragma once
#include <Adafruit_GFX.h>

const uint8_t TinyBitmaps[] PROGMEM = {
  0xE8, 180,   /* '"' */ 0334 };

const GFXglyph TinyGlyphs[] PROGMEM = {
  {     0,   0,   0,   4,    0,    0 },   // 0x20 ' '
  {     0,   1,   5,   3,    1,   -5 },   // 0x21 '!'
  {     1,   3,   2,   4,    0,   -5 },   /* 0x22 '"' { */
  {     2,   2,   3,   3,    0,
       -1 } }; // 0x23 '#'

const GFXfont Tiny PROGMEM = {
  (uint8_t  *)TinyBitmaps,
  (GFXglyph *)TinyGlyphs,
  0x20, 0x23, 8, };

// Approx. 43 bytes
)";

// The three bitmap numbers are 0xE8, 180 (0xB4) and octal 0334 (0xDC), so the glyphs come out
// right only if each notation is understood. The braces and quotes inside the comments must not
// count as code.
TEST(GfxRead, ReadsAHeaderAsTheLibrarysConverterWritesThem) {
    const std::string text = kConverted;
    const auto read = ReadText(text, "tiny.h");
    ASSERT_TRUE(read.font) << read.error;
    EXPECT_EQ(read.notes, std::vector<std::string>{});
    // The highest box starts at yOffset -5, which sets the ascent; the height is the yAdvance.
    EXPECT_EQ(read.ascent, 5);
    runeset::EFontBaseService service(read.font.get());
    EXPECT_EQ(service.GetHeight(), 8);
    EXPECT_EQ(formats_test::FontArt(*read.font, ' '), "..../..../..../..../..../..../..../....");
    // 0xE8 is 11101000 in binary. The box is 1 wide and 5 high, so its rows take the bits 1, 1, 1,
    // 0, 1; xOffset 1 puts them in the middle column of an advance of 3.
    EXPECT_EQ(formats_test::FontArt(*read.font, '!'), ".#./.#./.#./.../.#./.../.../...");
    EXPECT_EQ(formats_test::FontArt(*read.font, '"'), "#.#./#.#./..../..../..../..../..../....");
    // 0xDC is 11011100, giving a box of 2 x 3 the rows 11, 01, 11. Rows of a glyph follow each
    // other without padding to a byte. Its yOffset of -1 under an ascent of 5 places the first of
    // them in row 4.
    EXPECT_EQ(formats_test::FontArt(*read.font, '#'), ".../.../.../.../##./.#./##./...");
    for (int code = 0; code < 256; ++code) {
        if (code < 0x20 || code > 0x23) {
            EXPECT_EQ(service.GetCharWidth(uint8_t(code)), 0);
        }
    }
}

TEST(GfxRead, CutsInkOutsideTheCellAndSkipsCodesAbove255WithNotes) {
    // Glyph 0xFE is a solid box of 4 x 2 from column -1 in a cell 2 wide, so columns -1 and 2 are
    // cut and two remain. Glyph 0xFF has its ink at y 0, below the two rows above the baseline, so
    // the font needs 3 rows although yAdvance is 2. Code 0x100 does not fit a font of 256 codes.
    const std::string text =
        "const uint8_t B[] = {0xFF};\n"
        "const GFXglyph G[] = {{0, 4, 2, 2, -1, -2}, {0, 1, 1, 1, 0, 0}, {0, 1, 1, 1, 0, 0}};\n"
        "const GFXfont F = {(uint8_t *)B, (GFXglyph *)G, 0xFE, 0x100, 2};\n";
    const auto read = ReadText(text, "cut.h");
    ASSERT_TRUE(read.font) << read.error;
    EXPECT_EQ(formats_test::FontArt(*read.font, 0xFE), "##/##/..");
    EXPECT_EQ(formats_test::FontArt(*read.font, 0xFF), "././#");
    EXPECT_TRUE(formats_test::HasNoteWith(read.notes, "skipped 1 glyph of codes above 255"));
    EXPECT_TRUE(formats_test::HasNoteWith(read.notes, "made the font 3 rows high"));
    EXPECT_TRUE(formats_test::HasNoteWith(read.notes, "cut off the ink of 1 glyph"));
}

// A header of two glyphs for codes 0x21 and 0x22, each of its lines replaceable.
const std::vector<std::string> kTiny = {
    "const uint8_t TinyBitmaps[] PROGMEM = {",
    "  0xE8, 0xB4 };",
    "",
    "const GFXglyph TinyGlyphs[] PROGMEM = {",
    "  { 0, 1, 5, 3, 1, -5 },",
    "  { 1, 3, 2, 4, 0, -5 } };",
    "",
    "const GFXfont Tiny PROGMEM = {",
    "  (uint8_t *)TinyBitmaps, (GFXglyph *)TinyGlyphs, 0x21, 0x22, 8 };",
};

std::string TinyWith(size_t line, const std::string& replacement) {
    std::string text;
    for (size_t at = 0; at < kTiny.size(); ++at)
        text += (at + 1 == line ? replacement : kTiny[at]) + "\n";
    return text;
}

struct BrokenCase {
    const char* label;
    std::string text;
    // Sizes in these messages are whole bytes: a glyph of 8 x 2 is 16 bits, or 2 bytes, so from
    // offset 1 it runs past a bitmap of 2.
    const char* error;  // after "tiny.h: "
};

class GfxBroken : public testing::TestWithParam<BrokenCase> {};

TEST_P(GfxBroken, SaysWhichLineAndWhatIsWrong) {
    const BrokenCase& c = GetParam();
    const auto read = ReadText(c.text, "tiny.h");
    EXPECT_FALSE(read.font);
    // Searching backwards from position 0 can match only at the start, so this tests a prefix: a
    // row may leave out the end of a long message, but not its line number.
    EXPECT_EQ(read.error.rfind(std::string("tiny.h: ") + c.error, 0), 0u) << read.error;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Table, GfxBroken, testing::Values(
    BrokenCase{"MissingBraceOfAnArray", TinyWith(2, "  0xE8, 0xB4 ;"),
               "line 2: expected '}' to close the '{' of line 1, found ';'"},
    BrokenCase{"MissingBraceOfAGlyph", TinyWith(5, "  { 0, 1, 5, 3, 1, -5 ,"),
               "line 6: expected '}' to close the '{' of line 4, found ';'"},
    BrokenCase{"Truncated", TinyWith(0, "").substr(0, 120),
               "line 5: expected '}' to close the '{' of line 4, found the end of the file"},
    BrokenCase{"MissingComma", TinyWith(5, "  { 0, 1, 5 3, 1, -5 },"),
               "line 5: expected ',' before the xAdvance of glyph 0x21, found '3'"},
    BrokenCase{"OffsetPastTheBitmap", TinyWith(6, "  { 2, 3, 2, 4, 0, -5 } };"),
               "line 6: the 1 byte of glyph 0x22 from offset 2 runs past the end of "
               "'TinyBitmaps', which holds 2"},
    BrokenCase{"BitsPastTheBitmap", TinyWith(5, "  { 1, 8, 2, 3, 1, -5 },"),
               "line 5: the 2 bytes of glyph 0x21 from offset 1 run past the end"},
    BrokenCase{"HugeWidth", TinyWith(5, "  { 0, 300, 5, 3, 1, -5 },"),
               "line 5: the width of glyph 0x21 is 300, outside 0 to 255"},
    BrokenCase{"HugeOffset", TinyWith(5, "  { 0x1FFFFFFFFFFF, 1, 5, 3, 1, -5 },"),
               "line 5: the bitmapOffset of glyph 0x21 is 0x1FFFFFFFFFFF, outside 0 to 65535"},
    BrokenCase{"YOffsetBeyondInt8", TinyWith(5, "  { 0, 1, 5, 3, 1, -129 },"),
               "line 5: the yOffset of glyph 0x21 is -129, outside -128 to 127"},
    BrokenCase{"ByteBeyondUint8", TinyWith(2, "  0xE8, 0x1B4 };"),
               "line 2: byte 1 of 'TinyBitmaps' is 0x1B4, outside 0 to 255"},
    BrokenCase{"NotANumber", TinyWith(2, "  0xE8, 0xZZ };"), "line 2: '0xZZ' is not a whole number"},
    BrokenCase{"FewerGlyphsThanCodes",
               TinyWith(9, "  (uint8_t *)TinyBitmaps, (GFXglyph *)TinyGlyphs, 0x21, 0x23, 8 };"),
               "line 4: 'TinyGlyphs' holds 2 glyphs, and codes 0x21 to 0x23 need 3"},
    BrokenCase{"LastBeforeFirst",
               TinyWith(9, "  (uint8_t *)TinyBitmaps, (GFXglyph *)TinyGlyphs, 0x22, 0x21, 8 };"),
               "line 9: the last code of the GFXfont 'Tiny' comes before its first"},
    BrokenCase{"BitmapNotDefined",
               TinyWith(9, "  (uint8_t *)Other, (GFXglyph *)TinyGlyphs, 0x21, 0x22, 8 };"),
               "line 8: the GFXfont 'Tiny' takes its bitmap from 'Other', which is no array"},
    BrokenCase{"GlyphsNotGFXglyph", TinyWith(4, "const uint8_t TinyGlyphs[] PROGMEM = {"),
               "line 8: the GFXfont 'Tiny' takes its glyphs from 'TinyGlyphs', which is no "
               "GFXglyph array"},
    BrokenCase{"CommentNeverClosed", TinyWith(7, "/* the font"),
               "line 7: the comment opened here is never closed"},
    BrokenCase{"NoGfxFont", TinyWith(8, "const int Tiny = {"),
               "defines no GFXfont; of C files only Adafruit GFX fonts are read"},
    BrokenCase{"Empty", "", "defines no GFXfont"}),
    [](const auto& info) { return std::string(info.param.label); });
// clang-format on

// Another font, whose glyph 0x21 is a block, so a test tells which of the two was read.
constexpr const char* kOther =
    "const uint8_t OtherBitmaps[] = {0xFF, 0xFF};\n"
    "const GFXglyph OtherGlyphs[] = {{0, 3, 5, 3, 0, -5}};\n"
    "const GFXfont Other = {(uint8_t *)OtherBitmaps, (GFXglyph *)OtherGlyphs, 0x21, 0x21, 8};\n";

struct ConditionalCase {
    const char* label;
    std::string text;
    const char* error;  // after "tiny.h: "; null when the text reads as kTiny's font
    const char* note;   // the one note that read gives; null for none
};

class GfxConditionals : public testing::TestWithParam<ConditionalCase> {};

// A row either expects an error, checked as a prefix, or a font. The art of '!' tells the fonts
// apart: Tiny's is a broken column 1 wide, while kOther's is a solid block of 3 x 5.
TEST_P(GfxConditionals, DropWhatAnIfZeroDropsAndReadTheRest) {
    const ConditionalCase& c = GetParam();
    const auto read = ReadText(c.text, "tiny.h");
    if (c.error) {
        EXPECT_FALSE(read.font);
        EXPECT_EQ(read.error.rfind(std::string("tiny.h: ") + c.error, 0), 0u) << read.error;
        return;
    }
    ASSERT_TRUE(read.font) << read.error;
    EXPECT_EQ(formats_test::FontArt(*read.font, '!'), ".#./.#./.#./.../.#./.../.../...");
    // The whole list is compared, so a font dropped by an '#if 0' must not be counted in a note
    // about several fonts.
    EXPECT_EQ(read.notes, c.note ? std::vector<std::string>{c.note} : std::vector<std::string>{});
}

const std::string kTinyText = TinyWith(0, "");

// clang-format off
INSTANTIATE_TEST_SUITE_P(Table, GfxConditionals, testing::Values(
    ConditionalCase{"FontInIfZero", "#if 0\n" + std::string(kOther) + "#endif\n" + kTinyText,
                    nullptr, nullptr},
    ConditionalCase{"IfZeroWithACommentAndConditionalsInside",
                    "#if 0 /* the old one */\n#ifdef X\n" + std::string(kOther) +
                        "#else\n# if 1\n#endif\n#endif\n" + kOther + "#endif\n" + kTinyText,
                    nullptr, nullptr},
    ConditionalCase{"ElseOfIfZero", "#if 0\n" + std::string(kOther) + "#else\n" + kTinyText +
                                        "#endif\n", nullptr, nullptr},
    ConditionalCase{"ElifOfIfZero", "#if 0\n" + std::string(kOther) + "#elif defined(X)\n" +
                                        kTinyText + "#endif\n", nullptr, nullptr},
    ConditionalCase{"EndifInACommentOrAJoinedLineIsNone",
                    "#if 0\n/*\n#endif\n*/\n#define A \\\n#endif\n" + std::string(kOther) +
                        "#endif\n" + kTinyText, nullptr, nullptr},
    ConditionalCase{"OtherConditionalsAreNotFollowed",
                    "#ifdef USE_OTHER\n" + kTinyText + "#else\n" + kOther + "#endif\n", nullptr,
                    "read the first of its 2 GFXfonts, 'Tiny'"},
    ConditionalCase{"OnlyFontDropped", "#if 0\n" + kTinyText + "#endif\n",
                    "defines no GFXfont", nullptr},
    ConditionalCase{"IfZeroNeverClosed", kTinyText + "#if 0\nthe old one\n",
                    "line 10: the '#if 0' here is never closed by an #endif", nullptr},
    ConditionalCase{"LinesCountedOverDroppedAndJoinedLines",
                    "#if 0\nit's gone \\\n  and so is this\n#define A \\\n  1\n#endif\n" +
                        TinyWith(2, "  0xE8, 0xB4 ;"),
                    "line 8: expected '}' to close the '{' of line 7, found ';'", nullptr}),
    [](const auto& info) { return std::string(info.param.label); });
// clang-format on

std::string Text(const std::vector<uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

std::string Repeated(const std::string& line, size_t count) {
    std::string text;
    for (size_t at = 0; at < count; ++at) text += line;
    return text;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Floods, GfxBroken, testing::Values(
    BrokenCase{"AMegabyteOfNames", Text(fixture::GfxHeadFlood(size_t{1} << 20)),
               "defines no GFXfont"},
    BrokenCase{"BracketsInsideEachOther", Text(fixture::GfxBracketFlood(size_t{1} << 16)),
               "line 1: the '{' here opens a bracket inside 256 others; brackets nested so deep "
               "are not read"},
    BrokenCase{"BracketsInsideEachOtherOnLinesOfTheirOwn", "int x = " + Repeated("(\n", 300),
               "line 257: the '(' here opens a bracket inside 256 others"},
    BrokenCase{"BracketsAsDeepAsRead", Repeated("int x = " + std::string(256, '{') + "0" +
                                                     std::string(256, '}') + ";\n", 2),
               "defines no GFXfont"},
    BrokenCase{"MoreArraysThanRead", Repeated("a[] = 0;\n", 65537),
               "line 65537: the file defines more than 65536 arrays and GFXfonts"}),
    [](const auto& info) { return std::string(info.param.label); });
// clang-format on

TEST(GfxRead, AHeaderWithMoreBitmapThanItsGlyphsReachReads) {
    const auto read = FormatNamed("gfx")->Read(fixture::GfxLargeHeader(size_t{1} << 20), "large.h");
    ASSERT_TRUE(read.font) << read.error;
    // Bitmap bytes that no glyph uses are accepted without a note.
    EXPECT_EQ(read.notes, std::vector<std::string>{});
    // Each glyph is 9 columns by 10 rows: eight rows of the same pattern, then two blank ones.
    const std::string drawn = Repeated("#.#.#.##./", 8) + "........./.........";
    for (int code = 0x20; code <= 0x7E; ++code)
        EXPECT_EQ(formats_test::FontArt(*read.font, uint8_t(code)), drawn) << code;
}

// A glyph of 255 x 255 bits from the furthest offset a GFXglyph takes, in a bitmap of size
// bytes: 0 before that offset, 0xFF from it on.
std::string FurthestGlyph(size_t size) {
    std::string text = "const uint8_t B[] = {";
    // The zeros make a wrong position visible: a bitmap index that wrapped round at 16 bits would
    // read them and lose ink.
    for (size_t at = 0; at < size; ++at) text += at < 65535 ? "0," : "0xFF,";
    return text +
           "};\nconst GFXglyph G[] = {{65535, 255, 255, 255, 0, -128}};\n"
           "const GFXfont F = {(uint8_t *)B, (GFXglyph *)G, 0x41, 0x41, 255};\n";
}

TEST(GfxRead, AGlyphReadsTheFurthestBytesItReachesAndOneRunningPastNamesTheBitmapsSize) {
    const auto read = ReadText(FurthestGlyph(80000), "far.h");
    ASSERT_TRUE(read.font) << read.error;
    const std::string art = formats_test::FontArt(*read.font, 'A');
    // Each bit of the box must arrive as ink. The yOffset of -128 leaves 127 rows from the
    // baseline down, so the 255 rows exactly fill a cell of that height and nothing is cut.
    EXPECT_EQ(std::count(art.begin(), art.end(), '#'), 255 * 255);
    // 73663 is one byte short of what the glyph needs, the closest size that has to be refused.
    EXPECT_EQ(ReadText(FurthestGlyph(73663), "far.h").error,
              "far.h: line 2: the 8129 bytes of glyph 0x41 from offset 65535 run past the end of "
              "'B', which holds 73663");
}

TEST(GfxRead, EveryCutOfAHeaderReadsOrSaysWhy) {
    const std::string text = kConverted;
    // The loop includes size 0, the empty text, and the full size, the whole header. Either
    // outcome is accepted because a cut within the closing comment leaves the font complete; what
    // is ruled out is a failure without a message.
    for (size_t size = 0; size <= text.size(); ++size) {
        const auto read = ReadText(std::string_view(text).substr(0, size), "cut.h");
        EXPECT_TRUE(read.font || read.error.starts_with("cut.h: ")) << size;
    }
}

TEST(GfxWrite, RefusesWhatAGlyphCannotHold) {
    fixture::FontRecipe recipe;
    recipe.height = 200;
    // With every other width 0, 'A' is the one glyph that can be written, so the messages must
    // name glyph 65.
    recipe.widths = fixture::UniformWidths(0);
    recipe.widths['A'] = 200;
    // A GFXglyph holds its offsets in an int8_t, up to 127. Ink in row 199 under a baseline at 10
    // starts 199 - 10 = 189 rows down, which does not fit.
    recipe.pixel = [](int, int, int y) { return uint8_t(y == 199); };
    auto font = formats_test::LoadRecipe(recipe);
    fixture::TempDir dir;
    WriteOptions options;
    options.baseline = 10;
    EXPECT_NE(FormatNamed("gfx")
                  ->WriteFile(*font, dir / "far.h", options)
                  .error.find("glyph 65: its ink starts 189 rows below the baseline"),
              std::string::npos);
    // Now the ink starts at row 0, so the vertical offset fits and column 150 is what exceeds 127.
    // The font has to be loaded again, as the one in hand was made from the earlier pixels.
    recipe.pixel = [](int, int x, int) { return uint8_t(x == 150); };
    font = formats_test::LoadRecipe(recipe);
    EXPECT_NE(FormatNamed("gfx")
                  ->WriteFile(*font, dir / "far.h", options)
                  .error.find("glyph 65: its ink starts 150 pixels right of its origin"),
              std::string::npos);
    // The glyph is still one that cannot be written, so this also shows that the choice of codes
    // is refused ahead of the glyph's offsets.
    options.c.characters = U"A";
    EXPECT_NE(FormatNamed("gfx")
                  ->WriteFile(*font, dir / "far.h", options)
                  .error.find("a GFX font holds a range of codes"),
              std::string::npos);
    // Checked once at the end for all three writes, which share this path.
    EXPECT_FALSE(std::filesystem::exists(dir / "far.h"));
}

}  // namespace

/*
 * Checks the editing service over a font whose glyphs lie one after another in a single block,
 * described by tables of widths, sizes and offsets. Most tests fill a font with position-dependent
 * pixels, make one change through the service, then verify that the tables still chain without
 * gaps and that the other glyphs kept their pixels. Others give the tables a layout larger than
 * the block, or take the block away, and expect reads of 0 and no writes. Service and font share
 * the same tables and block, so a change made through one shows in the other.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "FontProbe.h"
#include "runeset/EFontBaseService.h"
#include "runeset/GlyphBlock.h"

namespace {

using runeset::EFontBaseService;

// The result lies between 1 and 250, so it fits a byte and is never 0. That lets 0 stand for a
// cleared, inverted or unaddressed pixel: Mark(9, 0, 0) is 1 + 279 % 250 = 30.
uint8_t Mark(int code, int x, int y) { return uint8_t(1 + (code * 31 + x * 5 + y) % 250); }

// A 12-high font of 12-wide glyphs whose every pixel says where it belongs.
struct MarkedFont {
    // The font must be declared before the service, which takes its address on construction. A
    // copied MarkedFont would have a service that still points at the first one's font.
    FontProbe font{12, 12, 1};
    EFontBaseService service{&font};
    MarkedFont() {
        for (int code = 0; code < 256; ++code)
            for (int y = 0; y < 12; ++y)
                for (int x = 0; x < 12; ++x)
                    service.SetPixel(uint8_t(code), x, y, 0, Mark(code, x, y));
    }
    // Offsets and sizes are checked for all codes, the changed one included, by adding up the
    // sizes; only its pixels are skipped. The other glyphs must still be 12 by 12. A failed ASSERT
    // leaves this helper but not the calling test.
    void ExpectIntactExcept(int changed) {
        int32_t offset = 0;
        for (int code = 0; code < 256; ++code) {
            ASSERT_EQ(font.offsets[code], offset) << code;
            ASSERT_EQ(font.sizes[code], font.widths[code] * 12) << code;
            offset += font.sizes[code];
            if (code == changed) continue;
            for (int y = 0; y < 12; ++y)
                for (int x = 0; x < 12; ++x)
                    ASSERT_EQ(service.GetPixel(uint8_t(code), x, y, 0), Mark(code, x, y)) << code;
        }
        EXPECT_EQ(font.dataSize, offset);
    }
};

TEST(Service, SetHeightTakesAtMost100) {
    FontProbe font(12, 12, 1);
    EFontBaseService service(&font);
    service.SetHeight(100);
    EXPECT_EQ(service.GetHeight(), 100);
    service.SetHeight(101);
    EXPECT_EQ(service.GetHeight(), 100);
}

struct Position {
    int32_t x, y;
};

class OutsideTheGlyph : public testing::TestWithParam<Position> {};

TEST_P(OutsideTheGlyph, ReadsZeroAndWritesNothing) {
    MarkedFont marked;
    // Glyph 5 becomes 4 wide and blank while its neighbours keep their non-zero marks, so a read
    // that slips into one of them shows.
    marked.service.ResizeChar(5, 4, nullptr);
    // Taken after the resize, which changes both the size and the contents of the block.
    std::vector<uint8_t> before(marked.font.data, marked.font.data + marked.font.dataSize);
    EXPECT_EQ(marked.service.GetPixel(5, GetParam().x, GetParam().y, 0), 0);
    marked.service.SetPixel(5, GetParam().x, GetParam().y, 0, 99);
    EXPECT_EQ(std::vector<uint8_t>(marked.font.data, marked.font.data + marked.font.dataSize),
              before);
}

// Without a range check most of these would still land inside the block. In a glyph 4 wide, (4, 0)
// is the first pixel of row 1, (0, 12) the first pixel of glyph 6 and (-1, 0) the last of glyph 4.
// The last pair would overflow 32-bit arithmetic.
INSTANTIATE_TEST_SUITE_P(Edges, OutsideTheGlyph,
                         testing::Values(Position{4, 0}, Position{0, 12}, Position{-1, 0},
                                         Position{0, -1}, Position{INT32_MIN, INT32_MAX}));

struct ResizeCase {
    uint8_t code;
    uint8_t newWidth;
};

class ResizeChar : public testing::TestWithParam<ResizeCase> {};

TEST_P(ResizeChar, GivesTheGlyphItsNewWidthAndContentsAndKeepsTheOthers) {
    const auto [code, newWidth] = GetParam();
    MarkedFont marked;
    std::vector<uint8_t> source(size_t(newWidth) * 12);
    // Values from 200 to 249 differ from the zeros of a glyph resized without a source, so
    // contents that weren't copied are noticed.
    for (size_t i = 0; i < source.size(); ++i) source[i] = uint8_t(200 + i % 50);
    marked.service.ResizeChar(code, newWidth, source.data());
    EXPECT_EQ(marked.service.GetCharWidth(code), newWidth);
    // The other 255 glyphs keep 144 bytes each; a new width of 5 gives 36720 + 60 = 36780.
    EXPECT_EQ(marked.font.dataSize, 255 * 144 + newWidth * 12);
    if (newWidth > 0) {
        EXPECT_EQ(0, std::memcmp(marked.service.GetCharData(code), source.data(), source.size()));
    }
    marked.ExpectIntactExcept(code);

    // This wraps on purpose at the top: 255 becomes 0, so the widest glyph turns into an empty one
    // and the loop below has nothing to check. From 0 it goes to 1, which makes an empty glyph
    // grow again.
    const uint8_t otherWidth = uint8_t(newWidth + 1);
    marked.service.ResizeChar(code, otherWidth, nullptr);
    for (int i = 0; i < otherWidth * 12; ++i)
        ASSERT_EQ(marked.service.GetCharData(code)[i], 0) << "a new glyph without source is paper";
    marked.ExpectIntactExcept(code);
}

// The first, middle and last codes differ in what has to move: everything after the glyph, half of
// it or nothing. Each is made narrower or wider, emptied, and resized to its present width of 12.
INSTANTIATE_TEST_SUITE_P(FirstMiddleLast, ResizeChar,
                         testing::Values(ResizeCase{0, 5}, ResizeCase{0, 30}, ResizeCase{0, 0},
                                         ResizeCase{0, 12}, ResizeCase{128, 3},
                                         ResizeCase{128, 100}, ResizeCase{128, 0},
                                         ResizeCase{128, 12}, ResizeCase{255, 1},
                                         ResizeCase{255, 255}, ResizeCase{255, 0},
                                         ResizeCase{255, 12}));

TEST(Service, ShrinkingTheFirstGlyphMovesTheRestDown) {
    MarkedFont marked;
    const uint8_t* before = marked.service.GetCharData(1);
    // The value is saved before the resize, since the old pointer may no longer lead to glyph 1
    // afterwards.
    const uint8_t firstOfCode1 = before[0];
    marked.service.ResizeChar(0, 5, std::vector<uint8_t>(60).data());
    // Glyph 0 goes from 12 * 12 = 144 bytes to 5 * 12 = 60, so the block loses 84 and glyph 1
    // starts at 60.
    EXPECT_EQ(marked.font.dataSize, 256 * 144 - 84);
    EXPECT_EQ(marked.font.offsets[1], 60);
    EXPECT_EQ(marked.service.GetCharData(1)[0], firstOfCode1);
}

TEST(Service, AdoptGivesTheFontAWholeGlyphBlockLaidOutInCodeOrder) {
    MarkedFont marked;
    uint8_t widths[256];
    for (int code = 0; code < 256; ++code) widths[code] = uint8_t(code % 5);
    // Codes 0 to 254 make 51 rounds of the widths 0 to 4, each adding up to 10, which gives 3 * 10
    // * 51 = 1530 bytes.
    constexpr int kBlockSize = 3 * (0 + 1 + 2 + 3 + 4) * 51;  // code 255 has width 0
    runeset::GlyphBlock glyphs(3, widths);
    EXPECT_EQ(glyphs.Bytes().size(), size_t(kBlockSize));
    EXPECT_EQ(glyphs.Glyph(255).size(), 0u);
    for (int code = 0; code < 256; ++code) {
        const auto glyph = glyphs.Glyph(uint8_t(code));
        ASSERT_EQ(glyph.size(), size_t(3 * widths[code])) << code;
        ASSERT_TRUE(std::all_of(glyph.begin(), glyph.end(), [](uint8_t p) { return p == 0; }));
        // Pixels lie row by row, so the remainder by the width is the column and the quotient the
        // row. Glyphs of width 0 have no bytes, so the division by zero isn't reached.
        for (size_t at = 0; at < glyph.size(); ++at)
            glyph[at] = Mark(code, int(at % widths[code]), int(at / widths[code]));
    }
    // Noted before the move, because the same address afterwards proves that the font took the
    // block over and didn't copy it.
    const uint8_t* block = glyphs.Bytes().data();
    marked.service.Adopt(std::move(glyphs));
    EXPECT_EQ(marked.font.data, block);
    EXPECT_EQ(marked.font.height, 3);
    EXPECT_EQ(marked.font.dataSize, kBlockSize);
    // Codes 0 to 5 come first, with widths 0, 1, 2, 3, 4 and 0, so glyph 6 starts at byte 30.
    EXPECT_EQ(marked.font.offsets[6], 3 * (0 + 1 + 2 + 3 + 4 + 0));
    for (int code = 0; code < 256; ++code) {
        ASSERT_EQ(marked.font.widths[code], widths[code]) << code;
        ASSERT_EQ(marked.font.sizes[code], 3 * widths[code]) << code;
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < widths[code]; ++x)
                ASSERT_EQ(marked.service.GetPixel(uint8_t(code), x, y, 0), Mark(code, x, y));
    }
}

TEST(Service, SetCharDataWithoutSourceAndClearCharClearOnlyTheirGlyph) {
    MarkedFont marked;
    marked.service.SetCharData(9, nullptr);
    marked.service.ClearChar(10);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x) {
            EXPECT_EQ(marked.service.GetPixel(9, x, y, 0), 0);
            EXPECT_EQ(marked.service.GetPixel(10, x, y, 0), 0);
        }
    // The last pixel of glyph 8 and the first of glyph 11 border directly on the cleared range, so
    // running over by a single byte at either end would be caught.
    EXPECT_EQ(marked.service.GetPixel(11, 0, 0, 0), Mark(11, 0, 0));
    EXPECT_EQ(marked.service.GetPixel(8, 11, 11, 0), Mark(8, 11, 11));
}

// Layouts the block does not hold: every access stays inside the block (ASan checks).
TEST(Service, AddressesBeyondTheBlockReadZeroAndWriteNothing) {
    // At 4 * 4 * 2 = 32 bytes a glyph, the last one would start at byte 8160, while 256 glyphs of
    // 16 bytes fill only 4096.
    FontProbe wide(4, 4, 2);  // two bytes a pixel, but a block of one byte a pixel
    EFontBaseService wideService(&wide);
    EXPECT_EQ(wideService.GetPixel(255, 3, 3, 0), 0);
    wideService.SetPixel(255, 3, 3, 1, 9);
    wideService.SetCharData(255, std::vector<uint8_t>(32, 7).data());
    wideService.ClearChar(200);

    FontProbe grown(4, 4, 1);
    EFontBaseService grownService(&grown);
    // The setters change the width and height but don't enlarge the block. Relayout then brings
    // the offsets and sizes in line with them, which leaves the tables describing more bytes than
    // there are.
    grownService.SetCharWidth(255, 200);
    grownService.SetHeight(90);
    grownService.Relayout();
    EXPECT_EQ(grownService.GetPixel(255, 150, 80, 0), 0);
    grownService.SetPixel(255, 150, 80, 0, 1);
    grownService.ClearChar(255);
    // Resizing moves the glyphs after it too, so it must cope with glyph 255, whose recorded range
    // the block doesn't hold.
    grownService.ResizeChar(254, 3, nullptr);

    FontProbe unloaded(4, 4, 1);
    EFontBaseService unloadedService(&unloaded);
    // Setting the data to null drops the font's pointer without freeing the block, so the test
    // keeps the address and deletes it at the end.
    uint8_t* block = unloadedService.GetData();
    unloadedService.SetData(nullptr);
    EXPECT_EQ(unloadedService.GetPixel(0, 0, 0, 0), 0);
    unloadedService.SetPixel(0, 0, 0, 0, 1);
    EXPECT_EQ(unloadedService.GetCharData(3), nullptr);
    unloadedService.ClearChar(3);
    delete[] block;
}

TEST(Service, InvertGlyphInvertsOnlyItsGlyphAndNothingBeyondTheBlock) {
    MarkedFont marked;
    // Inverting turns every non-zero pixel into 0, and no mark is 0, so the whole glyph must read
    // as 0.
    marked.service.InvertGlyph(9);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x) ASSERT_EQ(marked.service.GetPixel(9, x, y, 0), 0);
    marked.ExpectIntactExcept(9);

    FontProbe grown(4, 4, 1);
    EFontBaseService grownService(&grown);
    grownService.SetCharWidth(255, 200);
    grownService.Relayout();
    // Glyph 255 starts at 255 * 16 = 4080, inside the 4096 bytes, but its 200 * 4 = 800 bytes run
    // past the end. Its first pixel can therefore be read, and must stay as it was because a glyph
    // that doesn't fit is left alone as a whole.
    const uint8_t first = grownService.GetPixel(255, 0, 0, 0);
    grownService.InvertGlyph(255);  // lies partly beyond the block: untouched (ASan checks)
    EXPECT_EQ(grownService.GetPixel(255, 0, 0, 0), first);
}

// A run is cut to the glyph's row, and one that lies beyond the block writes nothing.
TEST(Service, SetPixelRunSetsOnlyTheRunInsideItsGlyph) {
    struct Case {
        int32_t x, y, count;
        int32_t left, right;  // the columns changed, none when equal
    };
    // A run from -2 of length 4 covers columns -2 to 1, so 0 and 1 remain and right is 2. The run
    // from -2147483647 ends at column 0 and changes nothing. In the last one, 1 + 2147483647
    // exceeds 32 bits, so the end must be computed without overflow to be cut to 12.
    const Case kCases[] = {
        {3, 4, 5, 3, 8},           {-2, 0, 4, 0, 2}, {10, 11, 9, 10, 12},
        {0, 7, 12, 0, 12},         {5, 12, 3, 0, 0}, {5, -1, 3, 0, 0},
        {12, 3, 2, 0, 0},          {4, 3, 0, 0, 0},  {-2147483647, 2, 2147483647, 0, 0},
        {1, 2, 2147483647, 1, 12},
    };
    // Each run gets a fresh font, so pixels cleared by an earlier one can't hide a mistake in the
    // next.
    for (const Case& run : kCases) {
        MarkedFont marked;
        marked.service.SetPixelRun(9, run.x, run.y, run.count, 0);
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 12; ++x) {
                const bool inRun = y == run.y && x >= run.left && x < run.right;
                ASSERT_EQ(marked.service.GetPixel(9, x, y, 0), inRun ? 0 : Mark(9, x, y))
                    << run.x << "," << run.y << " x" << run.count << " at " << x << "," << y;
            }
        marked.ExpectIntactExcept(9);
    }

    FontProbe grown(4, 4, 1);
    EFontBaseService grownService(&grown);
    grownService.SetCharWidth(255, 200);
    grownService.Relayout();
    // Row 3 of this glyph starts at 4080 + 3 * 200 = 4680, past the 4096 bytes of the block.
    grownService.SetPixelRun(255, 0, 3, 200, 77);  // beyond the block: untouched (ASan checks)
    EXPECT_EQ(grownService.GetPixel(255, 199, 3, 0), 0);
}

// With one byte a pixel, plane 1 of pixel (0, 0) would be the byte of pixel (1, 0). That one has a
// non-zero mark, so reading it or clearing it by mistake would show.
TEST(Service, APlaneBeyondThePixelIsNotAddressed) {
    MarkedFont marked;
    EXPECT_EQ(marked.service.GetPixel(3, 0, 0, 1), 0);
    marked.service.SetPixel(3, 0, 0, 1, 0);
    EXPECT_EQ(marked.service.GetPixel(3, 1, 0, 0), Mark(3, 1, 0));
}

}  // namespace

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "FontProbe.h"
#include "runeset/EFontBaseService.h"

namespace {

using Colour = std::array<uint8_t, 3>;
constexpr Colour kUntouched = {1, 2, 3};
constexpr Colour kWhite = {255, 255, 255};
constexpr Colour kBlack = {0, 0, 0};

// A surface of width x height pixels, exactly as large as it must be, so ASan sees any
// write outside it.
struct Surface {
    Surface(int32_t width, int32_t height) : width(width), bytes(size_t(width * height) * 3) {
        for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = kUntouched[i % 3];
    }
    Colour At(int x, int y) const {
        const size_t at = (size_t(y) * width + x) * 3;
        return {bytes[at], bytes[at + 1], bytes[at + 2]};
    }
    int32_t width;
    std::vector<uint8_t> bytes;
};

// A 3 x 2 glyph for code 'g' with ink at (0,0) and (2,1).
struct RenderFixture : testing::Test {
    FontProbe font{2, 3, 1};
    RenderFixture() {
        runeset::EFontBaseService service(&font);
        service.SetPixel('g', 0, 0, 0, 255);
        service.SetPixel('g', 2, 1, 0, 7);
    }
    void Attach(Surface& surface, int32_t height) {
        font.SetSurfaceSize(surface.width, height);
        font.SetSurface(surface.bytes.data());
    }
};

TEST_F(RenderFixture, FillPaintsTheWholeBoxThenTheInk) {
    Surface surface(5, 3);
    Attach(surface, 3);
    font.SetFillBackground(true);
    font.SetColorAttribute(0xF0);
    font.DrawChar(1, 1, 'g');
    EXPECT_EQ(surface.At(1, 1), kBlack);
    EXPECT_EQ(surface.At(2, 1), kWhite);
    EXPECT_EQ(surface.At(3, 2), kBlack);
    EXPECT_EQ(surface.At(1, 2), kWhite);
    EXPECT_EQ(surface.At(0, 1), kUntouched);
    EXPECT_EQ(surface.At(4, 1), kUntouched);
    EXPECT_EQ(surface.At(1, 0), kUntouched);
}

TEST_F(RenderFixture, WithoutFillOnlyInkIsPainted) {
    Surface surface(3, 2);
    Attach(surface, 2);
    font.SetColorAttribute(0x0F);
    font.DrawChar(0, 0, 'g');
    EXPECT_EQ(surface.At(0, 0), kWhite);
    EXPECT_EQ(surface.At(2, 1), kWhite);
    EXPECT_EQ(surface.At(1, 0), kUntouched);
    EXPECT_EQ(surface.At(0, 1), kUntouched);
}

TEST_F(RenderFixture, BlankGlyphBecomesAPaperBoxOnlyWithFill) {
    Surface surface(3, 2);
    Attach(surface, 2);
    font.SetColorAttribute(0xB0);
    font.DrawChar(0, 0, 'b');
    EXPECT_EQ(surface.At(1, 1), kUntouched);
    font.SetFillBackground(true);
    font.DrawChar(0, 0, 'b');
    EXPECT_EQ(surface.At(1, 1), (Colour{0, 255, 255}));
}

TEST_F(RenderFixture, PaletteOrderFollowsSwaps) {
    Surface surface(1, 1);
    Attach(surface, 1);
    font.SetFillBackground(true);
    font.SetColorAttribute(0xB0);
    const auto paperAfter = [&](int swaps) {
        for (int i = 0; i < swaps; ++i) font.SwapPaletteOrder();
        font.DrawChar(0, 0, 'b');
        EXPECT_EQ(font.PaletteColour(11), surface.At(0, 0));  // asked, not painted
        return surface.At(0, 0);
    };
    EXPECT_EQ(paperAfter(0), (Colour{0, 255, 255}));
    EXPECT_EQ(paperAfter(1), (Colour{255, 255, 0}));
    EXPECT_EQ(paperAfter(1), (Colour{0, 255, 255}));
    font.SwapPaletteOrder();
    uint8_t* block = font.data;
    font.Reset();  // forgets the block and the surface
    font.data = block;
    Attach(surface, 1);
    font.SetFillBackground(true);
    EXPECT_EQ(paperAfter(0), (Colour{0, 255, 255}));
}

TEST_F(RenderFixture, ZeroWidthGlyphPaintsNothing) {
    Surface surface(3, 2);
    Attach(surface, 2);
    runeset::EFontBaseService(&font).ResizeChar('g', 0, nullptr);
    font.SetFillBackground(true);
    font.DrawChar(0, 0, 'g');
    EXPECT_EQ(surface.bytes, Surface(3, 2).bytes);
}

TEST_F(RenderFixture, NothingIsDrawnWithoutASurface) {
    font.SetFillBackground(true);
    font.DrawChar(0, 0, 'g');
    font.DrawText(0, 0, "gg");
    font.DrawTextScreen(0, 0, 0xF0, "gg");
}

// Every position around a 4 x 3 surface, with the fill on and off: exactly the glyph pixels
// inside it are painted.
class Clipping : public RenderFixture,
                 public testing::WithParamInterface<std::tuple<int, int, bool>> {};

TEST_P(Clipping, PaintsExactlyThePixelsInsideTheSurface) {
    const auto [x, y, fill] = GetParam();
    Surface surface(4, 3);
    Attach(surface, 3);
    font.SetFillBackground(fill);
    font.SetColorAttribute(0xF0);
    font.DrawChar(x, y, 'g');
    for (int sy = 0; sy < 3; ++sy)
        for (int sx = 0; sx < 4; ++sx) {
            const int64_t col = int64_t{sx} - x, row = int64_t{sy} - y;
            const bool inGlyph = col >= 0 && col < 3 && row >= 0 && row < 2;
            const bool ink = inGlyph && ((col == 0 && row == 0) || (col == 2 && row == 1));
            const Colour expected = ink ? kBlack : inGlyph && fill ? kWhite : kUntouched;
            EXPECT_EQ(surface.At(sx, sy), expected) << sx << "," << sy;
        }
}

INSTANTIATE_TEST_SUITE_P(
    AllEdges, Clipping,
    testing::Combine(testing::Values(-4, -3, -2, -1, 0, 1, 2, 3, 4, INT32_MIN, INT32_MAX),
                     testing::Values(-3, -2, -1, 0, 1, 2, 3, INT32_MIN, INT32_MAX),
                     testing::Bool()));

// Keeps the first size bytes of the glyph block in a block of exactly that size.
void CutBlock(FontProbe& font, int32_t size) {
    auto* cut = new uint8_t[size];
    std::copy_n(font.data, size, cut);
    delete[] font.data;
    font.data = cut;
    font.dataSize = size;
}

// Widens the last glyph to 5 without growing the block.
void WidenLastGlyph(FontProbe& font) {
    runeset::EFontBaseService service(&font);
    service.SetCharWidth(255, 5);
    service.Relayout();
}

// Makes every glyph 3 rows high without growing the block.
void GrowHeight(FontProbe& font) {
    runeset::EFontBaseService service(&font);
    service.SetHeight(3);
    service.Relayout();
}

// A layout the glyph block does not hold; the glyph of code is drawn.
struct ShortBlockCase {
    const char* name;
    uint8_t code;
    void (*breakLayout)(FontProbe& font);
};

const ShortBlockCase kShortBlockCases[] = {
    {"WidthGrownPastTheEnd", 255, WidenLastGlyph},  // the second row keeps one stored byte
    {"HeightGrownPastTheEnd", 170, GrowHeight},     // two rows stored, the third missing
    {"GlyphWhollyBeyondTheEnd", 200, GrowHeight},
    {"BlockCutMidRow", 'g', [](FontProbe& font) { CutBlock(font, font.offsets['g'] + 5); }},
    {"GlyphStartsBeforeTheBlock", 'g', [](FontProbe& font) { font.offsets['g'] = -4; }},
    {"NoBlock", 'g',
     [](FontProbe& font) {
         delete[] font.data;
         font.data = nullptr;
     }},
};

// Glyphs whose bytes lie partly or wholly outside the block, drawn inside the surface and
// clipped at its top-left corner, with the fill on and off.
class ShortBlock
    : public testing::TestWithParam<std::tuple<ShortBlockCase, std::pair<int, int>, bool>> {};

TEST_P(ShortBlock, MissingBytesArePaper) {
    const auto& [layout, origin, fill] = GetParam();
    const auto [x, y] = origin;
    FontProbe font(2, 3, 1);
    for (int32_t i = 0; i < font.dataSize; ++i) font.data[i] = i % 3 == 0 ? 0 : 255;
    layout.breakLayout(font);
    const int width = font.widths[layout.code], height = font.height;
    const int64_t blockSize = font.data != nullptr ? font.dataSize : 0;
    // One pixel beyond the glyph on every side, and not a byte more.
    Surface surface(width + 2, height + 2);
    font.SetSurfaceSize(surface.width, height + 2);
    font.SetSurface(surface.bytes.data());
    font.SetFillBackground(fill);
    font.SetColorAttribute(0x1E);
    font.DrawChar(x, y, layout.code);
    for (int sy = 0; sy < height + 2; ++sy)
        for (int sx = 0; sx < surface.width; ++sx) {
            const int col = sx - x, row = sy - y;
            const bool inGlyph = col >= 0 && col < width && row >= 0 && row < height;
            const int64_t at = font.offsets[layout.code] + int64_t{row} * width + col;
            const bool ink = inGlyph && at >= 0 && at < blockSize && font.data[at] != 0;
            const Colour expected = ink               ? Colour{255, 255, 0}
                                    : inGlyph && fill ? Colour{0, 0, 128}
                                                      : kUntouched;
            EXPECT_EQ(surface.At(sx, sy), expected) << sx << "," << sy;
        }
}

std::string ShortBlockName(const testing::TestParamInfo<ShortBlock::ParamType>& info) {
    const auto& [layout, origin, fill] = info.param;
    return std::string(layout.name) + (origin.first < 0 ? "Clipped" : "") +
           (fill ? "Filled" : "Transparent");
}

INSTANTIATE_TEST_SUITE_P(Layouts, ShortBlock,
                         testing::Combine(testing::ValuesIn(kShortBlockCases),
                                          testing::Values(std::pair{1, 1}, std::pair{-2, -1}),
                                          testing::Bool()),
                         ShortBlockName);

TEST_F(RenderFixture, DrawTextIsClippedAtTheRightEdge) {
    Surface surface(4, 2);
    Attach(surface, 2);
    font.SetFillBackground(true);
    font.SetColorAttribute(0xF0);
    font.DrawText(-2, 0, "gggg");
    EXPECT_EQ(surface.At(0, 1), kBlack);  // (2,1) of the first glyph
    EXPECT_EQ(surface.At(1, 0), kBlack);  // (0,0) of the second glyph
    font.DrawTextCentered(1, "g");
    EXPECT_EQ(surface.At(0, 1), kBlack);
}

// Records the cells the text screen draws: a whole screen of 8 x 16 cells, and still every one
// reaches its own DrawChar.
struct ScreenFont : FontProbe {
    ScreenFont() : FontProbe(16, 8, 1) {
        SetSurfaceSize(640, 400);
        SetSurface(pixels.data());
    }
    void DrawChar(int32_t x, int32_t y, uint8_t code) override { cells.emplace_back(x, y, code); }
    std::vector<uint8_t> pixels = std::vector<uint8_t>(640 * 400 * 3);
    std::vector<std::tuple<int32_t, int32_t, uint8_t>> cells;
};

TEST(DrawTextScreen, WrapsAtTheLastColumnAndStopsAfterTheLastRow) {
    ScreenFont font;
    font.DrawTextScreen(79, 3, 0x1E, "ab");
    EXPECT_EQ(font.cells, (decltype(font.cells){{632, 48, 'a'}, {0, 64, 'b'}}));
    EXPECT_EQ(font.attribute, 0x1E);
    EXPECT_EQ(font.backIndex, 1);
    EXPECT_EQ(font.foreIndex, 14);

    font.cells.clear();
    font.DrawTextScreen(79, 24, 0x70, "xyz");
    EXPECT_EQ(font.cells, (decltype(font.cells){{632, 384, 'x'}}));
}

TEST(DrawTextScreen, ByRowsCallsNoOverrideAndPaintsTheCellsItself) {
    ScreenFont font;
    font.SetFillBackground(true);
    font.DrawTextScreenByRows(79, 3, 0x1E, "ab");
    EXPECT_TRUE(font.cells.empty());
    EXPECT_EQ(font.attribute, 0x1E);
    const size_t lastCellOfRow3 = (size_t(3 * 16) * 640 + 632) * 3;
    EXPECT_EQ(font.pixels[lastCellOfRow3], 0);  // palette entry 1, dark blue, is 0, 0, 128
    EXPECT_EQ(font.pixels[lastCellOfRow3 + 2], 128);
}

TEST(DrawTextScreen, OutOfRangeStartOrEmptyTextDrawsNothingAndKeepsTheAttribute) {
    ScreenFont font;
    font.SetColorAttribute(0x42);
    font.DrawTextScreen(80, 0, 0xF0, "a");
    font.DrawTextScreen(0, 25, 0xF0, "a");
    font.DrawTextScreen(3, 3, 0xF0, "");
    EXPECT_TRUE(font.cells.empty());
    EXPECT_EQ(font.attribute, 0x42);
}

// Negative columns and rows pass the start check; their cells lie left of or above the screen.
struct NegativeStartCase {
    int32_t column, row;
    size_t length;  // of the text
    size_t drawn;   // cells drawn before the last row ends
    std::vector<std::tuple<size_t, int32_t, int32_t>> cells;  // index, x and y of some of them
};

const NegativeStartCase kNegativeStarts[] = {
    {-3, -1, 86, 86, {{0, -24, -16}, {3, 0, -16}, {82, 632, -16}, {83, 0, 0}, {85, 16, 0}}},
    {-1, 24, 90, 81, {{0, -8, 384}, {1, 0, 384}, {80, 632, 384}}},
    {INT32_MIN, INT32_MIN, 3, 3, {{0, INT32_MIN, INT32_MIN}, {2, INT32_MIN, INT32_MIN}}},
};

class NegativeStart : public testing::TestWithParam<NegativeStartCase> {};

TEST_P(NegativeStart, DrawsItsCellsAndWraps) {
    const NegativeStartCase& start = GetParam();
    ScreenFont font;
    font.DrawTextScreen(start.column, start.row, 0x1E, std::string(start.length, 'n').c_str());
    ASSERT_EQ(font.cells.size(), start.drawn);
    for (const auto& [index, x, y] : start.cells)
        EXPECT_EQ(font.cells[index], std::tuple(x, y, uint8_t{'n'})) << index;
    EXPECT_EQ(font.attribute, 0x1E);
}

INSTANTIATE_TEST_SUITE_P(Cases, NegativeStart, testing::ValuesIn(kNegativeStarts));

TEST(DrawTextScreen, NegativeStartsPaintOnlyTheCellsOnTheScreen) {
    FontProbe font(16, 8, 1);
    Surface surface(640, 400);
    font.SetSurfaceSize(640, 400);
    font.SetSurface(surface.bytes.data());
    font.SetFillBackground(true);
    font.DrawTextScreen(INT32_MIN, INT32_MIN, 0xF0, "nnn");
    EXPECT_EQ(surface.bytes, Surface(640, 400).bytes);
    font.DrawTextScreen(-3, -1, 0xF0, std::string(85, 'n').c_str());
    EXPECT_EQ(surface.At(0, 0), kWhite);
    EXPECT_EQ(surface.At(15, 15), kWhite);
    EXPECT_EQ(surface.At(16, 0), kUntouched);
    EXPECT_EQ(surface.At(0, 16), kUntouched);
}

TEST(DrawTextScreen, AFullScreenStaysInside640By400) {
    FontProbe font(16, 8, 1);
    runeset::EFontBaseService service(&font);
    for (int code = 0; code < 256; ++code) service.SetPixel(uint8_t(code), 7, 15, 0, 1);
    Surface surface(640, 400);
    font.SetSurfaceSize(640, 400);
    font.SetSurface(surface.bytes.data());
    font.SetFillBackground(true);
    const std::string text(80 * 25 + 10, '\xDB');
    font.DrawTextScreen(0, 0, 0x1F, text.c_str());
    EXPECT_EQ(surface.At(639, 399), kWhite);
    EXPECT_EQ(surface.At(0, 0), (Colour{0, 0, 128}));
}

// DrawTextScreenByRows paints a pixel row of a run of cells at a time where it can; it must leave
// the pixels and attribute of DrawTextScreen, which goes cell by cell.
struct ScreenRowsCase {
    const char* name;
    int32_t column, row;
    size_t length;  // of the text
    uint8_t attr;
    bool fill = true, swapPalette = false;
    int32_t surfaceWidth = 640, surfaceHeight = 400;
    uint8_t height = 16;
    int narrowCode = -1;  // a code made 7 pixels wide, or none
};

const ScreenRowsCase kScreenRowsCases[] = {
    {"FullScreenAndMore", 0, 0, 80 * 25 + 10, 0x1F},
    {"FromMidRowWrapping", 37, 5, 200, 0x4E},
    {"LastCellOnly", 79, 24, 5, 0x70},
    {"WithoutFill", 3, 2, 500, 0xF0, false},
    {"SwappedPalette", 10, 20, 300, 0x3C, true, true},
    {"WiderAndTallerSurface", 0, 1, 400, 0x1F, true, false, 700, 420},
    {"SurfaceOnePixelNarrow", 0, 0, 2000, 0x1F, true, false, 639, 400},
    {"SurfaceOneRowShort", 0, 0, 2000, 0x1F, true, false, 640, 399},
    {"FontShorterThanACell", 0, 0, 300, 0x1F, true, false, 640, 400, 15},
    {"FontTallerThanACell", 0, 0, 300, 0x1F, true, false, 640, 400, 17},
    {"OneGlyphNarrower", 0, 0, 300, 0x1F, true, false, 640, 400, 16, 'n'},
    {"NegativeStart", -3, -1, 300, 0x1F},
    {"EmptyText", 0, 0, 0, 0x1F},
};

class ScreenRows : public testing::TestWithParam<ScreenRowsCase> {};

// Draws the case's text on a fresh surface with font, by rows or cell by cell, then one glyph with
// the attribute the text left, and returns the surface.
std::vector<uint8_t> DrawScreen(runeset::EZEB& font, const ScreenRowsCase& c, bool byRows) {
    runeset::EFontBaseService service(&font);
    if (c.narrowCode >= 0) {
        const std::vector<uint8_t> paper(size_t(7) * c.height * 3);
        service.ResizeChar(uint8_t(c.narrowCode), 7, paper.data());
    }
    std::mt19937 random(11);
    for (int code = 0; code < 256; ++code)
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < service.GetCharWidth(uint8_t(code)); ++x)
                service.SetPixel(uint8_t(code), x, y, 0, random() % 3 == 0 ? uint8_t(random()) : 0);
    std::string text(c.length, ' ');
    for (char& byte : text) byte = char(random() % 255 + 1);

    Surface surface(c.surfaceWidth, c.surfaceHeight);
    font.SetSurfaceSize(c.surfaceWidth, c.surfaceHeight);
    font.SetSurface(surface.bytes.data());
    font.SetFillBackground(c.fill);
    if (c.swapPalette) font.SwapPaletteOrder();
    font.SetColorAttribute(0x25);
    if (byRows)
        font.DrawTextScreenByRows(c.column, c.row, c.attr, text.c_str());
    else
        font.DrawTextScreen(c.column, c.row, c.attr, text.c_str());
    font.DrawChar(1, 1, 'A');
    return surface.bytes;
}

TEST_P(ScreenRows, PaintTheSamePixelsAsCellByCell) {
    const ScreenRowsCase& c = GetParam();
    runeset::EZEB byRows(c.height, 8, 1), cellByCell(c.height, 8, 1);
    EXPECT_EQ(DrawScreen(byRows, c, true), DrawScreen(cellByCell, c, false));
}

INSTANTIATE_TEST_SUITE_P(Cases, ScreenRows, testing::ValuesIn(kScreenRowsCases),
                         [](const testing::TestParamInfo<ScreenRowsCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace

namespace {

// Glyph rows are painted in runs of eight pixels, the rest one run shorter; every pixel must still
// get the colour of its own glyph byte, whatever the width and wherever the glyph is clipped.
class WideGlyph : public testing::TestWithParam<std::tuple<int, int>> {};

TEST_P(WideGlyph, EveryPixelTakesTheColourOfItsByte) {
    const auto [width, x] = GetParam();
    FontProbe font(3, uint8_t(width), 1);
    runeset::EFontBaseService service(&font);
    for (int y = 0; y < 3; ++y)
        for (int col = 0; col < width; ++col)
            service.SetPixel('w', col, y, 0,
                             uint8_t((col * 7 + y * 3) % 5 == 0 ? 0 : col * 13 + y));
    Surface surface(23, 3);
    font.SetSurfaceSize(23, 3);
    font.SetSurface(surface.bytes.data());
    font.SetFillBackground(true);
    font.SetColorAttribute(0x1E);
    font.DrawChar(x, 0, 'w');
    for (int y = 0; y < 3; ++y)
        for (int sx = 0; sx < 23; ++sx) {
            const int col = sx - x;
            Colour expected = kUntouched;
            if (col >= 0 && col < width)
                expected =
                    service.GetPixel('w', col, y, 0) ? Colour{255, 255, 0} : Colour{0, 0, 128};
            ASSERT_EQ(surface.At(sx, y), expected) << sx << "," << y;
        }
}

INSTANTIATE_TEST_SUITE_P(WidthsAndOffsets, WideGlyph,
                         testing::Combine(testing::Values(1, 7, 8, 9, 16, 19),
                                          testing::Values(-12, -8, -3, 0, 1, 4, 5, 9, 20)));

}  // namespace

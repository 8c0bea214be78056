#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "FontProbe.h"
#include "runeset/EFontBaseService.h"
#include "runeset/FontHeight.h"
#include "runeset/GlyphBlock.h"

namespace {

using runeset::EFontBaseService;
using runeset::RowEdge;

// Any byte value, 0 included, in every glyph and row; what a pixel holds says where it was.
uint8_t Mark(int code, int x, int y) { return uint8_t(code * 7 + x * 3 + y * 11); }

// Widths 0 to 12 in turn; code 255 is as wide as a font may be.
uint8_t WidthOf(int code) { return code == 255 ? 255 : uint8_t(code % 13); }

// A font of the given height whose every pixel is Mark of where it lies.
struct MarkedFont {
    FontProbe font{1, 1, 1};
    EFontBaseService service{&font};
    explicit MarkedFont(uint8_t height) {
        std::array<uint8_t, 256> widths;
        for (int code = 0; code < 256; ++code) widths[size_t(code)] = WidthOf(code);
        runeset::GlyphBlock glyphs(height, widths);
        for (int code = 0; code < 256; ++code) {
            const auto glyph = glyphs.Glyph(uint8_t(code));
            for (size_t at = 0; at < glyph.size(); ++at)
                glyph[at] =
                    Mark(code, int(at % widths[size_t(code)]), int(at / widths[size_t(code)]));
        }
        service.Adopt(std::move(glyphs));
    }
    std::vector<uint8_t> Block() const { return {font.data, font.data + font.dataSize}; }
};

struct HeightCase {
    const char* name;
    uint8_t from;
    uint8_t to;
    RowEdge edge;
    int shift;  // how far every row moves down (up when negative)
};

class SetFontHeight : public testing::TestWithParam<HeightCase> {};

TEST_P(SetFontHeight, MovesEveryPixelWithItsRowAndTakesItBackExactly) {
    const HeightCase& tested = GetParam();
    MarkedFont marked(tested.from);
    const std::vector<uint8_t> before = marked.Block();

    const std::vector<uint8_t> removed =
        runeset::SetFontHeight(marked.service, tested.to, tested.edge);

    ASSERT_EQ(marked.service.GetHeight(), tested.to);
    std::vector<uint8_t> lost;  // the old rows that have no place, in code order, top to bottom
    int32_t offset = 0;
    for (int code = 0; code < 256; ++code) {
        const auto glyph = uint8_t(code);
        ASSERT_EQ(marked.service.GetCharWidth(glyph), WidthOf(code)) << code;
        ASSERT_EQ(marked.font.offsets[code], offset) << code;
        offset += WidthOf(code) * tested.to;
        for (int y = 0; y < tested.to; ++y) {
            const int from = y - tested.shift;
            for (int x = 0; x < WidthOf(code); ++x)
                ASSERT_EQ(marked.service.GetPixel(glyph, x, y, 0),
                          from >= 0 && from < tested.from ? Mark(code, x, from) : 0)
                    << "code " << code << " at " << x << ", " << y;
        }
        for (int y = 0; y < tested.from; ++y)
            if (y + tested.shift < 0 || y + tested.shift >= tested.to)
                for (int x = 0; x < WidthOf(code); ++x) lost.push_back(Mark(code, x, y));
    }
    EXPECT_EQ(marked.font.dataSize, offset);
    EXPECT_EQ(removed, lost);

    const std::vector<uint8_t> back =
        runeset::SetFontHeight(marked.service, tested.from, tested.edge, removed);
    EXPECT_EQ(marked.service.GetHeight(), tested.from);
    EXPECT_EQ(marked.Block(), before);
    // Going back removes the rows the change added, as it added them: paper.
    const size_t added = tested.to > tested.from ? size_t(tested.to - tested.from) : 0;
    EXPECT_EQ(back, std::vector<uint8_t>(added * size_t(offset / tested.to)));
}

INSTANTIATE_TEST_SUITE_P(Edges, SetFontHeight,
                         testing::Values(HeightCase{"GrowAtTheTop", 10, 13, RowEdge::Top, 3},
                                         HeightCase{"GrowAtTheBottom", 10, 13, RowEdge::Bottom, 0},
                                         HeightCase{"GrowBothOdd", 10, 13, RowEdge::Both, 1},
                                         HeightCase{"GrowBothEven", 10, 14, RowEdge::Both, 2},
                                         HeightCase{"GrowBothByOne", 10, 11, RowEdge::Both, 0},
                                         HeightCase{"ShrinkAtTheTop", 10, 7, RowEdge::Top, -3},
                                         HeightCase{"ShrinkAtTheBottom", 10, 7, RowEdge::Bottom, 0},
                                         HeightCase{"ShrinkBothOdd", 10, 7, RowEdge::Both, -1},
                                         HeightCase{"ShrinkBothEven", 10, 6, RowEdge::Both, -2},
                                         HeightCase{"ToOneAtTheTop", 10, 1, RowEdge::Top, -9},
                                         HeightCase{"ToOneAtTheBottom", 10, 1, RowEdge::Bottom, 0},
                                         HeightCase{"ToOneBoth", 10, 1, RowEdge::Both, -4},
                                         HeightCase{"To255AtTheTop", 10, 255, RowEdge::Top, 245},
                                         HeightCase{"To255Both", 10, 255, RowEdge::Both, 122},
                                         HeightCase{"From1To255Bottom", 1, 255, RowEdge::Bottom, 0},
                                         HeightCase{"From255To1Both", 255, 1, RowEdge::Both, -127}),
                         [](const testing::TestParamInfo<HeightCase>& info) {
                             return info.param.name;
                         });

TEST(SetFontHeight, TheSameHeightChangesNothing) {
    MarkedFont marked(9);
    const uint8_t* block = marked.font.data;
    const std::vector<uint8_t> before = marked.Block();
    EXPECT_TRUE(runeset::SetFontHeight(marked.service, 9, RowEdge::Both).empty());
    EXPECT_EQ(marked.font.data, block);
    EXPECT_EQ(marked.Block(), before);
}

TEST(SetFontHeight, AddedRowsComeFromTheGivenRowsThenPaper) {
    MarkedFont marked(2);
    // Code 1 is the first glyph with pixels: one column, a row added above and below.
    const std::vector<uint8_t> added = {40, 41, 42};
    runeset::SetFontHeight(marked.service, 4, RowEdge::Both, added);
    EXPECT_EQ(marked.service.GetPixel(1, 0, 0, 0), 40);
    EXPECT_EQ(marked.service.GetPixel(1, 0, 1, 0), Mark(1, 0, 0));
    EXPECT_EQ(marked.service.GetPixel(1, 0, 2, 0), Mark(1, 0, 1));
    EXPECT_EQ(marked.service.GetPixel(1, 0, 3, 0), 41);
    EXPECT_EQ(marked.service.GetPixel(2, 0, 0, 0), 42);
    EXPECT_EQ(marked.service.GetPixel(2, 1, 0, 0), 0);
    EXPECT_EQ(marked.service.GetPixel(2, 1, 3, 0), 0);
}

// Fonts whose layout the block does not hold: only pixels inside it are read (ASan checks),
// the rest count as paper, and the font gets a whole block.
TEST(SetFontHeight, ReadsOnlyInsideTheBlock) {
    FontProbe grown(4, 4, 1);
    EFontBaseService grownService(&grown);
    grownService.SetPixel(0, 1, 3, 0, 77);
    grownService.SetCharWidth(255, 200);
    grownService.Relayout();
    runeset::SetFontHeight(grownService, 3, RowEdge::Top);
    EXPECT_EQ(grown.dataSize, 3 * (255 * 4 + 200));
    EXPECT_EQ(grownService.GetPixel(0, 1, 2, 0), 77);
    EXPECT_EQ(grownService.GetPixel(255, 199, 2, 0), 0);

    FontProbe wide(4, 4, 2);  // two bytes a pixel, but a block of one byte a pixel
    EFontBaseService wideService(&wide);
    runeset::SetFontHeight(wideService, 5, RowEdge::Bottom);
    EXPECT_EQ(wide.dataSize, 5 * 4 * 256);

    FontProbe unloaded(4, 4, 1);
    EFontBaseService unloadedService(&unloaded);
    uint8_t* block = unloadedService.GetData();
    unloadedService.SetData(nullptr);
    const std::vector<uint8_t> removed = runeset::SetFontHeight(unloadedService, 2, RowEdge::Both);
    EXPECT_EQ(removed, std::vector<uint8_t>(2 * 4 * 256));
    EXPECT_EQ(unloaded.dataSize, 2 * 4 * 256);
    delete[] block;
}

}  // namespace

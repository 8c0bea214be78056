#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "FontProbe.h"

namespace {

// Records the glyphs the text operations draw instead of painting them.
struct RecordingFont : FontProbe {
    using Call = std::tuple<int32_t, int32_t, uint8_t>;

    RecordingFont() : FontProbe(4, 5, 1) {}
    void DrawChar(int32_t x, int32_t y, uint8_t code) override { calls.emplace_back(x, y, code); }

    std::vector<Call> calls;
};

TEST(TextOperations, DrawTextPlacesGlyphsBySuccessiveWidths) {
    RecordingFont font;
    font.widths['A'] = 3;
    font.widths['B'] = 0;
    font.widths[228] = 7;
    font.DrawText(10, 2, "AB\xE4" "A");
    const std::vector<RecordingFont::Call> expected = {
        {10, 2, 'A'}, {13, 2, 'B'}, {13, 2, 228}, {20, 2, 'A'}};
    EXPECT_EQ(font.calls, expected);
}

TEST(TextOperations, EmptyTextDrawsAndMeasuresNothing) {
    RecordingFont font;
    font.SetSurfaceSize(20, 10);
    uint8_t width = 9, height = 9;
    font.MeasureText(width, height, "");
    font.DrawText(0, 0, "");
    font.DrawTextCentered(0, "");
    EXPECT_EQ(width, 0);
    EXPECT_EQ(height, 0);
    EXPECT_TRUE(font.calls.empty());
}

TEST(TextOperations, MeasureTextGivesTheWidestGlyphAndTheHeight) {
    RecordingFont font;
    font.widths['a'] = 3;
    font.widths['b'] = 9;
    font.widths['c'] = 5;
    uint8_t width = 0, height = 0;
    font.MeasureText(width, height, "abc");
    EXPECT_EQ(width, 9);
    EXPECT_EQ(height, 4);
}

struct CenteredCase {
    int32_t surfaceWidth;
    uint8_t widest;
    int32_t startX;
};

class DrawTextCentered : public testing::TestWithParam<CenteredCase> {};

TEST_P(DrawTextCentered, StartsAtHalfTheSpareWidthRoundedTowardZero) {
    RecordingFont font;
    font.widths['x'] = 2;
    font.widths['w'] = GetParam().widest;
    font.SetSurfaceSize(GetParam().surfaceWidth, 30);
    font.DrawTextCentered(7, "xw");
    ASSERT_EQ(font.calls.size(), 2u);
    EXPECT_EQ(std::get<0>(font.calls[0]), GetParam().startX);
    EXPECT_EQ(std::get<1>(font.calls[0]), 7);
}

INSTANTIATE_TEST_SUITE_P(Cases, DrawTextCentered,
                         testing::Values(CenteredCase{20, 7, 6}, CenteredCase{5, 8, -1},
                                         CenteredCase{8, 8, 0}));

TEST(FontBase, GetCharMetricsReadsTheTables) {
    FontProbe font(9, 4, 1);
    font.widths[200] = 17;
    uint8_t width = 0, height = 0;
    font.GetCharMetrics(width, height, 200);
    EXPECT_EQ(width, 17);
    EXPECT_EQ(height, 9);
}

}  // namespace

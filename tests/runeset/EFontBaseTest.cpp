/*
 * Checks the text functions of the font class: where DrawText and DrawTextCentered place glyphs,
 * and what MeasureText and GetCharMetrics report. A font that overrides DrawChar records each
 * call, so positions are compared as numbers and nothing is painted. The cases near the limits of
 * int32_t make sure that positions are worked out without overflow.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <tuple>
#include <utility>
#include <vector>

#include "FontProbe.h"

namespace {

// Records the glyphs the text operations draw instead of painting them.
struct RecordingFont : FontProbe {
    using Call = std::tuple<int32_t, int32_t, uint8_t>;

    // A height of 4 and a width of 5 for every glyph; the tests then overwrite the widths they
    // need.
    RecordingFont() : FontProbe(4, 5, 1) {}
    // This works because the text functions draw each glyph through this virtual method; one
    // painted some other way would be missing from the calls.
    void DrawChar(int32_t x, int32_t y, uint8_t code) override { calls.emplace_back(x, y, code); }

    std::vector<Call> calls;
};

struct DrawTextCase {
    int32_t x;
    const char* text;
    std::vector<std::pair<int32_t, uint8_t>> drawn;  // x and code of each glyph drawn
};

class DrawText : public testing::TestWithParam<DrawTextCase> {};

// A glyph of width 0 is still drawn and the next one lands on the same x. Code 228 is "\344" in
// the text, so bytes above 127 must be read as unsigned. From INT32_MAX - 600 the steps of 255
// give -345 and -90, and a fourth glyph would start past the limit; one starting exactly at
// INT32_MAX is still drawn.
TEST_P(DrawText, PlacesGlyphsBySuccessiveWidths) {
    RecordingFont font;
    font.widths['A'] = 3;
    font.widths['B'] = 0;
    font.widths[228] = 7;
    font.widths['W'] = 255;
    font.DrawText(GetParam().x, 2, GetParam().text);
    std::vector<RecordingFont::Call> expected;
    for (const auto& [x, code] : GetParam().drawn) expected.emplace_back(x, 2, code);
    EXPECT_EQ(font.calls, expected);
}

// Past INT32_MAX no glyph can reach a surface, so drawing stops there.
const DrawTextCase kDrawTextCases[] = {
    {10, "AB\344A", {{10, 'A'}, {13, 'B'}, {13, 228}, {20, 'A'}}},
    {INT32_MAX - 4, "WWW", {{INT32_MAX - 4, 'W'}}},
    {INT32_MAX - 3, "ABAA", {{INT32_MAX - 3, 'A'}, {INT32_MAX, 'B'}, {INT32_MAX, 'A'}}},
    {INT32_MAX - 600,
     "WWWWW",
     {{INT32_MAX - 600, 'W'}, {INT32_MAX - 345, 'W'}, {INT32_MAX - 90, 'W'}}},
    {INT32_MIN, "WA", {{INT32_MIN, 'W'}, {INT32_MIN + 255, 'A'}}},
};

INSTANTIATE_TEST_SUITE_P(Cases, DrawText, testing::ValuesIn(kDrawTextCases));

TEST(TextOperations, EmptyTextDrawsAndMeasuresNothing) {
    RecordingFont font;
    font.SetSurfaceSize(20, 10);
    // Both start at 9 so that the zeros expected below must really have been written.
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
    // The widest glyph counts and not the sum: 3, 9 and 5 give 9, where the length of the line
    // would be 17.
    EXPECT_EQ(width, 9);
    EXPECT_EQ(height, 4);
}

struct CenteredCase {
    int32_t surfaceWidth;
    uint8_t widest;
    int32_t startX;
};

class DrawTextCentered : public testing::TestWithParam<CenteredCase> {};

// The spare width is the surface width less the widest glyph, whatever the text's length: (20 - 7)
// / 2 is 6, and (5 - 8) / 2 is -1, not -2. INT32_MIN - 255 doesn't fit 32 bits, so the subtraction
// needs a wider type to reach -1073741951.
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
                                         CenteredCase{8, 8, 0},
                                         CenteredCase{INT32_MAX, 7, 1073741820},
                                         CenteredCase{INT32_MIN, 8, -1073741828},
                                         CenteredCase{INT32_MIN, 255, -1073741951}));

TEST(FontBase, GetCharMetricsReadsTheTables) {
    FontProbe font(9, 4, 1);
    font.widths[200] = 17;
    uint8_t width = 0, height = 0;
    font.GetCharMetrics(width, height, 200);
    EXPECT_EQ(width, 17);
    EXPECT_EQ(height, 9);
}

}  // namespace

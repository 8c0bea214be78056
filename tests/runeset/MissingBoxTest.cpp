// The box that stands for a character a font cannot show: paper inside, an ink line around,
// drawn only where it meets the surface.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runeset/MissingBox.h"

namespace {

// The first bytes, 1 and 7, differ from each other and from the 0 of an untouched pixel, which
// lets the test tell the three apart by one byte.
constexpr std::array<uint8_t, 3> kPaper = {1, 2, 3}, kInk = {7, 8, 9};

struct BoxCase {
    const char* name;
    int32_t left, top, width, height;
    const char* art;  // the surface's rows: '#' ink, '.' paper, ' ' untouched
};

class MissingBox : public testing::TestWithParam<BoxCase> {};

TEST_P(MissingBox, IsDrawnWhereItMeetsTheSurfaceAndNowhereElse) {
    const BoxCase& c = GetParam();
    constexpr int32_t kWidth = 5, kHeight = 4;
    constexpr size_t kRowBytes = kWidth * 3 + 1;  // rows padded, as pictures pad them
    // A row takes 5 * 3 + 1 = 16 bytes, and three more bytes follow the last row. They start at 0,
    // so a write past the surface can be seen in the last of them.
    std::vector<uint8_t> pixels(kRowBytes * kHeight + 3, 0);
    runeset::DrawMissingBox({pixels.data(), kWidth, kHeight, kRowBytes}, c.left, c.top, c.width,
                            c.height, kPaper, kInk);
    std::string art;
    for (int32_t y = 0; y < kHeight; ++y) {
        for (int32_t x = 0; x < kWidth; ++x) {
            const uint8_t* at = &pixels[size_t(y) * kRowBytes + size_t(x) * 3];
            art += at[0] == kInk[0] ? '#' : at[0] == kPaper[0] ? '.' : ' ';
        }
        art += '/';
        // Byte 15 of a row is its padding and must still be 0 after drawing.
        EXPECT_EQ(pixels[size_t(y) * kRowBytes + kWidth * 3], 0) << "row padding " << y;
    }
    EXPECT_EQ(art, c.art);
    EXPECT_EQ(pixels.back(), 0);
}

// In PastTheLeftAndTop the box covers columns -2 to 1 and rows -1 to 1. What remains is one paper
// pixel at the corner, the right line in column 1 and the bottom line in row 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, MissingBox,
    testing::Values(BoxCase{"Inside", 1, 0, 4, 4, " ####/ #..#/ #..#/ ####/"},
                    BoxCase{"Narrow", 0, 1, 2, 3, "     /##   /##   /##   /"},
                    BoxCase{"PastTheRightAndBottom", 3, 2, 4, 4, "     /     /   ##/   #./"},
                    BoxCase{"PastTheLeftAndTop", -2, -1, 4, 3, ".#   /##   /     /     /"},
                    BoxCase{"OutsideAltogether", 6, 0, 2, 4, "     /     /     /     /"}),
    [](const auto& info) { return std::string(info.param.name); });

// Half is rounded up, so 13 gives 7 and 255 gives 128. Height 1 would give 1 and is raised to 2.
TEST(MissingBoxWidth, IsHalfTheLineAndAtLeastTwo) {
    for (const auto& [height, width] :
         std::vector<std::pair<int32_t, int32_t>>{{1, 2}, {4, 2}, {13, 7}, {16, 8}, {255, 128}})
        EXPECT_EQ(runeset::MissingBoxWidth(height), width) << height;
}

}  // namespace

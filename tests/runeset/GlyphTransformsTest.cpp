// The Glyph menu's pixel transforms over small glyphs drawn as text: '#' is ink 255, 'o' ink of
// another value, '.' paper.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runeset/GlyphTransforms.h"

namespace {

using runeset::GlyphPixels;
using runeset::GlyphTransform;

// Rows of equal length, top first; a width is given for glyphs without rows or columns.
GlyphPixels Glyph(std::vector<std::string> rows, int width = -1) {
    // A width of -1 takes the length of the first row, or 0 without rows. Passing 0 with empty
    // strings gives a glyph that has a height but no pixels.
    GlyphPixels glyph{width >= 0     ? width
                      : rows.empty() ? 0
                                     : int(rows[0].size()),
                      int(rows.size()),
                      {}};
    // Pixels are appended row by row, which is the order Picture reads them in. An 'o' becomes 7,
    // a value that is neither paper nor full ink.
    for (const std::string& row : rows)
        for (char pixel : row) glyph.pixels.push_back(pixel == '#' ? 255 : pixel == 'o' ? 7 : 0);
    return glyph;
}

// Draws a glyph back as text, so that a failed comparison shows both shapes. The size comes first
// because glyphs of width 0 have no pixels to tell them apart. Values other than 0 and 255 share
// the letter 'o', so a changed ink value such as 7 to 9 does not show here.
std::string Picture(const GlyphPixels& glyph) {
    std::string text = std::to_string(glyph.width) + "x" + std::to_string(glyph.height) + "\n";
    for (int y = 0; y < glyph.height; ++y) {
        for (int x = 0; x < glyph.width; ++x) {
            const uint8_t value = glyph.pixels[size_t(y * glyph.width + x)];
            text += value == 0 ? '.' : value == 255 ? '#' : 'o';
        }
        text += '\n';
    }
    return text;
}

struct Case {
    const char* name;
    GlyphTransform transform;
    GlyphPixels before;
    GlyphPixels after;
};

// These glyphs are built at start-up in the order they stand, and kCases copies them, so they must
// stay above it.
const GlyphPixels kL = Glyph({"#..", "#..", "##o"});  // 3 x 3, square
const GlyphPixels kWide = Glyph({"#o..", "...#"});    // 4 x 2
const GlyphPixels kEmpty = Glyph({"", "", ""}, 0);    // width 0, height 3
const GlyphPixels kColumn = Glyph({"#", ".", "o"});   // width 1
const GlyphPixels kRow = Glyph({"#.o."});             // height 1

// In RotateClockwise the left column of kL, read from the bottom up, becomes the top row "###",
// and the right column becomes "o..". Bold writes 255 even beside an 'o', so "#.o." turns into
// "##o#", and ink in the last column does not wrap round to the first. A rotation of a glyph that
// is not square gives it back unchanged.
const Case kCases[] = {
    {"ShiftLeftWraps", GlyphTransform::ShiftLeft, kWide, Glyph({"o..#", "..#."})},
    {"ShiftRightWraps", GlyphTransform::ShiftRight, kWide, Glyph({".#o.", "#..."})},
    {"ShiftUpWraps", GlyphTransform::ShiftUp, kL, Glyph({"#..", "##o", "#.."})},
    {"ShiftDownWraps", GlyphTransform::ShiftDown, kL, Glyph({"##o", "#..", "#.."})},
    {"FlipHorizontally", GlyphTransform::FlipHorizontally, kWide, Glyph({"..o#", "#..."})},
    {"FlipVertically", GlyphTransform::FlipVertically, kL, Glyph({"##o", "#..", "#.."})},
    {"RotateClockwise", GlyphTransform::RotateClockwise, kL, Glyph({"###", "#..", "o.."})},
    {"RotateCounterClockwise", GlyphTransform::RotateCounterClockwise, kL,
     Glyph({"..o", "..#", "###"})},
    {"RotateNotSquareKeepsGlyph", GlyphTransform::RotateClockwise, kWide, kWide},
    {"InvertAnyInkToPaper", GlyphTransform::Invert, kWide, Glyph({"..##", "###."})},
    {"TrimWidthToInk", GlyphTransform::TrimWidthToInk, Glyph({"#...", ".o..", "...."}),
     Glyph({"#.", ".o", ".."})},
    {"TrimWidthOfBlankGlyphToZero", GlyphTransform::TrimWidthToInk, Glyph({"...", "..."}),
     Glyph({"", ""}, 0)},
    {"BoldInksRightNeighbourWithinGlyph", GlyphTransform::Bold, Glyph({"#..o", ".o.#"}),
     Glyph({"##.o", ".o##"})},
    {"WidthZeroShiftLeft", GlyphTransform::ShiftLeft, kEmpty, kEmpty},
    {"WidthZeroShiftDown", GlyphTransform::ShiftDown, kEmpty, kEmpty},
    {"WidthZeroInvert", GlyphTransform::Invert, kEmpty, kEmpty},
    {"WidthZeroBold", GlyphTransform::Bold, kEmpty, kEmpty},
    {"WidthZeroTrim", GlyphTransform::TrimWidthToInk, kEmpty, kEmpty},
    {"WidthOneShiftRight", GlyphTransform::ShiftRight, kColumn, kColumn},
    {"WidthOneShiftUp", GlyphTransform::ShiftUp, kColumn, Glyph({".", "o", "#"})},
    {"WidthOneFlipHorizontally", GlyphTransform::FlipHorizontally, kColumn, kColumn},
    {"WidthOneBold", GlyphTransform::Bold, kColumn, kColumn},
    {"WidthOneRotateNotSquare", GlyphTransform::RotateCounterClockwise, kColumn, kColumn},
    {"HeightOneShiftDown", GlyphTransform::ShiftDown, kRow, kRow},
    {"HeightOneShiftLeft", GlyphTransform::ShiftLeft, kRow, Glyph({".o.#"})},
    {"HeightOneFlipVertically", GlyphTransform::FlipVertically, kRow, kRow},
    {"HeightOneBold", GlyphTransform::Bold, kRow, Glyph({"##o#"})},
    {"OnePixelRotate", GlyphTransform::RotateClockwise, Glyph({"o"}), Glyph({"o"})},
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name instead
// of its raw bytes.
void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class Transforms : public testing::TestWithParam<Case> {};

TEST_P(Transforms, GiveTheKnownGlyph) {
    const Case& c = GetParam();
    // Both sides go through Picture, so this checks size and shape; OppositesRestoreTheGlyph
    // compares the exact values.
    EXPECT_EQ(Picture(runeset::Transformed(c.transform, c.before)), Picture(c.after));
}

INSTANTIATE_TEST_SUITE_P(Glyphs, Transforms, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// kEmpty is 0 by 3 and kColumn 1 by 3, so neither counts as square. Inverting has no such
// condition and is allowed even without pixels.
TEST(Transforms, RotationsNeedSquareGlyphs) {
    for (auto rotation :
         {GlyphTransform::RotateClockwise, GlyphTransform::RotateCounterClockwise}) {
        EXPECT_TRUE(runeset::CanApply(rotation, kL));
        EXPECT_FALSE(runeset::CanApply(rotation, kWide));
        EXPECT_FALSE(runeset::CanApply(rotation, kEmpty));
        EXPECT_FALSE(runeset::CanApply(rotation, kColumn));
    }
    EXPECT_TRUE(runeset::CanApply(GlyphTransform::Invert, kEmpty));
}

// Each transform that can be undone by another gives the original back byte for byte, values
// other than 255 included.
TEST(Transforms, OppositesRestoreTheGlyph) {
    // A flip is its own opposite, hence the pairs that name it twice. Shifts can be undone because
    // the row or column pushed out comes back in at the other side.
    const std::pair<GlyphTransform, GlyphTransform> kOpposites[] = {
        {GlyphTransform::ShiftLeft, GlyphTransform::ShiftRight},
        {GlyphTransform::ShiftUp, GlyphTransform::ShiftDown},
        {GlyphTransform::FlipHorizontally, GlyphTransform::FlipHorizontally},
        {GlyphTransform::FlipVertically, GlyphTransform::FlipVertically},
        {GlyphTransform::RotateClockwise, GlyphTransform::RotateCounterClockwise},
    };
    // The glyph has to be square, or both rotations would leave it alone and the check would pass
    // without turning anything. Its pattern is also uneven, so a transform that did nothing in one
    // direction would be noticed.
    const GlyphPixels square = Glyph({"#o..", ".o.#", "....", "##.o"});
    for (const auto& [forth, back] : kOpposites)
        EXPECT_EQ(runeset::Transformed(back, runeset::Transformed(forth, square)), square);
}

// Width 4 is the glyph's own, so that result must match exactly. Width 0 keeps the two rows, and
// widening kEmpty from 0 to 2 fills its three rows with paper.
TEST(WithWidth, CropsOrPadsWithPaperAtTheRight) {
    const GlyphPixels glyph = Glyph({"#o.#", "o..#"});
    EXPECT_EQ(Picture(runeset::WithWidth(glyph, 2)), Picture(Glyph({"#o", "o."})));
    EXPECT_EQ(Picture(runeset::WithWidth(glyph, 6)), Picture(Glyph({"#o.#..", "o..#.."})));
    EXPECT_EQ(runeset::WithWidth(glyph, 4), glyph);
    EXPECT_EQ(Picture(runeset::WithWidth(glyph, 0)), Picture(Glyph({"", ""}, 0)));
    EXPECT_EQ(Picture(runeset::WithWidth(kEmpty, 2)), Picture(Glyph({"..", "..", ".."})));
}

// The source is a single column of 9s. Once rows are 255 long, index 255 is the first pixel of the
// second row and still holds 9, while index 254 is the last pixel of the first row and is padding.
TEST(WithWidth, Keeps255ColumnsOfAFullHeightGlyph) {
    GlyphPixels glyph{1, 255, std::vector<uint8_t>(255, 9)};
    const GlyphPixels wide = runeset::WithWidth(glyph, 255);
    ASSERT_EQ(wide.pixels.size(), size_t(255 * 255));
    EXPECT_EQ(wide.pixels[255], 9);
    EXPECT_EQ(wide.pixels[254], 0);
}

// Only paper 0 and ink 255 come back from inverting twice; the check says so for each.
TEST(Transforms, InvertsBackOnlyForPaperAndInk255) {
    // This local table hides the kCases above. The glyph without pixels counts as coming back,
    // since it has nothing to lose.
    const std::pair<GlyphPixels, bool> kCases[] = {
        {Glyph({"#..#", ".##."}), true},
        {Glyph({"#..#", ".#o."}), false},
        {kEmpty, true},
    };
    for (const auto& [glyph, back] : kCases) {
        EXPECT_EQ(runeset::InvertsBack(glyph.pixels), back);
        // A 7 is inverted to 0 and then to 255, so the second glyph differs from its original
        // after two turns.
        const GlyphPixels twice = runeset::Transformed(
            GlyphTransform::Invert, runeset::Transformed(GlyphTransform::Invert, glyph));
        EXPECT_EQ(twice == glyph, back);
    }
}

// The pixels are taken eight at a time with the odd ones after: every value, at each place of a
// word and of the tail, among neighbours of paper and of ink, is inverted and checked on its own.
TEST(Transforms, InvertsEveryValueWhereverItLies) {
    for (const uint8_t neighbour : {uint8_t{0}, uint8_t{255}}) {
        // Nineteen pixels make two words of eight and a tail of three, so the place runs through
        // both words and the tail.
        for (size_t place = 0; place < 19; ++place) {
            for (int value = 0; value < 256; ++value) {
                std::vector<uint8_t> pixels(19, neighbour);
                pixels[place] = uint8_t(value);
                // The neighbours are 0 or 255 and come back by themselves, so the answer depends
                // on the one value under test.
                EXPECT_EQ(runeset::InvertsBack(pixels), value == 0 || value == 255) << value;
                std::vector<uint8_t> inverted = pixels;
                runeset::InvertPixels(inverted);
                // All nineteen pixels are compared, not just the changed one, so a value that
                // spilled into its neighbours within a word would be caught.
                for (size_t i = 0; i < pixels.size(); ++i)
                    ASSERT_EQ(inverted[i], pixels[i] == 0 ? 255 : 0) << value << " at " << place;
            }
        }
    }
}

}  // namespace

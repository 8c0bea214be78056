#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "runeset/FilledRowPainter.h"

namespace runeset {

const char* NameOf(FilledRowPainter::Method method) {
    switch (method) {
        case FilledRowPainter::Method::Patterns:
            return "Patterns";
        case FilledRowPainter::Method::Ssse3:
            return "Ssse3";
    }
    return "?";
}

// Names the method in test output.
void PrintTo(FilledRowPainter::Method method, std::ostream* out) { *out << NameOf(method); }

}  // namespace runeset

namespace {

using runeset::FilledRowPainter;
using Method = FilledRowPainter::Method;

constexpr uint8_t kPaper[3] = {10, 20, 30};
constexpr uint8_t kInk[3] = {200, 150, 100};
constexpr uint8_t kUntouched = 0xEE;
constexpr int kMargin = 2;  // untouched pixels left and right of the painted ones

// Glyph rows of count pixels, glyphStride bytes apart, and a surface exactly as large as the
// painted rows and their margins, so ASan sees any read or write beyond them.
struct PaintedRows {
    int count, glyphStride, rows;
    std::vector<uint8_t> glyph;
    std::vector<uint8_t> surface;

    PaintedRows(int count, int glyphStride, int rows)
        : count(count),
          glyphStride(glyphStride),
          rows(rows),
          glyph(size_t((rows - 1) * glyphStride + count)),
          surface(size_t(rows * SurfaceStride()), kUntouched) {
        // Ink of every kind of byte value, in a pattern that does not repeat with any run length.
        for (size_t at = 0; at < glyph.size(); ++at)
            glyph[at] = (at * 7 + at / 5) % 3 == 0 ? 0 : uint8_t(at * 37 % 255 + 1);
    }
    int SurfaceStride() const { return (count + 2 * kMargin) * 3; }

    void Paint(const FilledRowPainter& painter) {
        painter.Paint(surface.data() + kMargin * 3, SurfaceStride(), glyph.data(), glyphStride,
                      rows, count);
    }

    // The first byte that differs from the pixel-by-pixel expectation, or -1.
    int FirstWrongByte(const uint8_t* paper, const uint8_t* ink) const {
        for (int row = 0; row < rows; ++row)
            for (int x = -kMargin; x < count + kMargin; ++x)
                for (int channel = 0; channel < 3; ++channel) {
                    const int at = row * SurfaceStride() + (x + kMargin) * 3 + channel;
                    uint8_t expected = kUntouched;
                    if (x >= 0 && x < count)
                        expected =
                            glyph[size_t(row * glyphStride + x)] ? ink[channel] : paper[channel];
                    if (surface[size_t(at)] != expected) return at;
                }
        return -1;
    }
};

class FilledRowPainterTest : public testing::TestWithParam<Method> {
protected:
    void SetUp() override {
        if (!FilledRowPainter::Supported(GetParam()))
            GTEST_SKIP() << "this processor lacks the instructions of "
                         << runeset::NameOf(GetParam());
    }
};

// Counts around the vector widths (16 and 64 pixels, 64 bytes) and the pattern run, rows that
// follow one another in the glyph block and rows of a clipped glyph, odd and even numbers of rows.
TEST_P(FilledRowPainterTest, EveryPixelTakesTheColourOfItsByte) {
    FilledRowPainter painter(GetParam());
    painter.Prepare(kPaper, kInk);
    for (int count : {1,  4,  7,  8,  9,  15, 16, 17, 21,  22,  24,  31,  32, 33,
                      42, 43, 47, 48, 49, 63, 64, 65, 100, 127, 128, 129, 255})
        for (int extraStride : {0, 3})
            for (int rows : {1, 2, 3, 16, 17}) {
                SCOPED_TRACE(testing::Message() << "count " << count << ", glyph stride "
                                                << count + extraStride << ", rows " << rows);
                PaintedRows painted(count, count + extraStride, rows);
                painted.Paint(painter);
                ASSERT_EQ(painted.FirstWrongByte(kPaper, kInk), -1);
            }
}

TEST_P(FilledRowPainterTest, NewColoursReplaceTheOldOnes) {
    FilledRowPainter painter(GetParam());
    painter.Prepare(kPaper, kInk);
    constexpr uint8_t kCyan[3] = {255, 255, 0}, kBlack[3] = {0, 0, 0};
    painter.Prepare(kCyan, kBlack);
    for (int count : {8, 37, 100}) {
        PaintedRows painted(count, count, 4);
        painted.Paint(painter);
        EXPECT_EQ(painted.FirstWrongByte(kCyan, kBlack), -1) << "count " << count;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryMethod, FilledRowPainterTest,
                         testing::Values(Method::Patterns, Method::Ssse3),
                         [](const testing::TestParamInfo<Method>& info) {
                             return std::string(runeset::NameOf(info.param));
                         });

}  // namespace

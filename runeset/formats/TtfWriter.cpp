#include "runeset/formats/TtfWriter.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <span>
#include <utility>

#include "runeset/formats/ByteWriter.h"
#include "runeset/formats/FontNaming.h"
#include "runeset/formats/FormatError.h"
#include "runeset/formats/SfntFile.h"

namespace runeset::formats {

namespace {

// FreeType and fontTools count a glyph's points in signed 16 bits; a rectangle has four.
constexpr size_t kMaxRectangles = 0x7FFF / 4;
// Offsets in a short loca are halved and kept in 16 bits.
constexpr size_t kMaxShortGlyphData = 0xFFFF * 2;

// Ink pixels of columns [left, right) and rows [top, bottom), rows counted from the top.
struct Rectangle {
    int left, right, top, bottom;
};

// The bits of an image from bit `at` on, the first in the highest bit; at least 57 of them are
// the image's own, and those past its end read as paper.
uint64_t BitsFrom(std::span<const uint8_t> bits, size_t at) {
    const size_t first = at / 8;
    uint64_t word = 0;
    if (first + 8 <= bits.size()) {
        for (size_t i = 0; i < 8; ++i) word |= uint64_t(bits[first + i]) << (56 - 8 * i);
    } else {
        for (size_t i = 0; first + i < bits.size(); ++i)
            word |= uint64_t(bits[first + i]) << (56 - 8 * i);
    }
    return word << (at % 8);
}

// A row is read in words of this many of its pixels, as BitsFrom gives them.
constexpr int kWordBits = 56;

// The high bits of a word that hold a row's count pixels, at most kWordBits of them.
uint64_t PixelsOfWord(int count) { return ~uint64_t(0) << (64 - std::min(kWordBits, count)); }

// Whether row y of glyph holds the same pixels as the row above, as rows of a font drawn at two
// or more times its size do.
bool RepeatsRowAbove(const SfntFont::Glyph& glyph, int y) {
    const size_t row = size_t(y) * glyph.width, above = row - glyph.width;
    for (int x = 0; x < glyph.width; x += kWordBits)
        if ((BitsFrom(glyph.bits, row + size_t(x)) ^ BitsFrom(glyph.bits, above + size_t(x))) &
            PixelsOfWord(glyph.width - x))
            return false;
    return true;
}

// The runs of ink in row y of glyph, left to right, each as a rectangle one row high. The row is
// read a word at a time, from one change between paper and ink to the next.
void RowRuns(const SfntFont::Glyph& glyph, int y, std::vector<Rectangle>& runs) {
    runs.clear();
    const size_t row = size_t(y) * glyph.width;
    bool inRun = false;
    int left = 0;
    for (int x = 0; x < glyph.width; x += kWordBits) {
        const uint64_t ink = BitsFrom(glyph.bits, row + size_t(x));
        // The bits still to look at: this word's part of the row, past the last change.
        uint64_t ahead = PixelsOfWord(glyph.width - x);
        for (;;) {
            const uint64_t changes = (inRun ? ~ink : ink) & ahead;
            if (changes == 0) break;
            const int at = std::countl_zero(changes);
            if (inRun)
                runs.push_back({left, x + at, y, y + 1});
            else
                left = x + at;
            inRun = !inRun;
            ahead &= ~uint64_t(0) >> at;
        }
    }
    if (inRun) runs.push_back({left, glyph.width, y, y + 1});
}

// The ink of glyph as rectangles that do not overlap: each row's runs, a run that spans the same
// columns as one of the row above growing that one's rectangle instead of starting its own.
std::vector<Rectangle> InkRectangles(const SfntFont::Glyph& glyph, int height) {
    std::vector<Rectangle> done, open, runs, stillOpen;
    for (int y = 0; y < height; ++y) {
        if (y > 0 && RepeatsRowAbove(glyph, y)) {
            for (Rectangle& rectangle : open) rectangle.bottom = y + 1;
            continue;
        }
        RowRuns(glyph, y, runs);
        stillOpen.clear();
        auto above = open.begin();  // open and runs both go left to right
        for (const Rectangle& run : runs) {
            while (above != open.end() && above->left < run.left) done.push_back(*above++);
            if (above != open.end() && above->left == run.left && above->right == run.right) {
                stillOpen.push_back(*above++);
                stillOpen.back().bottom = y + 1;
            } else {
                stillOpen.push_back(run);
            }
        }
        done.insert(done.end(), above, open.end());
        std::swap(open, stillOpen);
    }
    done.insert(done.end(), open.begin(), open.end());
    return done;
}

// A point's move from the one before as a simple glyph keeps it: the flag bits of a short
// (one byte, sign in the flag) or unchanged coordinate, or else two bytes.
void Coordinate(int delta, uint8_t shortBit, uint8_t sameBit, uint8_t& flag, BigEndianBytes& out) {
    if (delta == 0) {
        flag = uint8_t(flag | sameBit);
    } else if (std::abs(delta) <= 0xFF) {
        flag = uint8_t(flag | shortBit | (delta > 0 ? sameBit : 0));
        out.U8(uint8_t(std::abs(delta)));
    } else {
        out.I16(int16_t(delta));
    }
}

// A simple glyph's flags and coordinates, kept from glyph to glyph so their room is reused.
struct PointArrays {
    BigEndianBytes flags, xs, ys;
};

// What the other tables need to know of a glyph's outline.
struct Outline {
    int16_t xMin = 0;
    uint16_t points = 0, contours = 0;
};

// The rectangles as clockwise contours in font units, y up from the baseline, added to the glyph
// data (glyf) as a simple glyph; nothing for a glyph without ink.
Outline AddOutline(std::span<const Rectangle> rectangles, const SfntFont& font, PointArrays& points,
                   BigEndianBytes& glyph) {
    Outline outline;
    if (rectangles.empty()) return outline;
    const int u = font.UnitsPerPixel(), baseline = font.Baseline();
    int xMin = 0xFFFF, xMax = 0, yMin = 0xFFFF, yMax = -0xFFFF;
    for (const Rectangle& r : rectangles) {
        xMin = std::min(xMin, r.left * u);
        xMax = std::max(xMax, r.right * u);
        yMin = std::min(yMin, (baseline - r.bottom) * u);
        yMax = std::max(yMax, (baseline - r.top) * u);
    }
    outline.xMin = int16_t(xMin);
    outline.contours = uint16_t(rectangles.size());
    outline.points = uint16_t(4 * rectangles.size());
    auto& [flags, xs, ys] = points;
    flags.Clear();
    xs.Clear();
    ys.Clear();
    glyph.I16(int16_t(outline.contours));
    for (const int bound : {xMin, yMin, xMax, yMax}) glyph.I16(int16_t(bound));
    for (size_t i = 0; i < rectangles.size(); ++i) glyph.U16(uint16_t(4 * i + 3));  // endPts
    glyph.U16(0);  // no instructions
    constexpr uint8_t kOnCurve = 0x01, kShortX = 0x02, kShortY = 0x04, kSameX = 0x10, kSameY = 0x20;
    int x = 0, y = 0;
    for (const Rectangle& r : rectangles) {
        const int left = r.left * u, right = r.right * u;
        const int top = (baseline - r.top) * u, bottom = (baseline - r.bottom) * u;
        // Up the left side, across the top, down the right: clockwise with y up.
        for (const auto& [px, py] : {std::pair{left, bottom}, std::pair{left, top},
                                     std::pair{right, top}, std::pair{right, bottom}}) {
            uint8_t flag = kOnCurve;
            Coordinate(px - x, kShortX, kSameX, flag, xs);
            Coordinate(py - y, kShortY, kSameY, flag, ys);
            flags.U8(flag);
            x = px;
            y = py;
        }
    }
    glyph.Append(flags.Bytes());
    glyph.Append(xs.Bytes());
    glyph.Append(ys.Bytes());
    return outline;
}

// Refuses a glyph with more rectangles of ink than a TrueType glyph numbers points for.
void CheckRectangles(size_t count, int code) {
    if (count <= kMaxRectangles) return;
    throw FormatError("a TrueType glyph holds at most " + std::to_string(kMaxRectangles) +
                      " rectangles of ink (4 points each), and code " + std::to_string(code) +
                      " would need " + std::to_string(count));
}

// Glyph offsets in the glyph data, halved in 16 bits or whole in 32.
std::vector<uint8_t> Locations(std::span<const uint32_t> offsets, bool longOffsets) {
    BigEndianBytes loca;
    for (const uint32_t offset : offsets)
        if (longOffsets)
            loca.U32(offset);
        else
            loca.U16(uint16_t(offset / 2));
    return loca.Take();
}

}  // namespace

TtfWriter::TtfWriter(EZEB& font, const SfntFont::Naming& naming, bool strike)
    : font(font), naming(naming), strike(strike) {}

std::vector<uint8_t> TtfWriter::Write() {
    const SfntFont glyphs(font, naming);
    SfntFont::Outlines outlines;
    outlines.leftBearings.assign(SfntFont::kGlyphCount, 0);
    BigEndianBytes glyf;
    PointArrays points;
    std::vector<uint32_t> offsets{0, 0};  // .notdef has no ink
    for (int code = 0; code < 256; ++code) {
        const auto rectangles = InkRectangles(glyphs.Glyphs()[size_t(code)], glyphs.Height());
        CheckRectangles(rectangles.size(), code);
        const Outline outline = AddOutline(rectangles, glyphs, points, glyf);
        outlines.leftBearings[size_t(code) + 1] = outline.xMin;
        outlines.maxPoints = std::max(outlines.maxPoints, outline.points);
        outlines.maxContours = std::max(outlines.maxContours, outline.contours);
        glyf.PadTo(4);
        offsets.push_back(uint32_t(glyf.Size()));
    }
    outlines.longOffsets = glyf.Size() > kMaxShortGlyphData;
    SfntFile file;
    file.Add("loca", Locations(offsets, outlines.longOffsets));
    file.Add("glyf", glyf.Take());
    glyphs.AddTables(file, &outlines);
    if (strike) glyphs.AddStrikes(file, std::vector<uint8_t>{1});
    return file.Bytes();
}

std::vector<std::string> WriteTtf(EZEB& font, const std::filesystem::path& path,
                                  const WriteOptions& options) {
    const std::string family = FamilyToWrite(path, options);
    TtfWriter writer(font, SfntNaming(font, family, options), options.strike);
    SaveBytes(path, writer.Write());
    return {};
}

}  // namespace runeset::formats

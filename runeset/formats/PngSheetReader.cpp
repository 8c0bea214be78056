#include "runeset/formats/PngSheetReader.h"

#include <array>
#include <string>
#include <vector>

#include "runeset/GlyphBlock.h"
#include "runeset/PictureInk.h"
#include "runeset/TextNumber.h"
#include "runeset/formats/FontBuilder.h"
#include "runeset/formats/FormatError.h"
#include "runeset/formats/PngDecoder.h"
#include "runeset/formats/PngSheetFormat.h"

namespace runeset::formats {

namespace {

// A ZEB glyph's height and width are single bytes.
constexpr uint32_t kMaxCellSide = 255;
// Room for a margin around 16 cells of the largest size, and no more pixel memory than that.
constexpr uint32_t kMaxPictureSide = 4096;
constexpr uint8_t kSpace = 32;

std::string SizeText(uint32_t width, uint32_t height) {
    return std::to_string(width) + "x" + std::to_string(height);
}

// Why 16 x 16 cells of cell cannot be read from the top left of a picture of size, or nothing
// when they can; given says whether the cells were asked for, not the picture's size / 16.
std::optional<std::string> CellsProblem(PictureSize size, CellSize cell, bool given) {
    const std::string picture = "the picture is " + SizeText(size.width, size.height) + " pixels";
    const std::string cells = "cells of " + SizeText(cell.width, cell.height) + " pixels";
    if (cell.width == 0 || cell.height == 0) return cells + " hold nothing";
    if (cell.width > kMaxCellSide || cell.height > kMaxCellSide)
        return (given ? cells : picture + ", so its " + cells) +
               " are larger than a glyph can be (255x255)";
    if (size.width < kSheetCellsPerSide * cell.width ||
        size.height < kSheetCellsPerSide * cell.height)
        return picture + ", too small for 16 x 16 " + cells;
    return std::nullopt;
}

// The cells of a picture of size, as options ask or else its size / 16.
CellSize CellsOf(PictureSize size, CellSize asked) {
    const bool given = asked.width != 0 || asked.height != 0;
    if (!given && (size.width % kSheetCellsPerSide != 0 || size.height % kSheetCellsPerSide != 0))
        throw FormatError("the picture is " + SizeText(size.width, size.height) +
                          " pixels, which does not divide into 16 x 16 cells");
    const CellSize cell =
        given ? asked : CellSize{size.width / kSheetCellsPerSide, size.height / kSheetCellsPerSide};
    if (const auto problem = CellsProblem(size, cell, given)) throw FormatError(*problem);
    return cell;
}

// What the reader needs of each pixel of the sheet's 16 x 16 cells: whether it is ink, and
// whether it is the export's mark beyond a glyph's width. One byte a pixel, a quarter of the
// picture's own pixels.
class SheetPixels {
public:
    enum Kind : uint8_t { kPaper, kInk, kMark };

    explicit SheetPixels(CellSize cell)
        : width(kSheetCellsPerSide * cell.width),
          height(kSheetCellsPerSide * cell.height),
          kinds(size_t{width} * height, kPaper) {}

    // Keeps the pixels of run that fall within the cells.
    void Take(const PixelRun& run) {
        if (run.y >= height) return;
        uint8_t* row = kinds.data() + size_t{run.y} * width;
        const size_t count = run.rgba.size() / 4;
        for (size_t i = 0, x = run.left; i < count && x < width; ++i, x += run.step)
            row[x] = KindOf(run.rgba.data() + i * 4);
    }

    Kind At(uint32_t x, uint32_t y) const { return Kind(kinds[size_t{y} * width + x]); }

private:
    static Kind KindOf(const uint8_t* pixel) {
        const uint8_t grey = kSheetBeyondGlyph;
        if (pixel[0] == grey && pixel[1] == grey && pixel[2] == grey && pixel[3] == 255)
            return kMark;
        return IsPictureInk(pixel[0], pixel[1], pixel[2], pixel[3]) ? kInk : kPaper;
    }

    uint32_t width, height;
    std::vector<uint8_t> kinds;
};

// One cell of the sheet.
class SheetCell {
public:
    SheetCell(const SheetPixels& pixels, CellSize cell, uint8_t code)
        : pixels(pixels),
          left(code % kSheetCellsPerSide * cell.width),
          top(code / kSheetCellsPerSide * cell.height),
          size(cell) {}

    bool IsInk(uint32_t x, uint32_t y) const {
        return pixels.At(left + x, top + y) == SheetPixels::kInk;
    }

    // The cell's width less the columns of grey marks at its right end.
    uint32_t MarkedWidth() const {
        uint32_t width = size.width;
        while (width > 0 && IsMarkColumn(width - 1)) --width;
        return width;
    }

    bool HasInkIn(uint32_t x) const {
        for (uint32_t y = 0; y < size.height; ++y)
            if (IsInk(x, y)) return true;
        return false;
    }

private:
    bool IsMarkColumn(uint32_t x) const {
        for (uint32_t y = 0; y < size.height; ++y)
            if (pixels.At(left + x, top + y) != SheetPixels::kMark) return false;
        return true;
    }

    const SheetPixels& pixels;
    uint32_t left, top;
    CellSize size;
};

// The columns of a cell that make its glyph.
struct Columns {
    uint32_t first = 0, count = 0;
};

// The inked columns within the glyph's width; none for an empty glyph but the space, which
// keeps half the cell so that text still shows its gaps.
Columns Trimmed(const SheetCell& cell, uint8_t code, uint32_t width, uint32_t cellWidth) {
    uint32_t first = 0;
    while (first < width && !cell.HasInkIn(first)) ++first;
    if (first == width) return {0, code == kSpace ? (cellWidth + 1) / 2 : 0};
    uint32_t last = width - 1;
    while (!cell.HasInkIn(last)) --last;
    return {first, last - first + 1};
}

std::vector<std::string> SheetNotes(PictureSize size, CellSize cell) {
    if (size.width == kSheetCellsPerSide * cell.width &&
        size.height == kSheetCellsPerSide * cell.height)
        return {};
    return {"read 16 x 16 cells of " + SizeText(cell.width, cell.height) +
            " pixels from the top left " +
            SizeText(kSheetCellsPerSide * cell.width, kSheetCellsPerSide * cell.height) +
            " pixels of the picture and ignored the rest of its " +
            SizeText(size.width, size.height)};
}

}  // namespace

std::optional<CellSize> CellSizeOfText(std::string_view text) {
    const size_t cross = text.find('x');
    if (cross == std::string_view::npos) return std::nullopt;
    const auto width = WholeNumber(text.substr(0, cross), 10, false);
    const auto height = WholeNumber(text.substr(cross + 1), 10, false);
    const auto fits = [](std::optional<int64_t> side) {
        return side && *side >= 1 && *side <= kMaxCellSide;
    };
    if (!fits(width) || !fits(height)) return std::nullopt;
    return CellSize{uint32_t(*width), uint32_t(*height)};
}

std::optional<std::string> SheetCellsProblem(PictureSize size, CellSize cell) {
    return CellsProblem(size, cell, true);
}

std::optional<CellSize> ProposedSheetCells(PictureSize size) {
    const CellSize cell{size.width / kSheetCellsPerSide, size.height / kSheetCellsPerSide};
    if (CellsProblem(size, cell, true)) return std::nullopt;
    return cell;
}

DecodedFont ReadPngSheet(std::span<const uint8_t> bytes, const ReadOptions& options) {
    const PictureSize size = PngPictureSize(bytes);
    const CellSize cell = CellsOf(size, options.cell);
    SheetPixels pixels(cell);
    DecodePngRuns(bytes, kMaxPictureSide, [&pixels](const PixelRun& run) { pixels.Take(run); });

    // The widths first, so that the glyphs go straight into the font's block.
    std::array<Columns, 256> columns;
    std::array<uint8_t, 256> widths;
    for (int code = 0; code < 256; ++code) {
        const SheetCell sheetCell(pixels, cell, uint8_t(code));
        const uint32_t marked = sheetCell.MarkedWidth();
        columns[code] = options.trim ? Trimmed(sheetCell, uint8_t(code), marked, cell.width)
                                     : Columns{0, marked};
        widths[code] = uint8_t(columns[code].count);
    }
    GlyphBlock glyphs = GlyphBlock::ToBeFilled(uint8_t(cell.height), widths);
    for (int code = 0; code < 256; ++code) {
        const SheetCell sheetCell(pixels, cell, uint8_t(code));
        const auto [first, count] = columns[code];
        const auto glyph = glyphs.Glyph(uint8_t(code));
        for (uint32_t y = 0; y < cell.height; ++y)
            for (uint32_t x = 0; x < count; ++x)
                glyph[y * count + x] =
                    x < cell.width - first && sheetCell.IsInk(first + x, y) ? 255 : 0;
    }
    return {FontHolding(std::move(glyphs)), SheetNotes(size, cell)};
}

}  // namespace runeset::formats

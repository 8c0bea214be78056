#include "runeset/formats/PngSheetReader.h"

#include <charconv>
#include <string>

#include "runeset/PictureInk.h"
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

// One cell of the picture, read pixel by pixel.
class SheetCell {
public:
    SheetCell(const RgbaPicture& picture, CellSize cell, uint8_t code)
        : picture(picture),
          left(code % kSheetCellsPerSide * cell.width),
          top(code / kSheetCellsPerSide * cell.height),
          size(cell) {}

    // The export's grey, fully opaque: the part of a cell beyond its glyph's width.
    bool IsMark(uint32_t x, uint32_t y) const {
        const uint8_t* pixel = At(x, y);
        const uint8_t grey = kSheetBeyondGlyph;
        return pixel[0] == grey && pixel[1] == grey && pixel[2] == grey && pixel[3] == 255;
    }

    bool IsInk(uint32_t x, uint32_t y) const {
        const uint8_t* pixel = At(x, y);
        return IsPictureInk(pixel[0], pixel[1], pixel[2], pixel[3]);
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
    const uint8_t* At(uint32_t x, uint32_t y) const {
        return picture.rgba.data() + (size_t{top + y} * picture.width + left + x) * 4;
    }

    bool IsMarkColumn(uint32_t x) const {
        for (uint32_t y = 0; y < size.height; ++y)
            if (!IsMark(x, y)) return false;
        return true;
    }

    const RgbaPicture& picture;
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
    CellSize cell;
    const char* const end = text.data() + text.size();
    const auto [afterWidth, widthError] = std::from_chars(text.data(), end, cell.width);
    if (widthError != std::errc() || afterWidth == end || *afterWidth != 'x') return std::nullopt;
    const auto [afterHeight, heightError] = std::from_chars(afterWidth + 1, end, cell.height);
    if (heightError != std::errc() || afterHeight != end) return std::nullopt;
    const auto fits = [](uint32_t side) { return side >= 1 && side <= kMaxCellSide; };
    if (!fits(cell.width) || !fits(cell.height)) return std::nullopt;
    return cell;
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
    const RgbaPicture picture = DecodePngRgba(bytes, kMaxPictureSide);

    FontBuilder builder{uint8_t(cell.height)};
    for (int c = 0; c < 256; ++c) {
        const uint8_t code = uint8_t(c);
        const SheetCell sheetCell(picture, cell, code);
        const uint32_t marked = sheetCell.MarkedWidth();
        const Columns columns =
            options.trim ? Trimmed(sheetCell, code, marked, cell.width) : Columns{0, marked};
        const auto pixels = builder.Glyph(code, uint8_t(columns.count));
        for (uint32_t y = 0; y < cell.height; ++y)
            for (uint32_t x = 0; x < columns.count && columns.first + x < marked; ++x)
                pixels[y * columns.count + x] = sheetCell.IsInk(columns.first + x, y) ? 255 : 0;
    }
    return {builder.Build(), SheetNotes(size, cell)};
}

}  // namespace runeset::formats

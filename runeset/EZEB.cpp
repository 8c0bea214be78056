/*
 * Draws 16-colour text onto a surface of 3 bytes a pixel and moves whole fonts between memory and
 * files. DrawChar clips a glyph and hands its rows to PaintRows; the text-screen methods repeat
 * that per cell or join a screen row's glyphs into one wide glyph. With background fill on, the
 * painter shared by a thread's fonts must be prepared with the current colours before PaintRows
 * runs. Load and Assign release the old glyph block first, because Reset and CopyFrom overwrite
 * the pointer without freeing it.
 */
#include "runeset/EZEB.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "runeset/EFontBaseService.h"
#include "runeset/FileHandle.h"
#include "runeset/FilledRowPainter.h"
#include "runeset/GlyphBlock.h"
#include "runeset/SafeSave.h"
#include "runeset/TextScreen.h"
#include "runeset/ZebFile.h"

namespace runeset {

namespace {

// Stored as red, green, blue: entry 4, {128, 0, 0}, is dark red. Reset copies this table back,
// which also undoes SwapPaletteOrder.
constexpr uint8_t kDefaultPalette[16][3] = {
    {0, 0, 0},     {0, 0, 128},     {0, 128, 0},     {0, 128, 128},   {128, 0, 0}, {128, 0, 128},
    {128, 128, 0}, {192, 192, 192}, {128, 128, 128}, {0, 0, 255},     {0, 255, 0}, {0, 255, 255},
    {255, 0, 0},   {255, 0, 255},   {255, 255, 0},   {255, 255, 255},
};

// Keeps a text-screen cell position inside int32_t; far-off cells are clipped anyway.
int32_t CellOrigin(int32_t cell, int32_t cellSize) {
    const int64_t origin = int64_t{cell} * cellSize;
    return static_cast<int32_t>(std::clamp<int64_t>(origin, INT32_MIN, INT32_MAX));
}

// Calls drawCell(x, y, code) for each byte of text in the cell it takes on the text screen,
// from (column, row) on, wrapping at the last column and stopping after the last row.
template <typename DrawCell>
void ForEachScreenCell(int32_t column, int32_t row, const char* text, DrawCell drawCell) {
    // Starting below both limits lets the == tests further down catch the ends, as the counters
    // climb by one. Text from column 79 of row 24 draws one cell and stops.
    if (column >= kTextScreenColumns || row >= kTextScreenRows) return;
    for (size_t i = 0; text[i] != '\0'; ++i) {
        drawCell(CellOrigin(column, kTextCellWidth), CellOrigin(row, kTextCellHeight),
                 static_cast<uint8_t>(text[i]));
        if (++column == kTextScreenColumns) {
            column = 0;
            if (++row == kTextScreenRows) break;
        }
    }
}

// Colours drawn last; most glyphs in a row share them.
thread_local FilledRowPainter filledRowPainter;

// Paints the ink of count glyph pixels of one row, leaving the others as they are.
void PaintInkOnly(uint8_t* out, const uint8_t* glyphRow, int64_t count, const uint8_t* ink) {
    for (int64_t col = 0; col < count; ++col, out += 3)
        if (glyphRow[col] != 0) std::memcpy(out, ink, 3);
}

}  // namespace

EZEB::EZEB(const char* path)
    : palette{}, attribute(0), backIndex(0), foreIndex(0), fillBackground(false) {
    Reset();
    if (!Load(path)) throw "EZEB::EZEB: Cannot load ZEB file!";
}

EZEB::EZEB(uint8_t height, uint8_t width, int32_t pixelBytes)
    : palette{}, attribute(0), backIndex(0), foreIndex(0), fillBackground(false) {
    Reset();
    this->height = height;
    std::fill(std::begin(widths), std::end(widths), width);
    this->pixelBytes = pixelBytes;
    // Height and widths must be set first, since the size comes from them: 16 x 8 glyphs give 256
    // * 128 = 32768 bytes, zeroed on allocation to make paper.
    dataSize = ComputeLayout();
    data = new uint8_t[dataSize]();
}

EZEB::~EZEB() {
    delete[] data;
    // The base destructor runs next and also deletes data; null keeps the block from being freed
    // twice.
    data = nullptr;
}

int32_t EZEB::ComputeLayout() {
    // Cannot overflow: the largest sum, 256 * 255 * 255, is 16646400. dataSize is left alone, so
    // code that changes the block sets it separately.
    int32_t sum = 0;
    for (int code = 0; code < 256; ++code) {
        offsets[code] = sum;
        sizes[code] = widths[code] * height;
        sum += sizes[code];
    }
    return sum;
}

void EZEB::Reset() {
    data = nullptr;
    surface = nullptr;
    surfaceWidth = 0;
    surfaceHeight = 0;
    pixelBytes = 1;
    fillBackground = false;
    std::memcpy(palette, kDefaultPalette, sizeof palette);
}

void EZEB::CopyFrom(const EZEB& other) {
    if (&other == this) return;
    std::memcpy(palette, other.palette, sizeof palette);
    std::memcpy(signature, other.signature, sizeof signature);
    std::memcpy(offsets, other.offsets, sizeof offsets);
    std::memcpy(sizes, other.sizes, sizeof sizes);
    std::memcpy(widths, other.widths, sizeof widths);
    height = other.height;
    surfaceWidth = other.surfaceWidth;
    surfaceHeight = other.surfaceHeight;
    attribute = other.attribute;
    backIndex = other.backIndex;
    foreIndex = other.foreIndex;
    fillBackground = other.fillBackground;
    surface = other.surface;
    if (other.data == nullptr) {
        data = nullptr;
        return;
    }
    // Rebuilds offsets and sizes from the copied widths and height, replacing the tables copied
    // above.
    const int32_t size = ComputeLayout();
    // other's block may be shorter than its layout; the rest of the copy stays paper.
    const int32_t available = std::clamp(other.dataSize, 0, size);
    auto block = std::make_unique<uint8_t[]>(size);
    std::memcpy(block.get(), other.data, size_t(available));
    dataSize = size;
    data = block.release();
}

void EZEB::SwapPaletteOrder() {
    for (auto& entry : palette) std::swap(entry[0], entry[2]);
}

std::array<uint8_t, 3> EZEB::PaletteColour(uint8_t index) const {
    const uint8_t(&entry)[3] = palette[index & 0x0F];
    return {entry[0], entry[1], entry[2]};
}

void EZEB::SetFillBackground(bool flag) { fillBackground = flag; }

void EZEB::SetColorAttribute(uint8_t attr) {
    attribute = attr;
    // 0x1F gives background 1 and ink 15, white on dark blue in the default palette.
    backIndex = attr >> 4;
    foreIndex = attr & 0x0F;
}

void EZEB::DrawChar(int32_t x, int32_t y, uint8_t code) {
    if (surface == nullptr) return;
    const int64_t width = widths[code];
    // Only the part of the glyph inside the surface is drawn.
    const int64_t firstCol = std::max<int64_t>(0, -int64_t{x});
    // On a 640-wide surface an 8-wide glyph at x = -3 keeps columns 3 to 7, and at x = 636 columns
    // 0 to 3.
    const int64_t endCol = std::min<int64_t>(width, int64_t{surfaceWidth} - x);
    const int64_t firstRow = std::max<int64_t>(0, -int64_t{y});
    const int64_t endRow = std::min<int64_t>(height, int64_t{surfaceHeight} - y);
    if (firstCol >= endCol || firstRow >= endRow) return;

    const int64_t count = endCol - firstCol;
    const int64_t surfaceStride = int64_t{surfaceWidth} * 3;
    uint8_t* out = surface + (y + firstRow) * surfaceStride + (x + firstCol) * 3;
    const int64_t firstByte = offsets[code] + firstRow * width + firstCol;
    // One past the last byte drawn. Rows ascend through the block, so when both ends lie inside it
    // the rows between do too, and the row-by-row clipping below is not needed.
    const int64_t lastByte = offsets[code] + (endRow - 1) * width + endCol;
    const int64_t blockSize = data != nullptr ? dataSize : 0;
    if (fillBackground) filledRowPainter.Prepare(palette[backIndex], palette[foreIndex]);
    if (firstByte >= 0 && lastByte <= blockSize) {
        PaintRows(out, surfaceStride, data + firstByte, width, endRow - firstRow, count);
        return;
    }
    // A layout the block does not match (or no block): bytes outside the block count as paper.
    for (int64_t row = firstRow; row < endRow; ++row, out += surfaceStride) {
        const int64_t rowStart = offsets[code] + row * width + firstCol;
        // stored counts the pixels before the block's end, skipped those before its start. With a
        // 100-byte block and 8 pixels, a row starting at 96 gives 4 glyph pixels, then 4 of paper;
        // one starting at -3 gives 3 of paper, then 5 from byte 0.
        const int64_t stored = std::clamp<int64_t>(blockSize - rowStart, 0, count);
        const int64_t skipped = std::clamp<int64_t>(-rowStart, 0, stored);
        if (fillBackground) PaintPaper(out, skipped);
        if (stored > skipped)
            PaintRows(out + skipped * 3, 0, data + rowStart + skipped, 0, 1, stored - skipped);
        if (fillBackground) PaintPaper(out + stored * 3, count - stored);
    }
}

void EZEB::PaintRows(uint8_t* out, int64_t surfaceStride, const uint8_t* glyphRow,
                     int64_t glyphStride, int64_t rows, int64_t count) const {
    if (fillBackground) {
        filledRowPainter.Paint(out, surfaceStride, glyphRow, glyphStride, rows, count);
        return;
    }
    for (int64_t row = 0; row < rows; ++row, out += surfaceStride, glyphRow += glyphStride)
        PaintInkOnly(out, glyphRow, count, palette[foreIndex]);
}

void EZEB::PaintPaper(uint8_t* out, int64_t count) const {
    for (int64_t col = 0; col < count; ++col, out += 3) std::memcpy(out, palette[backIndex], 3);
}

void EZEB::DrawTextScreen(int32_t column, int32_t row, uint8_t attr, const char* text) {
    ForEachScreenCell(column, row, text, [&](int32_t x, int32_t y, uint8_t code) {
        SetColorAttribute(attr);
        DrawChar(x, y, code);
    });
}

void EZEB::DrawTextScreenByRows(int32_t column, int32_t row, uint8_t attr, const char* text) {
    if (column >= kTextScreenColumns || row >= kTextScreenRows) return;
    if (CellsFillTheScreen(column, row)) {
        PaintScreenRows(column, row, attr, text);
        return;
    }
    ForEachScreenCell(column, row, text, [&](int32_t x, int32_t y, uint8_t code) {
        // The qualified names bypass virtual dispatch, so a derived font gets the same result here
        // as from PaintScreenRows.
        EZEB::SetColorAttribute(attr);
        EZEB::DrawChar(x, y, code);
    });
}

// Drawing a screen row's cells at once gives exactly the pixels of drawing them one by one when
// every glyph fills its cell from the block and the screen lies on the surface.
bool EZEB::CellsFillTheScreen(int32_t column, int32_t row) const {
    if (surface == nullptr || data == nullptr) return false;
    if (column < 0 || row < 0 || surfaceWidth < kTextScreenWidth ||
        surfaceHeight < kTextScreenHeight || height != kTextCellHeight)
        return false;
    // The text is not examined, so one glyph of another size sends the whole call cell by cell,
    // even if the text does not use it.
    for (int code = 0; code < 256; ++code)
        if (widths[code] != kTextCellWidth || offsets[code] < 0 ||
            int64_t{offsets[code]} + kTextCellWidth * kTextCellHeight > dataSize)
            return false;
    return true;
}

// The glyphs of a screen row's cells side by side make one glyph as wide as the row, painted
// once instead of cell by cell.
void EZEB::PaintScreenRows(int32_t column, int32_t row, uint8_t attr, const char* text) {
    // Matches DrawTextScreen, which sets the attribute only once it has a cell to draw.
    if (*text == '\0') return;
    EZEB::SetColorAttribute(attr);
    if (fillBackground) filledRowPainter.Prepare(palette[backIndex], palette[foreIndex]);
    constexpr int32_t kRowPixels = kTextScreenWidth;
    // Filled from its left edge whatever the starting column; only out is shifted. Bytes to the
    // right of the last cell stay uninitialised and are not read.
    uint8_t glyphRows[kTextCellHeight][kRowPixels];
    const int64_t surfaceStride = int64_t{surfaceWidth} * 3;
    // Five characters from column 78 paint two cells, then three from column 0 of the next row.
    // column is below 80 and *text is not zero on entry to the body, so cells reaches at least 1
    // and text advances.
    for (; *text != '\0' && row < kTextScreenRows; ++row, column = 0) {
        int32_t cells = 0;
        for (; column + cells < kTextScreenColumns && text[cells] != '\0'; ++cells) {
            const uint8_t* glyph = data + offsets[static_cast<uint8_t>(text[cells])];
            for (int32_t y = 0; y < kTextCellHeight; ++y)
                std::memcpy(&glyphRows[y][cells * kTextCellWidth], glyph + y * kTextCellWidth,
                            kTextCellWidth);
        }
        uint8_t* out = surface + int64_t{row} * kTextCellHeight * surfaceStride +
                       int64_t{column} * kTextCellWidth * 3;
        PaintRows(out, surfaceStride, glyphRows[0], kRowPixels, kTextCellHeight,
                  int64_t{cells} * kTextCellWidth);
        text += cells;
    }
}

bool EZEB::Load(const char* path) {
    delete[] data;
    data = nullptr;
    // Also drops the surface, the fill flag and a swapped palette, so these must be set again even
    // after a successful load.
    Reset();

    const FileHandle file(std::fopen(path, "rb"));
    if (!file || std::fseek(file.get(), 0, SEEK_END) != 0) return false;
    const long length = std::ftell(file.get());
    std::rewind(file.get());
    ZebFile read = ZebFile::Read(file.get(), length > 0 ? uint64_t(length) : 0);
    if (read.header.fault == ZebHeader::Fault::TooShort) return false;
    // Copied before the glyph check, so a file rejected there still leaves its leading bytes in
    // signature.
    std::memcpy(signature, read.header.start.data(), 6);  // what the magic check saw
    signature[6] = '\0';
    if (!read.glyphs) return false;
    // The old block is already gone, so Adopt's delete[] acts on null; its Relayout comes back to
    // ComputeLayout to fill offsets.
    EFontBaseService(this).Adopt(std::move(*read.glyphs));
    return true;
}

bool EZEB::Save(const char* path) {
    // Also rebuilds offsets and sizes. Bytes of a larger block beyond this count are not saved.
    const int32_t glyphBytes = ComputeLayout();
    if (glyphBytes > 0 && (data == nullptr || dataSize < glyphBytes)) {
        errno = EINVAL;  // the glyph block does not hold the font's layout
        return false;
    }
    const auto bytes = [](const void* start, size_t count) {
        return std::span<const uint8_t>(static_cast<const uint8_t*>(start), count);
    };
    return SaveFileSafely(path,
                          {bytes(ZebHeader::kMagic, sizeof ZebHeader::kMagic), bytes(&height, 1),
                           bytes(widths, sizeof widths), bytes(data, size_t(glyphBytes))});
}

EZEB& EZEB::Assign(const EZEB& other) {
    // Without this, delete[] would destroy the block about to be copied.
    if (&other == this) return *this;
    delete[] data;
    // If CopyFrom's allocation throws, the destructor then finds null rather than a freed block.
    data = nullptr;
    CopyFrom(other);
    return *this;
}

}  // namespace runeset

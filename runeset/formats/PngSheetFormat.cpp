/*
 * Draws the glyphs of all 256 codes into one grey picture in memory, cell by cell, then encodes it
 * as a PNG and saves it.
 */
#include "runeset/formats/PngSheetFormat.h"

#include "runeset/EFontBaseService.h"
#include "runeset/formats/FontExtent.h"
#include "runeset/formats/PngEncoder.h"

namespace runeset::formats {

namespace {


}  // namespace

std::vector<std::string> WritePngSheet(EZEB& font, const std::filesystem::path& path,
                                       const WriteOptions&) {
    const auto [height, widest] = ExtentToWrite(font);
    const uint32_t sheetWidth = kSheetCellsPerSide * widest;
    const uint32_t sheetHeight = kSheetCellsPerSide * height;
    // Starts as the grey mark everywhere, because the loop below paints only up to each glyph's
    // own width and leaves the rest of its cell alone.
    std::vector<uint8_t> sheet(size_t{sheetWidth} * sheetHeight, kSheetBeyondGlyph);
    EFontBaseService service(&font);
    for (uint32_t code = 0; code < 256; ++code) {
        // With cells 8 wide and 16 high, code 65 lies in column 1 of row 4, so left is 8 and top
        // is 64.
        const uint32_t left = code % kSheetCellsPerSide * widest;
        const uint32_t top = code / kSheetCellsPerSide * height;
        const int width = service.GetCharWidth(uint8_t(code));
        for (int y = 0; y < height; ++y) {
            uint8_t* row = sheet.data() + size_t{top + uint32_t(y)} * sheetWidth + left;
            for (int x = 0; x < width; ++x)
                row[x] = service.GetPixel(uint8_t(code), x, y, 0) != 0 ? kSheetInk : kSheetPaper;
        }
    }
    SaveBytes(path, EncodePng(sheetWidth, sheetHeight, PngColour::Grey, sheet));
    return {};
}

}  // namespace runeset::formats

#include "runeset/formats/PngSheetFormat.h"

#include "runeset/EFontBaseService.h"
#include "runeset/formats/GlyphRows.h"
#include "runeset/formats/PngEncoder.h"

namespace runeset::formats {

namespace {

constexpr uint32_t kCellsPerSide = 16;

}  // namespace

std::string_view PngSheetFormat::Name() const { return "png"; }

std::vector<std::string_view> PngSheetFormat::Extensions() const { return {".png"}; }

bool PngSheetFormat::CanRead() const { return false; }

bool PngSheetFormat::CanWrite() const { return true; }

EncodedFont PngSheetFormat::Encode(EZEB& font, std::string_view) const {
    const auto [height, widest] = ExtentToWrite(font);
    const uint32_t sheetWidth = kCellsPerSide * widest;
    const uint32_t sheetHeight = kCellsPerSide * height;
    std::vector<uint8_t> sheet(size_t{sheetWidth} * sheetHeight, kBeyondGlyph);
    EFontBaseService service(&font);
    for (uint32_t code = 0; code < 256; ++code) {
        const uint32_t left = code % kCellsPerSide * widest;
        const uint32_t top = code / kCellsPerSide * height;
        const int width = service.GetCharWidth(uint8_t(code));
        for (int y = 0; y < height; ++y) {
            uint8_t* row = sheet.data() + size_t{top + uint32_t(y)} * sheetWidth + left;
            for (int x = 0; x < width; ++x)
                row[x] = service.GetPixel(uint8_t(code), x, y, 0) != 0 ? kInk : kPaper;
        }
    }
    return {EncodePng(sheetWidth, sheetHeight, PngColour::Grey, sheet), {}};
}

}  // namespace runeset::formats

#include "runeset/formats/CSourceFormat.h"

#include <cctype>
#include <cstdio>
#include <string>

#include "runeset/EFontBaseService.h"
#include "runeset/formats/BitRows.h"
#include "runeset/formats/FontExtent.h"
#include "runeset/formats/Sanitized.h"

namespace runeset::formats {

namespace {

// A C identifier made from a file name, which never starts with a digit.
std::string Identifier(std::string_view stem) {
    std::string name = Sanitized(stem);
    if (name.empty() || std::isdigit(static_cast<unsigned char>(name.front())))
        name = "font_" + name;
    return name;
}

std::string Upper(std::string text) {
    for (char& c : text) c = char(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

std::string HexByte(uint8_t byte) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%02X", byte);
    return text;
}

// The names a file defines: name_widths and name_bitmap, NAME_HEIGHT and the like.
struct Names {
    std::string array;
    std::string macro;
};

std::string Preamble(const Names& names, uint8_t height, uint8_t widest, size_t rowBytes) {
    const std::string& n = names.array;
    const std::string& m = names.macro;
    const std::string h = std::to_string(height);
    std::string text;
    text += "/* Font \"" + n + "\": 256 glyphs, " + h + " pixels high, at most " +
            std::to_string(widest) + " pixels wide.\n";
    text += " * Glyph c is " + m + "_HEIGHT rows of " + m + "_ROW_BYTES bytes, top row first,\n";
    text += " * starting at " + n + "_bitmap[c * " + m + "_GLYPH_BYTES]. A row holds one bit per\n";
    text +=
        " * pixel, the leftmost pixel in the highest bit, padded with 0 bits to whole bytes; "
        "only\n";
    text += " * the first " + n + "_widths[c] pixels of a row belong to the glyph. */\n";
    text += "#include <stdint.h>\n\n";
    text += "#define " + m + "_HEIGHT " + h + "\n";
    text += "#define " + m + "_ROW_BYTES " + std::to_string(rowBytes) + "\n";
    text += "#define " + m + "_GLYPH_BYTES " + std::to_string(height * rowBytes) + "\n\n";
    return text;
}

std::string WidthTable(const Names& names, EFontBaseService& service) {
    std::string table = "static const uint8_t " + names.array + "_widths[256] = {\n";
    for (int code = 0; code < 256; ++code) {
        table += code % 16 == 0 ? "    " : " ";
        table += std::to_string(service.GetCharWidth(uint8_t(code))) + ",";
        if (code % 16 == 15) table += "\n";
    }
    return table + "};\n\n";
}

// One glyph's rows in the array, announced by its code, its character when printable and its
// width; each row is also drawn in a comment, so the glyph can be read in the source.
std::string GlyphEntry(EFontBaseService& service, uint8_t code, size_t rowBytes) {
    const int width = service.GetCharWidth(code);
    std::string rows = "    /* " + std::to_string(code);
    if (code >= 0x20 && code < 0x7f) rows += std::string(" '") + char(code) + "'";
    rows += ", width " + std::to_string(width) + " */\n";
    std::vector<uint8_t> row(rowBytes);
    for (int y = 0; y < service.GetHeight(); ++y) {
        PackRow(service, code, y, row);
        rows += "   ";
        for (uint8_t byte : row) {
            rows += ' ';
            rows += HexByte(byte);
            rows += ',';
        }
        rows += " /* ";
        for (int x = 0; x < width; ++x) rows += service.GetPixel(code, x, y, 0) ? '#' : '.';
        rows += " */\n";
    }
    return rows;
}

}  // namespace

std::vector<std::string> WriteCSource(EZEB& font, const std::filesystem::path& path,
                                      const WriteOptions&) {
    const auto [height, widest] = ExtentToWrite(font);
    const std::string array = Identifier(path.stem().string());
    const Names names{array, Upper(array)};
    const size_t rowBytes = RowBytes(widest);
    EFontBaseService service(&font);

    std::string out = Preamble(names, height, widest, rowBytes) + WidthTable(names, service);
    out += "static const uint8_t " + names.array + "_bitmap[256 * " + names.macro +
           "_GLYPH_BYTES] = {\n";
    for (int code = 0; code < 256; ++code) out += GlyphEntry(service, uint8_t(code), rowBytes);
    out += "};\n";
    SaveText(path, out);
    return {};
}

}  // namespace runeset::formats

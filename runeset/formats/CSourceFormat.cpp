#include "runeset/formats/CSourceFormat.h"

#include <cctype>
#include <cstdio>
#include <string>

#include "runeset/EFontBaseService.h"
#include "runeset/formats/GlyphRows.h"

namespace runeset::formats {

namespace {

// A C identifier made from a file name: other characters become '_', and it never starts
// with a digit.
std::string Identifier(std::string_view stem) {
    std::string name;
    for (char c : stem) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    if (name.empty() || std::isdigit(static_cast<unsigned char>(name.front()))) name = "font_" + name;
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

// How a glyph is announced in the array: its code, the character when printable, its width.
std::string GlyphComment(int code, int width) {
    std::string comment = "    /* " + std::to_string(code);
    if (code >= 0x20 && code < 0x7f) comment += std::string(" '") + char(code) + "'";
    return comment + ", width " + std::to_string(width) + " */\n";
}

}  // namespace

std::string_view CSourceFormat::Name() const { return "c"; }

std::vector<std::string_view> CSourceFormat::Extensions() const { return {".c", ".h"}; }

bool CSourceFormat::CanRead() const { return false; }

bool CSourceFormat::CanWrite() const { return true; }

EncodedFont CSourceFormat::Encode(EZEB& font, std::string_view stem) const {
    const auto [height, widest] = ExtentToWrite(font);
    const std::string name = Identifier(stem);
    const std::string macro = Upper(name);
    const size_t rowBytes = RowBytes(widest);
    const std::string h = std::to_string(height);
    EFontBaseService service(&font);

    std::string out;
    out += "/* Font \"" + name + "\": 256 glyphs, " + h + " pixels high, at most " +
           std::to_string(widest) + " pixels wide.\n";
    out += " * Glyph c is " + macro + "_HEIGHT rows of " + macro + "_ROW_BYTES bytes, top row first,\n";
    out += " * starting at " + name + "_bitmap[c * " + macro + "_GLYPH_BYTES]. A row holds one bit per\n";
    out += " * pixel, the leftmost pixel in the highest bit, padded with 0 bits to whole bytes; only\n";
    out += " * the first " + name + "_widths[c] pixels of a row belong to the glyph. */\n";
    out += "#include <stdint.h>\n\n";
    out += "#define " + macro + "_HEIGHT " + h + "\n";
    out += "#define " + macro + "_ROW_BYTES " + std::to_string(rowBytes) + "\n";
    out += "#define " + macro + "_GLYPH_BYTES " + std::to_string(height * rowBytes) + "\n\n";

    out += "static const uint8_t " + name + "_widths[256] = {\n";
    for (int code = 0; code < 256; ++code) {
        out += code % 16 == 0 ? "    " : " ";
        out += std::to_string(service.GetCharWidth(uint8_t(code))) + ",";
        if (code % 16 == 15) out += "\n";
    }
    out += "};\n\n";

    out += "static const uint8_t " + name + "_bitmap[256 * " + macro + "_GLYPH_BYTES] = {\n";
    std::vector<uint8_t> row(rowBytes);
    for (int code = 0; code < 256; ++code) {
        const int width = service.GetCharWidth(uint8_t(code));
        out += GlyphComment(code, width);
        for (int y = 0; y < height; ++y) {
            PackRow(service, uint8_t(code), y, row);
            out += "   ";
            for (uint8_t byte : row) out += " " + HexByte(byte) + ",";
            // The row drawn in the comment makes the glyph readable in the source.
            out += " /* ";
            for (int x = 0; x < width; ++x) out += service.GetPixel(uint8_t(code), x, y, 0) ? '#' : '.';
            out += " */\n";
        }
    }
    out += "};\n";
    return {std::vector<uint8_t>(out.begin(), out.end()), {}};
}

}  // namespace runeset::formats

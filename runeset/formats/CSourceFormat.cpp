/*
 * Turns a font into a C header and source that hold its glyphs as constant arrays. MakePlan first
 * settles the glyphs, widths, offsets and names; Header and Source then both write from that one
 * plan, so the sizes declared and defined agree. CSourceGlyphText writes a single glyph's bytes
 * with its drawing, and Source joins these in plan order to fill the bitmap. WriteCSource checks
 * the header's name, builds both texts in memory and then hands them to SaveFiles together.
 */
#include "runeset/formats/CSourceFormat.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string>

#include "runeset/formats/CGlyphBytes.h"
#include "runeset/formats/CSourceGlyphs.h"
#include "runeset/formats/FontExtent.h"
#include "runeset/formats/TextWords.h"

namespace runeset::formats {

namespace {

std::string Upper(std::string text) {
    // The cast matters because toupper is undefined for negative values, which a plain char above
    // 0x7F can have.
    for (char& c : text) c = char(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

std::string HexByte(uint8_t byte) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%02X", byte);
    return text;
}

// Each byte brings its own leading space, so callers put three spaces before the list to indent by
// four.
std::string ByteList(std::span<const uint8_t> bytes) {
    std::string text;
    for (uint8_t byte : bytes) text += ' ' + HexByte(byte) + ',';
    return text;
}

// Row y of a glyph drawn in '#' for ink and '.' for paper.
std::string ArtRow(EFontBaseService& service, uint8_t code, int width, int y) {
    std::string art;
    for (int x = 0; x < width; ++x) art += service.GetPixel(code, x, y, 0) ? '#' : '.';
    return art;
}

// Everything the two files say, worked out once.
struct Plan {
    std::string array;  // prefix of the arrays, "my_font"
    std::string macro;  // prefix of the macros, "MY_FONT"
    CSourceOptions options;
    CSourceGlyphs glyphs;
    int height = 0;
    std::vector<int> widths;      // of each glyph written
    std::vector<size_t> offsets;  // where each glyph starts in the bitmap
    size_t total = 0;             // bytes of every glyph
    bool fixed = false;           // every glyph as wide as the first

    size_t Count() const { return glyphs.codes.size(); }
    // The type is chosen by the total, which no offset exceeds: up to 65535 bytes the offsets fit
    // 16 bits.
    const char* OffsetType() const { return total <= 0xFFFF ? "uint16_t" : "uint32_t"; }
    // The bitmap array has at least one byte: C has no empty arrays.
    size_t BitmapSize() const { return std::max<size_t>(total, 1); }
};

Plan MakePlan(EZEB& font, const std::filesystem::path& path, const WriteOptions& writing) {
    const FontExtent extent = ExtentToWrite(font);
    EFontBaseService service(&font);
    auto chosen = ChooseCSourceGlyphs(writing.c, service, writing.codePage);
    // The choice yields either the glyphs or a problem, so the problem is thrown here before the
    // glyphs are taken out below.
    if (const auto* problem = std::get_if<CSourceProblem>(&chosen))
        throw FormatError(problem->what);
    Plan plan;
    // A name given in the options is used as it stands; otherwise one is made from the file name
    // without its extension.
    plan.array = writing.c.name.empty() ? CNameOfFile(path.stem().string()) : writing.c.name;
    plan.macro = Upper(plan.array);
    plan.options = writing.c;
    plan.glyphs = std::get<CSourceGlyphs>(std::move(chosen));
    plan.height = extent.height;
    for (uint8_t code : plan.glyphs.codes) {
        const int width = service.GetCharWidth(code);
        plan.widths.push_back(width);
        // The offset is the total before this glyph is added. In byte-packed rows 8 high, widths 5
        // and 10 take 8 and 16 bytes, giving offsets 0 and 8 and a total of 24.
        plan.offsets.push_back(plan.total);
        plan.total += GlyphByteCount(width, plan.height, plan.options);
    }
    // Header reads the first width when this is set, and all_of is also true for an empty list, so
    // the plan needs at least one glyph.
    plan.fixed = std::all_of(plan.widths.begin(), plan.widths.end(),
                             [&](int width) { return width == plan.widths.front(); });
    return plan;
}

std::string Define(const Plan& plan, const std::string& what, size_t value) {
    return "#define " + plan.macro + "_" + what + " " + std::to_string(value) + "\n";
}

// The comment that opens the header: what the font is and how to find a pixel.
std::string Description(const Plan& plan) {
    const CSourceOptions& o = plan.options;
    const std::string& n = plan.array;
    const std::string& m = plan.macro;
    const bool rows = o.layout == CLayout::Rows;
    const std::string unit = rows ? "row" : "page column";
    std::string text = "/* Font \"" + n + "\": " + std::to_string(plan.Count()) + " glyphs, " +
                       std::to_string(plan.height) + " pixels high.\n";
    // Without a lookup table a code is found by arithmetic alone, which holds only while the
    // chosen codes are consecutive and ascending.
    text += plan.glyphs.lookup
                ? " * " + n + "_lookup[code] is the glyph showing a code, -1 where none.\n"
                : " * Glyph i shows code " + m + "_FIRST + i.\n";
    // These two ways to reach a glyph must match what Header declares: the macros exist only for a
    // fixed width, the offsets array only otherwise.
    text += plan.fixed ? " * Glyph i is " + m + "_WIDTH pixels wide, at " + n + "_bitmap[i * " + m +
                             "_GLYPH_BYTES].\n"
                       : " * Glyph i is " + n + "_widths[i] pixels wide, at " + n + "_bitmap[" + n +
                             "_offsets[i]].\n";
    text += rows ? " * Its rows run top first, each row's pixels left to right.\n"
                 : " * Its pages of 8 rows run top first (the last holding the rows left), each\n"
                   " * page's columns left to right, each column's pixels top to bottom.\n";
    text += o.packing == CPacking::Bytes
                ? " * Each " + unit + " starts a new byte, padded with 0 bits.\n"
                : " * The pixels are one stream of bits, padded with 0 bits at its end only.\n";
    text += BitOrderOf(o) == CBitOrder::Msb
                ? " * A byte's first pixel is its highest bit (0x80); a set bit is ink.\n"
                : " * A byte's first pixel is its lowest bit (0x01); a set bit is ink.\n";
    if (o.progmem)
        text += " * On AVR the arrays are in program memory: read them with pgm_read_byte.\n";
    return text + " */\n";
}

std::string Header(const Plan& plan) {
    const std::string& n = plan.array;
    const std::string guard = plan.macro + "_H";
    std::string text = Description(plan);
    text += "#ifndef " + guard + "\n#define " + guard + "\n\n#include <stdint.h>\n\n";
    text += Define(plan, "HEIGHT", size_t(plan.height));
    text += Define(plan, "COUNT", plan.Count());
    if (!plan.glyphs.lookup) text += Define(plan, "FIRST", plan.glyphs.codes.front());
    // Glyphs of one width take equally many bytes, even as bit streams, because each glyph begins
    // a new byte: 5 x 7 pixels are 35 bits, so 5 bytes, and glyph 3 starts at byte 15.
    if (plan.fixed) {
        text += Define(plan, "WIDTH", size_t(plan.widths.front()));
        text += Define(plan, "GLYPH_BYTES",
                       GlyphByteCount(plan.widths.front(), plan.height, plan.options));
        // In the other layouts and packings a row has no whole bytes of its own, so this macro
        // would mean nothing.
        if (plan.options.layout == CLayout::Rows && plan.options.packing == CPacking::Bytes)
            text += Define(plan, "ROW_BYTES", (size_t(plan.widths.front()) + 7) / 8);
    }
    // C linkage lets a C++ program link to the arrays when the source is compiled as C.
    text += "\n#ifdef __cplusplus\nextern \"C\" {\n#endif\n\n";
    text += "extern const uint8_t " + n + "_widths[" + std::to_string(plan.Count()) + "];\n";
    if (!plan.fixed)
        text += "extern const " + std::string(plan.OffsetType()) + " " + n + "_offsets[" +
                std::to_string(plan.Count()) + "];\n";
    if (plan.glyphs.lookup) text += "extern const int16_t " + n + "_lookup[256];\n";
    text += "extern const uint8_t " + n + "_bitmap[" + std::to_string(plan.BitmapSize()) + "];\n";
    text += "\n#ifdef __cplusplus\n}\n#endif\n\n#endif\n";
    return text;
}

// An array definition of values, 16 to a line.
template <typename Value>
std::string Table(const Plan& plan, const std::string& type, const std::string& name,
                  const std::vector<Value>& values) {
    const std::string storage = plan.options.progmem ? " PROGMEM" : "";
    std::string text = "const " + type + " " + plan.array + "_" + name + "[" +
                       std::to_string(values.size()) + "]" + storage + " = {\n";
    for (size_t i = 0; i < values.size(); ++i) {
        text += i % 16 == 0 ? "    " : " ";
        text += std::to_string(values[i]) + ",";
        // The line also ends after the last value, so the closing brace stands alone: 20 values
        // make lines of 16 and 4.
        if (i % 16 == 15 || i + 1 == values.size()) text += "\n";
    }
    return text + "};\n\n";
}

std::vector<int> Lookup(const Plan& plan) {
    std::vector<int> lookup(256, -1);
    // Codes not written keep -1. The index is the glyph's place in the plan, the same one that
    // widths and offsets use.
    for (size_t i = 0; i < plan.Count(); ++i) lookup[plan.glyphs.codes[i]] = int(i);
    return lookup;
}

// The source includes the header by its name, which C reads literally between the quotes: a
// quote or a line break there would end it and let the rest of the name become code, and C
// leaves a backslash or an apostrophe there undefined.
void RequireIncludable(const std::string& headerName) {
    const auto unfit = [](char c) {
        return c == '"' || c == '\'' || c == '\\' || static_cast<unsigned char>(c) < 0x20 ||
               c == 0x7F;
    };
    if (std::any_of(headerName.begin(), headerName.end(), unfit))
        throw FormatError("the header's name, '" + Shown(headerName) +
                          "', cannot go into the source's #include \"...\": C "
                          "takes no quote, apostrophe, backslash or control character there; "
                          "choose a name without them");
}

// Including the header lets the compiler check these definitions against its declarations, and
// gives the const arrays external linkage even when compiled as C++.
std::string Source(EZEB& font, const Plan& plan, const std::string& headerName) {
    std::string text = "/* Font \"" + plan.array + "\": the arrays " + headerName +
                       " declares and describes. */\n#include \"" + headerName + "\"\n\n";
    // Outside AVR, PROGMEM is defined as nothing unless it already exists, so the same source
    // compiles on other platforms.
    if (plan.options.progmem)
        text +=
            "#ifdef __AVR__\n#include <avr/pgmspace.h>\n#elif !defined(PROGMEM)\n"
            "#define PROGMEM\n#endif\n\n";
    text += Table(plan, "uint8_t", "widths", plan.widths);
    if (!plan.fixed) text += Table(plan, plan.OffsetType(), "offsets", plan.offsets);
    if (plan.glyphs.lookup) text += Table(plan, "int16_t", "lookup", Lookup(plan));
    text += "const uint8_t " + plan.array + "_bitmap[" + std::to_string(plan.BitmapSize()) + "]" +
            (plan.options.progmem ? " PROGMEM" : "") + " = {\n";
    EFontBaseService service(&font);
    // The glyphs must follow the order in which MakePlan summed the offsets, or those would point
    // into the wrong glyph.
    for (uint8_t code : plan.glyphs.codes)
        text += CSourceGlyphText(service, code, plan.height, plan.options);
    // When the glyphs take no bytes, BitmapSize still declares one, and this is its value.
    if (plan.total == 0) text += "    0x00, /* every glyph written is empty */\n";
    return text + "};\n";
}

}  // namespace

// Glyphs are drawn as well as listed, and each byte ends in a comma, so the texts of several
// glyphs can follow one another inside one array.
std::string CSourceGlyphText(EFontBaseService& service, uint8_t code, int height,
                             const CSourceOptions& options) {
    const int width = service.GetCharWidth(code);
    std::string text = "    /* " + std::to_string(code);
    // Only printable ASCII is shown as a character. The quotes around it keep a '*' or '/' from
    // joining a neighbour into a comment mark.
    if (code >= 0x20 && code < 0x7f) text += std::string(" '") + char(code) + "'";
    text += ", width " + std::to_string(width) + " */\n";
    const auto bytes = GlyphBytes(service, code, width, height, options);
    const bool byRow = options.layout == CLayout::Rows && options.packing == CPacking::Bytes;
    if (byRow) {
        // Each row's bytes beside its drawing, so the glyph can be read in the source.
        const size_t rowBytes = (size_t(width) + 7) / 8;
        // At width 10 a row takes 2 bytes, so row 3 is bytes 6 and 7. At width 0 the rows have no
        // bytes and the lines hold empty drawings.
        for (int y = 0; y < height; ++y)
            text += "   " + ByteList(std::span(bytes).subspan(size_t(y) * rowBytes, rowBytes)) +
                    " /* " + ArtRow(service, code, width, y) + " */\n";
        return text;
    }
    // Here bytes don't match rows one to one, so the whole drawing comes first and the bytes
    // follow, 12 to a line.
    for (int y = 0; y < height; ++y) text += "    /* " + ArtRow(service, code, width, y) + " */\n";
    for (size_t at = 0; at < bytes.size(); at += 12)
        text += "   " +
                ByteList(std::span(bytes).subspan(at, std::min<size_t>(12, bytes.size() - at))) +
                "\n";
    return text;
}

// The header comes first, which WriteCSource relies on. A path ending in .h or .H names the header
// itself, and the source gets .c; any other path is the source, so "font.cpp" is paired with
// "font.h".
std::vector<std::filesystem::path> CSourceFiles(const std::filesystem::path& path) {
    std::filesystem::path header = path, source = path;
    if (Upper(path.extension().string()) == ".H")
        source.replace_extension(".c");
    else
        header.replace_extension(".h");
    return {header, source};
}

std::vector<std::string> WriteCSource(EZEB& font, const std::filesystem::path& path,
                                      const WriteOptions& options) {
    const Plan plan = MakePlan(font, path, options);
    const auto files = CSourceFiles(path);
    const std::string headerName = files.front().filename().string();
    // The name is checked before it is written into the source's text, so an unfit one throws with
    // nothing saved.
    RequireIncludable(headerName);
    const std::string header = Header(plan), source = Source(font, plan, headerName);
    const OutputFile saved[] = {{files[0], BytesOf(header), "its header"},
                                {files[1], BytesOf(source), "its source"}};
    SaveFiles(saved, path);
    return {};
}

}  // namespace runeset::formats

/*
 * Turns a range of a font's glyphs into C source text and saves it as one header. The codes are
 * chosen first and trimmed at both ends, then each glyph is cropped to its ink, its table entry is
 * made and its bits go onto one bitmap shared by all glyphs. Since an entry's offset is the
 * bitmap's size at that moment, the glyphs must be handled in the order in which the table lists
 * them. The text is put together in memory from the finished bitmap and entries, so a glyph that
 * cannot be stored throws before saving starts.
 */
#include "runeset/formats/GfxWriter.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>
#include <variant>

#include "runeset/EFontBaseService.h"
#include "runeset/formats/BitRows.h"
#include "runeset/formats/CSourceGlyphs.h"
#include "runeset/formats/FontExtent.h"
#include "runeset/formats/FontNaming.h"

namespace runeset::formats {

namespace {

// A GFXglyph's fields, with the code it shows.
struct Entry {
    uint8_t code = 0;
    // Counted in bytes from the start of the bitmap all glyphs share.
    size_t offset = 0;
    // left counts from the cell's left edge, but top counts from the baseline and is negative
    // above it.
    int width = 0, height = 0, advance = 0, left = 0, top = 0;
};

// The rectangle of a glyph's ink; empty (width 0) when it has none.
struct InkBox {
    // Both left and top count from the cell's top left corner; EntryOf moves top to the baseline.
    int left = 0, top = 0, width = 0, height = 0;
};

InkBox InkOf(EFontBaseService& service, uint8_t code, int height) {
    const int width = service.GetCharWidth(code);
    // The bounds start inside out, so the first inked pixel sets all four. Ink in columns 2 to 5
    // and rows 3 to 9 ends as left 2, top 3, width 4, height 7.
    int left = width, right = -1, top = height, bottom = -1;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (service.GetPixel(code, x, y, 0) != 0) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    // right is still -1 only when no pixel was inked, which includes a glyph of width 0, whose
    // inner loop never runs.
    if (right < 0) return {};
    return {left, top, right - left + 1, bottom - top + 1};
}

// The box's pixels as one stream of bits, leftmost pixel of the top row in the highest bit.
void AppendBits(EFontBaseService& service, uint8_t code, const InkBox& box,
                std::vector<uint8_t>& bitmap) {
    std::vector<uint8_t> pixels;
    pixels.reserve(size_t(box.width) * size_t(box.height));
    for (int y = box.top; y < box.top + box.height; ++y)
        for (int x = box.left; x < box.left + box.width; ++x)
            pixels.push_back(service.GetPixel(code, x, y, 0));
    const size_t start = bitmap.size();
    // The whole box is packed as if it were a single row, so its rows are not padded to bytes: a 5
    // by 7 box is 35 bits and takes 5 bytes, not 7.
    bitmap.resize(start + RowBytes(pixels.size()));
    // The span is taken after the resize, which may move the vector's storage.
    PackPixels(pixels, std::span(bitmap).subspan(start));
}

std::string Hex(unsigned value, int digits) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%0*X", digits, value);
    return text;
}

// The glyph's entry, its bits appended to bitmap; throws FormatError when a GFXglyph cannot
// hold it.
Entry EntryOf(EFontBaseService& service, uint8_t code, int height, int baseline,
              std::vector<uint8_t>& bitmap) {
    const InkBox box = InkOf(service, code, height);
    // The offset is read before AppendBits grows the bitmap. With the baseline at row 12, ink
    // starting at row 3 gets top -9; a blank glyph gets 0 rather than a meaningless distance.
    Entry entry{code,
                bitmap.size(),
                box.width,
                box.height,
                service.GetCharWidth(code),
                box.left,
                box.width > 0 ? box.top - baseline : 0};
    const std::string glyph = "glyph " + std::to_string(code) + ": ";
    // Only the start is limited, as the offset field has 16 bits; the glyph's own bits may run
    // past byte 65535.
    if (entry.offset > 0xFFFF)
        throw FormatError(glyph + "its bits would start at byte " + std::to_string(entry.offset) +
                          ", past the 65535 a GFX font can reach; write fewer codes");
    // InkOf never returns a negative left, so the upper bound of a signed byte is enough here,
    // while top needs both.
    if (entry.left > 127)
        throw FormatError(glyph + "its ink starts " + std::to_string(entry.left) +
                          " pixels right of its origin, more than the 127 a GFX font allows");
    if (entry.top < -128 || entry.top > 127)
        throw FormatError(glyph + "its ink starts " + std::to_string(std::abs(entry.top)) +
                          " rows " + (entry.top < 0 ? "above" : "below") +
                          " the baseline, more than a GFX font allows (128 above, 127 below)");
    AppendBits(service, code, box, bitmap);
    return entry;
}

std::string CharacterComment(uint8_t code) {
    std::string comment = "// " + Hex(code, 2);
    // Printable ASCII only. The closing quote also keeps the backslash of code 0x5C from ending
    // the line, where it would join the next table row to the comment.
    if (code >= 0x20 && code < 0x7f) comment += std::string(" '") + char(code) + "'";
    return comment;
}

std::string BitmapText(const std::string& name, const std::vector<uint8_t>& bitmap) {
    std::string text = "const uint8_t " + name + "Bitmaps[] PROGMEM = {\n";
    for (size_t i = 0; i < bitmap.size(); ++i) {
        text += i % 12 == 0 ? "  " : " ";
        text += Hex(bitmap[i], 2) + (i + 1 < bitmap.size() ? "," : "");
        // A line ends after twelve values or after the last one, so 13 bytes give a full line and
        // a line of one.
        if (i % 12 == 11 || i + 1 == bitmap.size()) text += "\n";
    }
    return text + "};\n\n";
}

std::string GlyphsText(const std::string& name, const std::vector<Entry>& entries) {
    std::string text = "const GFXglyph " + name + "Glyphs[] PROGMEM = {\n";
    for (size_t i = 0; i < entries.size(); ++i) {
        const Entry& e = entries[i];
        char line[96];
        // The last entry gets a space in place of its comma, which keeps the comments in one
        // column.
        std::snprintf(line, sizeof line, "  { %5zu, %3d, %3d, %3d, %4d, %4d }%s  ", e.offset,
                      e.width, e.height, e.advance, e.left, e.top,
                      i + 1 < entries.size() ? "," : " ");
        text += line + CharacterComment(e.code) + "\n";
    }
    return text + "};\n\n";
}

}  // namespace

std::variant<std::vector<uint8_t>, CSourceProblem> ChooseGfxCodes(const CSourceOptions& options,
                                                                  EFontBaseService& service) {
    if (!options.characters.empty())
        return CSourceProblem{CSourceChoice::Characters,
                              "a GFX font holds a range of codes, not chosen characters; give a "
                              "range"};
    // The font's own symbol is named, so a reserved word would not compile.
    if (IsReservedCName(options.name))
        return CSourceProblem{CSourceChoice::Name,
                              "'" + options.name +
                                  "' is a word of C or C++ or a name the header needs; choose "
                                  "another, such as '" + options.name + "_font'"};
    // Characters are refused above, so no code page is asked.
    auto chosen = ChooseCSourceGlyphs(options, service, nullptr);
    if (const auto* problem = std::get_if<CSourceProblem>(&chosen)) return *problem;
    std::vector<uint8_t> codes = std::get<CSourceGlyphs>(std::move(chosen)).codes;
    const auto wide = [&](uint8_t code) { return service.GetCharWidth(code) > 0; };
    // Codes of width 0 are dropped only at the ends. Those between stay, because GFX finds a glyph
    // by its code's distance from the first one, and a gap would shift all later glyphs.
    const auto first = std::find_if(codes.begin(), codes.end(), wide);
    if (first == codes.end())
        return CSourceProblem{CSourceChoice::Range,
                              "every glyph of codes " + std::to_string(options.first) + " to " +
                                  std::to_string(options.last) +
                                  " has width 0, so there is nothing to write"};
    // base() of the reverse iterator points one past the last glyph with a width, just the end the
    // copy below needs. If 32 to 126 are chosen and 32 and 126 have width 0, 33 to 125 remain.
    const auto last = std::find_if(codes.rbegin(), codes.rend(), wide).base();
    return std::vector<uint8_t>(first, last);
}

std::vector<std::string> WriteGfx(EZEB& font, const std::filesystem::path& path,
                                  const WriteOptions& options) {
    const int height = ExtentToWrite(font).height;
    const int baseline = BaselineToWrite(font, options);
    EFontBaseService service(&font);
    auto chosen = ChooseGfxCodes(options.c, service);
    if (const auto* problem = std::get_if<CSourceProblem>(&chosen))
        throw FormatError(problem->what);
    const std::vector<uint8_t> codes = std::get<std::vector<uint8_t>>(std::move(chosen));
    const std::string name =
        options.c.name.empty() ? CNameOfFile(path.stem().string()) : options.c.name;
    std::vector<uint8_t> bitmap;
    std::vector<Entry> entries;
    for (const uint8_t code : codes)
        entries.push_back(EntryOf(service, code, height, baseline, bitmap));
    // C has no empty arrays.
    if (bitmap.empty()) bitmap.push_back(0);
    // front() and back() are valid because ChooseGfxCodes reports a problem rather than return an
    // empty list.
    std::string text = "// Font \"" + name + "\" for Adafruit GFX: codes " + Hex(codes.front(), 2) +
                       " to " + Hex(codes.back(), 2) + ", lines " + std::to_string(height) +
                       " pixels apart,\n// the baseline " + std::to_string(baseline) +
                       " rows below a line's top. Include Adafruit_GFX.h before this file.\n\n";
    text += BitmapText(name, bitmap);
    text += GlyphsText(name, entries);
    // The font comes after both arrays since its initializer names them. The casts drop their
    // const, as GFXfont's pointers are not to const.
    text += "const GFXfont " + name + " PROGMEM = {\n  (uint8_t  *)" + name +
            "Bitmaps,\n  (GFXglyph *)" + name + "Glyphs,\n  " + Hex(codes.front(), 2) + ", " +
            Hex(codes.back(), 2) + ", " + std::to_string(height) + " };\n";
    SaveText(path, text);
    return {};
}

}  // namespace runeset::formats

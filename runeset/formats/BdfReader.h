#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runeset/formats/FontBuilder.h"
#include "runeset/formats/FontFormat.h"

namespace runeset::formats {

// Reads the text of a BDF 2.1 font. Glyphs with ENCODING 0..255 become those codes, each as
// wide as its DWIDTH, its BITMAP placed by its BBX in a cell of FONT_ASCENT + FONT_DESCENT
// rows (FONTBOUNDINGBOX when those are missing); ink outside the cell is cut off.
class BdfReader {
public:
    explicit BdfReader(std::string_view text);
    // The font; throws FormatError naming the line at fault.
    DecodedFont Read();

private:
    struct Box {
        int64_t width = 0, height = 0, x = 0, y = 0;
    };
    struct Glyph {
        std::string name;
        int startLine = 0;
        std::optional<int64_t> encoding;
        std::optional<int64_t> advance;
        std::optional<Box> box;
        bool inBitmap = false;
        std::vector<std::string_view> rows;
    };

    bool NextLine();
    [[noreturn]] void Fail(const std::string& what) const;
    [[noreturn]] static void FailAt(int at, const std::string& what);
    std::vector<int64_t> Numbers(size_t count) const;
    int64_t PropertyNumber() const;
    Box ReadBox() const;

    void ReadHeader();
    void ReadProperties();
    void ComputeCell();
    void ReadGlyphs(FontBuilder& builder);
    void ReadGlyph(FontBuilder& builder);
    void AddBitmapRow(Glyph& glyph) const;
    void CheckComplete(const Glyph& glyph) const;
    void PlaceGlyph(const Glyph& glyph, FontBuilder& builder);
    std::vector<std::string> Notes(const FontBuilder& builder) const;

    std::string_view text;
    size_t next = 0;
    int lineNumber = 0;
    std::string_view line;     // the current line, trimmed
    std::string_view keyword;  // its first word
    std::string_view rest;     // the rest of the current line, trimmed

    std::optional<int64_t> ascent, descent, defaultAdvance;
    std::optional<Box> fontBox;
    uint8_t cellHeight = 0;
    int64_t baseline = 0;       // the cell row just below the baseline, which is the ascent
    bool glyphPending = false;  // the header ended at a STARTCHAR without CHARS

    int outsideCodes = 0, repeatedCodes = 0, clippedGlyphs = 0;
};

// The reader of the format table: BdfReader on a file's bytes.
DecodedFont ReadBdf(std::span<const uint8_t> bytes, const ReadOptions& options);

}  // namespace runeset::formats

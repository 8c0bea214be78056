#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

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
        size_t firstRow = 0;  // the index of its first BITMAP row among the rows read
        size_t rows = 0;      // how many BITMAP rows it has so far
    };
    // A glyph that gets its code, drawn into the glyph block once every width is known.
    struct Kept {
        uint8_t code = 0;
        uint8_t width = 0;
        Box box;
        size_t firstRow = 0;
        size_t rows = 0;
    };

    bool NextFilledLine();
    void SplitLine();
    bool NextLine();
    [[noreturn]] void Fail(const std::string& what) const;
    [[noreturn]] static void FailAt(int at, const std::string& what);
    std::vector<int64_t> Numbers(size_t count) const;
    int64_t PropertyNumber() const;
    Box ReadBox() const;

    void ReadHeader();
    void ReadProperties();
    void ComputeCell();
    void ReadGlyphs();
    void ReadGlyph();
    bool TakeHexRow(Glyph& glyph);
    void AddBitmapRow(Glyph& glyph, size_t decoded);
    std::span<uint8_t> FreeBits() const;
    void CheckRowCount(const Glyph& glyph) const;
    void CheckComplete(const Glyph& glyph) const;
    void KeepGlyph(const Glyph& glyph);
    void DropRows(const Glyph& glyph);
    std::span<const uint8_t> Row(size_t index) const;
    std::unique_ptr<EZEB> Build();
    bool DrawGlyph(const Kept& glyph, std::span<uint8_t> pixels) const;
    std::vector<std::string> Notes() const;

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

    // The BITMAP rows of the glyphs kept and of the glyph being read, as bits: row i takes the
    // bytes from rowStarts[i] to rowStarts[i + 1]. The last start is where the next row goes.
    std::unique_ptr<uint8_t[]> bitRows;
    size_t bitRowsRoom = 0;
    std::vector<size_t> rowStarts{0};
    std::vector<Kept> kept;
    std::array<uint8_t, 256> widths{};
    std::array<bool, 256> given{};

    int outsideCodes = 0, repeatedCodes = 0, clippedGlyphs = 0;
};

// The reader of the format table: BdfReader on a file's bytes.
DecodedFont ReadBdf(std::span<const uint8_t> bytes, const ReadOptions& options);

}  // namespace runeset::formats

#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "runeset/CodePage.h"
#include "runeset/formats/FontFormat.h"

namespace runeset::formats {

// Reads the text of a BDF 2.1 font. Glyphs with ENCODING 0..255 become those codes, each as
// wide as its DWIDTH, its BITMAP placed by its BBX in a cell of FONT_ASCENT + FONT_DESCENT
// rows (FONTBOUNDINGBOX when those are missing); ink outside the cell is cut off. Whatever the
// file's boxes claim, the reader keeps at most the bits of 257 glyphs (those with a code and the
// one being read) of 255 rows of 33 bytes: only the rows that land in the cell, and of those
// only the bytes whose columns can land in a glyph 255 wide; the rest is only looked at for ink.
//
// A font in ISO10646 read with a code page has each glyph at the code of its character under that
// page instead; the font's codes follow the page its CHARSET_REGISTRY and CHARSET_ENCODING name.
class BdfReader {
public:
    explicit BdfReader(std::string_view text, const CodePage* chosenPage = nullptr);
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
        size_t rows = 0;         // how many BITMAP rows it has so far
        int64_t top = 0;         // the cell row its first BITMAP row lands on, which may be none
        bool wholeRows = false;  // whether every column can land in a glyph, so rows are kept whole
        size_t firstRow = 0;     // the index of its first row among the rows kept
        size_t firstByte = 0;    // where the bits of its rows start among the bits kept
        bool inkCut = false;     // whether ink of a row fell where no cell holds it
    };
    // What is kept of a BITMAP row that lands in the cell: the bits of its columns that can land
    // in a glyph, columns of them from x = left on.
    struct KeptRow {
        uint32_t start;  // where its bits start among the bits kept
        int32_t left;
        uint32_t columns;
    };
    // A glyph that gets its code, drawn into the glyph block once every width is known; its rows
    // kept are those of cell rows firstY on.
    struct Kept {
        uint8_t code = 0;
        uint8_t width = 0;
        int64_t firstY = 0;
        size_t firstRow = 0;
        size_t rows = 0;
        bool inkCut = false;
    };

    bool NextFilledLine();
    void SplitLine();
    bool NextLine();
    [[noreturn]] void Fail(const std::string& what) const;
    [[noreturn]] static void FailAt(int at, const std::string& what);
    std::vector<int64_t> Numbers(size_t count) const;
    int64_t PropertyNumber() const;
    std::string PropertyText() const;
    std::optional<int64_t> CodeOf(int64_t encoding) const;
    Box ReadBox() const;

    void ReadHeader();
    void ReadProperties();
    void ComputeCell();
    void ReadGlyphs();
    void ReadGlyph();
    void StartBitmap(Glyph& glyph);
    void SkipRowsOutsideCell(Glyph& glyph);
    bool TakeHexRow(Glyph& glyph);
    std::span<uint8_t> RowBits(const Glyph& glyph);
    bool LandsInCell(const Glyph& glyph) const;
    void AddBitmapRow(Glyph& glyph, std::span<const uint8_t> bits, size_t decoded);
    void KeepRow(Glyph& glyph, std::span<const uint8_t> bits);
    void KeepPartOfRow(Glyph& glyph, std::span<const uint8_t> bits);
    void CheckRowCount(const Glyph& glyph) const;
    [[noreturn]] void FailRowCount(const Glyph& glyph) const;
    void CheckComplete(const Glyph& glyph) const;
    void KeepGlyph(const Glyph& glyph);
    void DropRows(const Glyph& glyph);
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
    std::string registry, encoding;         // the charset: CHARSET_REGISTRY, CHARSET_ENCODING
    std::string family, xlfdFamily;         // FAMILY_NAME, and the family the FONT name gives
    const CodePage* chosenPage;             // the page ISO10646 glyphs are placed by, or null
    const CodePage* placingPage = nullptr;  // chosenPage where the font is in ISO10646
    uint8_t cellHeight = 0;
    int64_t baseline = 0;       // the cell row just below the baseline, which is the ascent
    bool glyphPending = false;  // the header ended at a STARTCHAR without CHARS

    // Where a BITMAP row is decoded unless it is kept whole: as long as the BBX is wide, with
    // room to spare so that rows too long are seen as such.
    std::vector<uint8_t> scratch;
    size_t rowRoom = 0;  // the bytes a row of the current glyph may be decoded into
    // The bits of the rows kept, of the glyphs kept and of the glyph being read.
    std::unique_ptr<uint8_t[]> keptBits;
    size_t keptSize = 0;
    std::unique_ptr<KeptRow[]> keptRows;
    size_t keptRowCount = 0;
    std::vector<Kept> kept;
    std::array<uint8_t, 256> widths{};
    std::array<bool, 256> given{};

    int outsideCodes = 0, repeatedCodes = 0, clippedGlyphs = 0;
};

// The reader of the format table: BdfReader on a file's bytes.
DecodedFont ReadBdf(std::span<const uint8_t> bytes, const ReadOptions& options);

}  // namespace runeset::formats

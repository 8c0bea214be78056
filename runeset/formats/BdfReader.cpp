#include "runeset/formats/BdfReader.h"

#include <algorithm>
#include <cstring>

#include "runeset/TextNumber.h"
#include "runeset/formats/BitRows.h"
#include "runeset/formats/CharacterNotes.h"
#include "runeset/formats/Counted.h"
#include "runeset/formats/FontBuilder.h"
#include "runeset/formats/FormatError.h"
#include "runeset/formats/HexDigits.h"
#include "runeset/formats/TextWords.h"

namespace runeset::formats {

namespace {

// No sane font has a number this large; refusing them keeps every sum well inside 64 bits.
constexpr int64_t kNumberLimit = 1'000'000;
// The text properties kept are names; a longer one is cut, so that a file's megabytes of name
// cost no copy of their size.
constexpr size_t kLongestName = 1000;

// A glyph is at most 255 pixels wide, so only columns landing on x = 0 to 254 can show.
constexpr int64_t kMaxWidth = 255;
// Those columns from the start of a byte, which may lie up to 7 columns left of x = 0.
constexpr size_t kMaxKeptRowBytes = 33;
// The glyphs kept at once, one a code and the one being read, keep at most a cell of rows each.
constexpr size_t kMaxKeptRows = 257 * 255;
// Room past a row's own bytes when it is decoded: DecodeHex takes sixteen digits at a time only
// where their eight bytes fit, and a row longer than its box shows as more digits than it takes.
constexpr size_t kDecodeSlack = 8;
constexpr size_t kKeptBitsRoom = kMaxKeptRows * kMaxKeptRowBytes + kDecodeSlack;

// The first count words of s, or as many as it has: a line may hold millions more.
std::vector<std::string_view> Words(std::string_view s, size_t count) {
    std::vector<std::string_view> words;
    while (words.size() < count) {
        s = Trim(s);
        if (s.empty()) break;
        const size_t end = size_t(std::find_if(s.begin(), s.end(), IsBlank) - s.begin());
        words.push_back(s.substr(0, end));
        s.remove_prefix(end);
    }
    return words;
}

// How many pixels a BITMAP row of these bits gives a box this wide: bits past the box only pad
// the row to whole bytes.
int64_t Columns(int64_t boxWidth, std::span<const uint8_t> bits) {
    return std::min<int64_t>(boxWidth, int64_t(bits.size()) * 8);
}

bool IsInk(std::span<const uint8_t> bits, int64_t column) {
    return bits[size_t(column / 8)] & (0x80u >> (column % 8));
}

// Whether any column from from to end of a BITMAP row is ink, looked at a byte at a time.
bool HasInk(std::span<const uint8_t> bits, int64_t from, int64_t end) {
    if (from >= end) return false;
    const size_t first = size_t(from / 8), last = size_t((end - 1) / 8);
    const auto head = uint8_t(0xFFu >> (from % 8));
    const auto tail = uint8_t(0xFFu << (7 - (end - 1) % 8));
    if (first == last) return (bits[first] & head & tail) != 0;
    return (bits[first] & head) != 0 || (bits[last] & tail) != 0 ||
           std::any_of(bits.begin() + first + 1, bits.begin() + last,
                       [](uint8_t byte) { return byte != 0; });
}

// Draws the first columns bits of a BITMAP row from x = left on into a cell row width pixels
// wide, writing every pixel of it; returns whether ink fell outside the row.
bool DrawRow(std::span<const uint8_t> bits, int64_t columns, int64_t left, uint8_t* out,
             int64_t width) {
    if (left >= 0 && left + columns <= width) {
        // Most rows fill their cell row, leaving no paper to set.
        if (left > 0) std::memset(out, 0, size_t(left));
        UnpackRow(bits, {out + left, size_t(columns)});
        if (left + columns < width)
            std::memset(out + left + columns, 0, size_t(width - left - columns));
        return false;
    }
    std::memset(out, 0, size_t(width));
    bool clipped = false;
    for (int64_t column = 0; column < columns; ++column) {
        if (!IsInk(bits, column)) continue;
        const int64_t x = left + column;
        if (x < 0 || x >= width)
            clipped = true;
        else
            out[x] = 255;
    }
    return clipped;
}

// The family of an X logical font description ("-Misc-Fixed-Medium-R-Normal--13-..." gives
// "Fixed"); nothing for a font name that is none.
std::string XlfdFamily(std::string_view name) {
    name = name.substr(0, kLongestName);
    if (!name.starts_with('-')) return {};
    const size_t start = name.find('-', 1);
    const size_t end = start == std::string_view::npos ? start : name.find('-', start + 1);
    if (end == std::string_view::npos) return {};
    return std::string(name.substr(start + 1, end - start - 1));
}

}  // namespace

BdfReader::BdfReader(std::string_view text, const CodePage* chosenPage)
    : text(text), chosenPage(chosenPage) {}

DecodedFont BdfReader::Read() {
    // Pages of them are taken only as rows fill them.
    keptBits = std::make_unique_for_overwrite<uint8_t[]>(kKeptBitsRoom);
    keptRows = std::make_unique_for_overwrite<KeptRow[]>(kMaxKeptRows);
    ReadHeader();
    const bool unicode = registry == "ISO10646";
    if (unicode && chosenPage) placingPage = chosenPage;
    ComputeCell();
    ReadGlyphs();
    auto font = Build();
    // ENCODING 0-255 of a Unicode font are the Latin-1 characters.
    const CodePage* codePage = placingPage ? placingPage
                               : unicode   ? CodePage::Named("iso-8859-1")
                                           : CodePageOfCharset(registry, encoding);
    // A baseline above the top row or below the bottom one is as far as the cell goes.
    const auto ascent = uint8_t(std::clamp<int64_t>(baseline, 0, cellHeight));
    return {std::move(font), Notes(), codePage, ascent, {}, family.empty() ? xlfdFamily : family};
}

DecodedFont ReadBdf(std::span<const uint8_t> bytes, const ReadOptions& options) {
    return BdfReader(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                     options.codePage)
        .Read();
}

// Moves to the next line that is not blank, trimmed; false at the end of the text.
bool BdfReader::NextFilledLine() {
    while (next < text.size()) {
        const size_t end = std::min(text.find('\n', next), text.size());
        line = Trim(text.substr(next, end - next));
        next = end + 1;
        ++lineNumber;
        if (!line.empty()) return true;
    }
    return false;
}

void BdfReader::SplitLine() {
    const size_t blank = size_t(std::find_if(line.begin(), line.end(), IsBlank) - line.begin());
    keyword = line.substr(0, blank);
    rest = Trim(line.substr(blank));
}

// Moves to the next line that holds more than a comment.
bool BdfReader::NextLine() {
    while (NextFilledLine()) {
        SplitLine();
        if (keyword != "COMMENT") return true;
    }
    return false;
}

void BdfReader::Fail(const std::string& what) const { FailAt(lineNumber, what); }

void BdfReader::FailAt(int at, const std::string& what) {
    throw FormatError("line " + std::to_string(at) + ": " + what);
}

std::vector<int64_t> BdfReader::Numbers(size_t count) const {
    const auto words = Words(rest, count);
    if (words.size() < count)
        Fail(std::string(keyword) + " needs " + std::to_string(count) + " numbers");
    std::vector<int64_t> numbers;
    for (size_t i = 0; i < count; ++i) {
        const auto number = WholeNumber(words[i]);
        if (!number) Fail(std::string(keyword) + ": '" + Shown(words[i]) + "' is not a number");
        if (*number < -kNumberLimit || *number > kNumberLimit)
            Fail(std::string(keyword) + ": " + Shown(words[i]) + " is out of range");
        numbers.push_back(*number);
    }
    return numbers;
}

int64_t BdfReader::PropertyNumber() const {
    std::string_view value = rest;
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        value = Trim(value.substr(1, value.size() - 2));
    const auto number = WholeNumber(value);
    if (!number || *number < -kNumberLimit || *number > kNumberLimit)
        Fail(std::string(keyword) + ": '" + Shown(value) + "' is not a number of pixels");
    return *number;
}

std::string BdfReader::PropertyText() const {
    std::string_view value = rest;
    const bool quoted = value.size() >= 2 && value.front() == '"' && value.back() == '"';
    if (quoted) value = value.substr(1, value.size() - 2);
    value = value.substr(0, kLongestName);
    if (!quoted) return std::string(Trim(value));
    // Within the quotes, a quote is written twice.
    std::string text;
    for (size_t at = 0; at < value.size(); ++at) {
        text += value[at];
        if (value[at] == '"' && at + 1 < value.size() && value[at + 1] == '"') ++at;
    }
    return std::string(Trim(text));
}

// The code a glyph of that ENCODING goes to: its own, or its character's under the page placing.
std::optional<int64_t> BdfReader::CodeOf(int64_t encodingNumber) const {
    if (!placingPage) return encodingNumber;
    if (encodingNumber < 0 || encodingNumber > 0x10FFFF) return std::nullopt;
    const auto code = placingPage->Code(char32_t(encodingNumber));
    return code ? std::optional<int64_t>(*code) : std::nullopt;
}

BdfReader::Box BdfReader::ReadBox() const {
    const auto n = Numbers(4);
    if (n[0] < 0 || n[1] < 0) Fail(std::string(keyword) + ": width and height cannot be negative");
    return {n[0], n[1], n[2], n[3]};
}

void BdfReader::ReadHeader() {
    if (!NextLine()) throw FormatError("not a BDF font: the file is empty");
    if (keyword != "STARTFONT")
        throw FormatError("not a BDF font: it does not start with STARTFONT");
    while (NextLine()) {
        if (keyword == "FONTBOUNDINGBOX") {
            fontBox = ReadBox();
        } else if (keyword == "STARTPROPERTIES") {
            ReadProperties();
        } else if (keyword == "FONT") {
            xlfdFamily = XlfdFamily(Trim(rest));
        } else if (keyword == "DWIDTH") {
            defaultAdvance = Numbers(2)[0];
        } else if (keyword == "CHARS") {
            return;
        } else if (keyword == "STARTCHAR") {
            glyphPending = true;
            return;
        } else if (keyword == "ENDFONT") {
            Fail("the font ends before its first glyph");
        }
    }
    throw FormatError("the file ends before the first glyph; it may be cut short");
}

void BdfReader::ReadProperties() {
    const int start = lineNumber;
    while (NextLine()) {
        if (keyword == "ENDPROPERTIES") return;
        if (keyword == "FONT_ASCENT") ascent = PropertyNumber();
        if (keyword == "FONT_DESCENT") descent = PropertyNumber();
        if (keyword == "CHARSET_REGISTRY") registry = PropertyText();
        if (keyword == "CHARSET_ENCODING") encoding = PropertyText();
        if (keyword == "FAMILY_NAME") family = PropertyText();
    }
    FailAt(start, "STARTPROPERTIES never ends: ENDPROPERTIES is missing");
}

void BdfReader::ComputeCell() {
    if (!ascent && fontBox) ascent = fontBox->height + fontBox->y;
    if (!descent && fontBox) descent = -fontBox->y;
    if (!ascent || !descent)
        throw FormatError(
            "neither FONT_ASCENT and FONT_DESCENT nor FONTBOUNDINGBOX tell how high "
            "the glyphs are");
    const int64_t height = *ascent + *descent;
    if (height < 1 || height > 255)
        throw FormatError("the glyphs would be " + std::to_string(height) +
                          " pixels high (FONT_ASCENT " + std::to_string(*ascent) +
                          " + FONT_DESCENT " + std::to_string(*descent) +
                          "); a ZEB font takes 1 to 255");
    cellHeight = uint8_t(height);
    baseline = *ascent;
}

void BdfReader::ReadGlyphs() {
    if (glyphPending) ReadGlyph();
    while (NextLine()) {
        if (keyword == "ENDFONT") return;
        if (keyword == "STARTCHAR") ReadGlyph();
    }
    throw FormatError("the file ends without ENDFONT; it may be cut short");
}

void BdfReader::ReadGlyph() {
    Glyph glyph;
    glyph.name = Shown(rest);
    glyph.startLine = lineNumber;
    glyph.firstRow = keptRowCount;
    glyph.firstByte = keptSize;
    const std::string glyphAt =
        "glyph '" + glyph.name + "' (line " + std::to_string(glyph.startLine) + ")";
    for (;;) {
        // Nearly every line of a font is a BITMAP row, read here in one pass.
        if (glyph.inBitmap) {
            if (!LandsInCell(glyph)) SkipRowsOutsideCell(glyph);
            if (TakeHexRow(glyph)) continue;
        }
        if (!NextFilledLine()) break;
        SplitLine();
        if (keyword == "COMMENT") continue;
        if (keyword == "ENDCHAR") {
            CheckComplete(glyph);
            KeepGlyph(glyph);
            return;
        }
        if (keyword == "STARTCHAR" || keyword == "ENDFONT")
            Fail(std::string(keyword) + " before the ENDCHAR of " + glyphAt);
        if (glyph.inBitmap) {
            const auto bits = RowBits(glyph);
            AddBitmapRow(glyph, bits, DecodeHex(line, bits));
        } else if (keyword == "ENCODING") {
            glyph.encoding = Numbers(1)[0];
        } else if (keyword == "DWIDTH") {
            glyph.advance = Numbers(2)[0];
        } else if (keyword == "BBX") {
            glyph.box = ReadBox();
        } else if (keyword == "BITMAP") {
            if (!glyph.box) Fail("BITMAP before the BBX of glyph '" + glyph.name + "'");
            StartBitmap(glyph);
        }
    }
    throw FormatError("the file ends inside " + glyphAt +
                      ", before its ENDCHAR; it may be cut short");
}

// Readies the glyph for its BITMAP rows, its BBX known.
void BdfReader::StartBitmap(Glyph& glyph) {
    const Box& box = *glyph.box;
    glyph.inBitmap = true;
    glyph.top = baseline - (box.y + box.height);
    glyph.wholeRows = box.x >= 0 && box.x + box.width <= kMaxWidth;
    rowRoom = RowBytes(size_t(box.width)) + kDecodeSlack;
    if (scratch.size() < rowRoom) scratch.resize(rowRoom);
}

// Passes over the glyph's next BITMAP rows while they land outside the cell and are plain rows
// (hex digits, no more than the BBX takes, blanks around them), noting whether they hold ink.
// A file may hold millions of rows that no cell shows: they are looked at once, never decoded.
// Any other line is left to TakeHexRow and ReadGlyph.
void BdfReader::SkipRowsOutsideCell(Glyph& glyph) {
    const Box& box = *glyph.box;
    // Rows above the cell go on to the one landing on its top, rows below it to the box's end.
    const int64_t stop =
        glyph.top + int64_t(glyph.rows) < 0 ? std::min(-glyph.top, box.height) : box.height;
    const size_t maxDigits = 2 * RowBytes(size_t(box.width));
    // The digits wholly inside the box, and the part of the next one inside it; the rest pads.
    const auto wholeDigits = size_t(box.width / 4);
    const int partMask = int(0xF0 >> (box.width % 4)) & 0xF;
    const char* const begin = text.data();
    const char* const end = begin + text.size();
    const char* at = begin + std::min(next, text.size());
    while (int64_t(glyph.rows) < stop) {
        while (at < end && IsBlank(*at)) ++at;
        const char* const digits = at;
        int ink = 0;
        for (int value = 0; at < end && (value = HexDigitValue(*at)) >= 0; ++at) {
            const auto index = size_t(at - digits);
            ink |= index < wholeDigits ? value : index == wholeDigits ? value & partMask : 0;
        }
        const auto count = size_t(at - digits);
        while (at < end && IsBlank(*at)) ++at;
        if (count == 0 || count > maxDigits || (at < end && *at != '\n')) return;
        next = size_t(at - begin) + 1;
        if (at < end) ++at;
        ++lineNumber;
        ++glyph.rows;
        glyph.inkCut |= ink != 0;
    }
}

// Takes the next line as the glyph's next BITMAP row when it holds hex digits and nothing but
// blanks around them, decoding it on the way; otherwise takes nothing.
bool BdfReader::TakeHexRow(Glyph& glyph) {
    const auto skipBlanks = [&](size_t at) {
        while (at < text.size() && IsBlank(text[at])) ++at;
        return at;
    };
    if (next >= text.size()) return false;
    const size_t start = skipBlanks(next);
    const std::span<uint8_t> bits = RowBits(glyph);
    const size_t digits = DecodeHex(text.substr(start), bits);
    const size_t end = skipBlanks(start + digits);
    if (digits == 0 || (end < text.size() && text[end] != '\n')) return false;
    line = text.substr(start, digits);
    next = end + 1;
    ++lineNumber;
    AddBitmapRow(glyph, bits, digits);
    return true;
}

// Where the glyph's next row is decoded: straight among the bits kept when it is kept whole.
std::span<uint8_t> BdfReader::RowBits(const Glyph& glyph) {
    if (glyph.wholeRows && LandsInCell(glyph))
        return {keptBits.get() + keptSize, std::min(rowRoom, kKeptBitsRoom - keptSize)};
    return {scratch.data(), rowRoom};
}

// Whether the glyph's next row lands on a row of the cell.
bool BdfReader::LandsInCell(const Glyph& glyph) const {
    const int64_t y = glyph.top + int64_t(glyph.rows);
    return y >= 0 && y < cellHeight;
}

// Adds the current line as the glyph's next BITMAP row, its first decoded digits decoded into
// bits (RowBits) already.
void BdfReader::AddBitmapRow(Glyph& glyph, std::span<const uint8_t> bits, size_t decoded) {
    CheckRowCount(glyph);
    if (decoded < line.size() && !std::all_of(line.begin() + decoded, line.end(),
                                              [](char c) { return HexDigitValue(c) >= 0; }))
        Fail("BITMAP row '" + Shown(line) + "' is not hexadecimal");
    const Box& box = *glyph.box;
    const size_t bytes = (line.size() + 1) / 2;
    if (bytes > RowBytes(size_t(box.width)))
        Fail("BITMAP row longer than BBX: " + std::to_string(line.size()) + " hex digits for " +
             std::to_string(box.width) + " pixels");
    KeepRow(glyph, bits.first(bytes));
}

// Keeps the glyph's next row, whose bytes are bits: whole when it was decoded in its place.
void BdfReader::KeepRow(Glyph& glyph, std::span<const uint8_t> bits) {
    if (bits.data() != keptBits.get() + keptSize) return KeepPartOfRow(glyph, bits);
    const Box& box = *glyph.box;
    keptRows[keptRowCount++] = {uint32_t(keptSize), int32_t(box.x),
                                uint32_t(Columns(box.width, bits))};
    keptSize += bits.size();
    ++glyph.rows;
}

// Keeps what can show of the glyph's next row, whose bytes are bits, and notes the ink that
// cannot.
void BdfReader::KeepPartOfRow(Glyph& glyph, std::span<const uint8_t> bits) {
    const Box& box = *glyph.box;
    const int64_t columns = Columns(box.width, bits);
    const bool lands = LandsInCell(glyph);
    ++glyph.rows;
    if (!lands) {
        glyph.inkCut |= HasInk(bits, 0, columns);
        return;
    }
    // The columns landing on x = 0 to 254, from the start of a byte.
    const int64_t first = std::clamp<int64_t>(-box.x, 0, columns) / 8 * 8;
    const int64_t end = std::clamp<int64_t>(kMaxWidth - box.x, first, columns);
    glyph.inkCut |= HasInk(bits, 0, first) || HasInk(bits, end, columns);
    const auto keep = bits.subspan(size_t(first / 8), RowBytes(size_t(end)) - size_t(first / 8));
    std::copy(keep.begin(), keep.end(), keptBits.get() + keptSize);
    keptRows[keptRowCount++] = {uint32_t(keptSize), int32_t(box.x + first), uint32_t(end - first)};
    keptSize += keep.size();
}

void BdfReader::CheckRowCount(const Glyph& glyph) const {
    if (int64_t(glyph.rows) >= glyph.box->height) FailRowCount(glyph);
}

// Kept apart from CheckRowCount, which every row passes.
void BdfReader::FailRowCount(const Glyph& glyph) const {
    Fail("more BITMAP rows than the BBX height " + std::to_string(glyph.box->height) +
         " of glyph '" + glyph.name + "'");
}

void BdfReader::CheckComplete(const Glyph& glyph) const {
    const std::string what = "glyph '" + glyph.name + "'";
    if (!glyph.encoding) FailAt(glyph.startLine, what + " has no ENCODING");
    if (!glyph.box) FailAt(glyph.startLine, what + " has no BBX");
    if (int64_t(glyph.rows) != glyph.box->height)
        Fail(what + " has " + std::to_string(glyph.rows) + " BITMAP rows, its BBX says " +
             std::to_string(glyph.box->height));
}

void BdfReader::KeepGlyph(const Glyph& glyph) {
    const auto placed = CodeOf(*glyph.encoding);
    const int64_t code = placed ? *placed : -1;
    if (code < 0 || code > 255) {
        ++outsideCodes;
        DropRows(glyph);
        return;
    }
    if (given[size_t(code)]) {
        ++repeatedCodes;
        DropRows(glyph);
        return;
    }
    const auto advance = glyph.advance ? glyph.advance : defaultAdvance;
    const std::string what = "glyph '" + glyph.name + "'";
    if (!advance) FailAt(glyph.startLine, what + " has no DWIDTH");
    if (*advance < 0 || *advance > 255)
        FailAt(glyph.startLine, what + " is " + std::to_string(*advance) +
                                    " pixels wide (DWIDTH); a ZEB glyph takes 0 to 255");
    given[size_t(code)] = true;
    widths[size_t(code)] = uint8_t(*advance);
    kept.push_back({uint8_t(code), uint8_t(*advance), std::max<int64_t>(glyph.top, 0),
                    glyph.firstRow, keptRowCount - glyph.firstRow, glyph.inkCut});
}

// Forgets the rows of a glyph that is skipped, the last one read.
void BdfReader::DropRows(const Glyph& glyph) {
    keptRowCount = glyph.firstRow;
    keptSize = glyph.firstByte;
}

std::unique_ptr<EZEB> BdfReader::Build() {
    GlyphBlock glyphs = GlyphBlock::ToBeFilled(cellHeight, widths);
    for (const Kept& glyph : kept)
        if (DrawGlyph(glyph, glyphs.Glyph(glyph.code))) ++clippedGlyphs;
    return FontHolding(std::move(glyphs));
}

// Fills every pixel of the glyph's cell: its rows kept, paper elsewhere. Returns whether ink
// fell outside the cell.
bool BdfReader::DrawGlyph(const Kept& glyph, std::span<uint8_t> pixels) const {
    bool clipped = glyph.inkCut;
    for (int64_t y = 0; y < cellHeight; ++y) {
        const int64_t index = y - glyph.firstY;
        const KeptRow row = index >= 0 && index < int64_t(glyph.rows)
                                ? keptRows[glyph.firstRow + size_t(index)]
                                : KeptRow{};
        clipped |= DrawRow({keptBits.get() + row.start, RowBytes(row.columns)}, row.columns,
                           row.left, pixels.data() + y * glyph.width, glyph.width);
    }
    return clipped;
}

std::vector<std::string> BdfReader::Notes() const {
    std::vector<std::string> notes;
    if (outsideCodes > 0)
        notes.push_back("skipped " + Counted(outsideCodes, "glyph") +
                        (placingPage ? " whose characters " + placingPage->Name() + " lacks"
                                     : std::string(" with an ENCODING outside 0 to 255")));
    if (repeatedCodes > 0)
        notes.push_back("skipped " + Counted(repeatedCodes, "glyph") +
                        " with an ENCODING an earlier glyph already had");
    if (clippedGlyphs > 0)
        notes.push_back(
            "cut off the ink of " + Counted(clippedGlyphs, "glyph") +
            " reaching outside the cell (DWIDTH wide, FONT_ASCENT + FONT_DESCENT high)");
    const int empty = 256 - int(kept.size());
    if (placingPage) {
        if (auto note = MissingCharactersNote(*placingPage, MissingCharacters(*placingPage, given)))
            notes.push_back(*note);
    } else if (empty > 0)
        notes.push_back("no glyph for " + Counted(empty, "code") + ", left empty (width 0)");
    return notes;
}

}  // namespace runeset::formats

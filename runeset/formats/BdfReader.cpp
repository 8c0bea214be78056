#include "runeset/formats/BdfReader.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#include "runeset/formats/BitRows.h"
#include "runeset/formats/Counted.h"
#include "runeset/formats/FormatError.h"

namespace runeset::formats {

namespace {

// No sane font has a number this large; refusing them keeps every sum well inside 64 bits.
constexpr int64_t kNumberLimit = 1'000'000;
constexpr size_t kShownNameLength = 40;

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v'; }

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

std::vector<std::string_view> Words(std::string_view s) {
    std::vector<std::string_view> words;
    for (;;) {
        s = Trim(s);
        if (s.empty()) return words;
        const size_t end = size_t(std::find_if(s.begin(), s.end(), IsBlank) - s.begin());
        words.push_back(s.substr(0, end));
        s.remove_prefix(end);
    }
}

// A glyph name or value fit to quote in a message: bytes that are not printable become '?'.
std::string Shown(std::string_view s) {
    std::string shown(s.substr(0, kShownNameLength));
    for (char& c : shown)
        if (c < 0x20 || c > 0x7e) c = '?';
    return s.size() > kShownNameLength ? shown + "..." : shown;
}

// The value of each hexadecimal digit, -1 for every other character.
constexpr auto kHexValues = [] {
    std::array<int8_t, 256> values{};
    values.fill(-1);
    for (int digit = 0; digit < 10; ++digit) values['0' + digit] = int8_t(digit);
    for (int digit = 10; digit < 16; ++digit)
        values['a' + digit - 10] = values['A' + digit - 10] = int8_t(digit);
    return values;
}();

int HexValue(char c) { return kHexValues[static_cast<unsigned char>(c)]; }

// The four pixels a hex digit stands for, leftmost first: 255 for ink, 0 for paper.
constexpr auto kDigitPixels = [] {
    std::array<std::array<uint8_t, 4>, 16> pixels{};
    for (int digit = 0; digit < 16; ++digit)
        for (int bit = 0; bit < 4; ++bit) pixels[digit][bit] = (digit & (8 >> bit)) ? 255 : 0;
    return pixels;
}();

// Spreads the first columns bits of a row of hex digits (checked already) over out: a whole
// digit at a time, as a large font has millions of them.
void PlaceRow(std::string_view row, int64_t columns, uint8_t* out) {
    const int64_t whole = columns / 4;
    for (int64_t at = 0; at < whole; ++at, out += 4)
        std::memcpy(out, kDigitPixels[size_t(HexValue(row[size_t(at)]))].data(), 4);
    if (columns % 4 != 0)
        std::memcpy(out, kDigitPixels[size_t(HexValue(row[size_t(whole)]))].data(),
                    size_t(columns % 4));
}

std::optional<int64_t> ParseNumber(std::string_view word) {
    if (!word.empty() && word.front() == '+') word.remove_prefix(1);
    int64_t value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc() || end != word.data() + word.size()) return std::nullopt;
    return value;
}

}  // namespace

BdfReader::BdfReader(std::string_view text) : text(text) {}

DecodedFont BdfReader::Read() {
    ReadHeader();
    ComputeCell();
    FontBuilder builder(cellHeight);
    ReadGlyphs(builder);
    return {builder.Build(), Notes(builder)};
}

DecodedFont ReadBdf(std::span<const uint8_t> bytes, const ReadOptions&) {
    return BdfReader(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()))
        .Read();
}

bool BdfReader::NextLine() {
    while (next < text.size()) {
        const size_t end = std::min(text.find('\n', next), text.size());
        line = Trim(text.substr(next, end - next));
        next = end + 1;
        ++lineNumber;
        const size_t blank = size_t(std::find_if(line.begin(), line.end(), IsBlank) - line.begin());
        keyword = line.substr(0, blank);
        rest = Trim(line.substr(blank));
        if (!line.empty() && keyword != "COMMENT") return true;
    }
    return false;
}

void BdfReader::Fail(const std::string& what) const { FailAt(lineNumber, what); }

void BdfReader::FailAt(int at, const std::string& what) {
    throw FormatError("line " + std::to_string(at) + ": " + what);
}

std::vector<int64_t> BdfReader::Numbers(size_t count) const {
    const auto words = Words(rest);
    if (words.size() < count)
        Fail(std::string(keyword) + " needs " + std::to_string(count) + " numbers");
    std::vector<int64_t> numbers;
    for (size_t i = 0; i < count; ++i) {
        const auto number = ParseNumber(words[i]);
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
    const auto number = ParseNumber(value);
    if (!number || *number < -kNumberLimit || *number > kNumberLimit)
        Fail(std::string(keyword) + ": '" + Shown(value) + "' is not a number of pixels");
    return *number;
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

void BdfReader::ReadGlyphs(FontBuilder& builder) {
    if (glyphPending) ReadGlyph(builder);
    while (NextLine()) {
        if (keyword == "ENDFONT") return;
        if (keyword == "STARTCHAR") ReadGlyph(builder);
    }
    throw FormatError("the file ends without ENDFONT; it may be cut short");
}

void BdfReader::ReadGlyph(FontBuilder& builder) {
    Glyph glyph;
    glyph.name = Shown(rest);
    glyph.startLine = lineNumber;
    const std::string glyphAt =
        "glyph '" + glyph.name + "' (line " + std::to_string(glyph.startLine) + ")";
    while (NextLine()) {
        if (keyword == "ENDCHAR") {
            CheckComplete(glyph);
            PlaceGlyph(glyph, builder);
            return;
        }
        if (keyword == "STARTCHAR" || keyword == "ENDFONT")
            Fail(std::string(keyword) + " before the ENDCHAR of " + glyphAt);
        if (glyph.inBitmap) {
            AddBitmapRow(glyph);
        } else if (keyword == "ENCODING") {
            glyph.encoding = Numbers(1)[0];
        } else if (keyword == "DWIDTH") {
            glyph.advance = Numbers(2)[0];
        } else if (keyword == "BBX") {
            glyph.box = ReadBox();
        } else if (keyword == "BITMAP") {
            if (!glyph.box) Fail("BITMAP before the BBX of glyph '" + glyph.name + "'");
            glyph.inBitmap = true;
        }
    }
    throw FormatError("the file ends inside " + glyphAt +
                      ", before its ENDCHAR; it may be cut short");
}

void BdfReader::AddBitmapRow(Glyph& glyph) const {
    const Box& box = *glyph.box;
    if (int64_t(glyph.rows.size()) >= box.height)
        Fail("more BITMAP rows than the BBX height " + std::to_string(box.height) + " of glyph '" +
             glyph.name + "'");
    const std::string_view row = line;
    if (!std::all_of(row.begin(), row.end(), [](char c) { return HexValue(c) >= 0; }))
        Fail("BITMAP row '" + Shown(row) + "' is not hexadecimal");
    if (row.size() > 2 * RowBytes(size_t(box.width)))
        Fail("BITMAP row longer than BBX: " + std::to_string(row.size()) + " hex digits for " +
             std::to_string(box.width) + " pixels");
    glyph.rows.push_back(row);
}

void BdfReader::CheckComplete(const Glyph& glyph) const {
    const std::string what = "glyph '" + glyph.name + "'";
    if (!glyph.encoding) FailAt(glyph.startLine, what + " has no ENCODING");
    if (!glyph.box) FailAt(glyph.startLine, what + " has no BBX");
    if (int64_t(glyph.rows.size()) != glyph.box->height)
        Fail(what + " has " + std::to_string(glyph.rows.size()) + " BITMAP rows, its BBX says " +
             std::to_string(glyph.box->height));
}

void BdfReader::PlaceGlyph(const Glyph& glyph, FontBuilder& builder) {
    const int64_t code = *glyph.encoding;
    if (code < 0 || code > 255) {
        ++outsideCodes;
        return;
    }
    if (builder.Has(uint8_t(code))) {
        ++repeatedCodes;
        return;
    }
    const auto advance = glyph.advance ? glyph.advance : defaultAdvance;
    const std::string what = "glyph '" + glyph.name + "'";
    if (!advance) FailAt(glyph.startLine, what + " has no DWIDTH");
    if (*advance < 0 || *advance > 255)
        FailAt(glyph.startLine, what + " is " + std::to_string(*advance) +
                                    " pixels wide (DWIDTH); a ZEB glyph takes 0 to 255");

    const int64_t width = *advance;
    const Box& box = *glyph.box;
    const auto pixels = builder.Glyph(uint8_t(code), uint8_t(width));
    const int64_t top = baseline - (box.y + box.height);
    bool clipped = false;
    for (size_t r = 0; r < glyph.rows.size(); ++r) {
        const int64_t y = top + int64_t(r);
        const std::string_view row = glyph.rows[r];
        // Bits past the BBX width only pad the row to whole bytes.
        const int64_t columns = std::min<int64_t>(box.width, int64_t(row.size()) * 4);
        if (y >= 0 && y < cellHeight && box.x >= 0 && box.x + columns <= width) {
            PlaceRow(row, columns, &pixels[size_t(y * width + box.x)]);
            continue;
        }
        for (int64_t column = 0; column < columns; ++column) {
            if (!(HexValue(row[size_t(column / 4)]) & (8 >> (column % 4)))) continue;
            const int64_t x = box.x + column;
            if (x < 0 || x >= width || y < 0 || y >= cellHeight)
                clipped = true;
            else
                pixels[size_t(y * width + x)] = 255;
        }
    }
    if (clipped) ++clippedGlyphs;
}

std::vector<std::string> BdfReader::Notes(const FontBuilder& builder) const {
    std::vector<std::string> notes;
    if (outsideCodes > 0)
        notes.push_back("skipped " + Counted(outsideCodes, "glyph") +
                        " with an ENCODING outside 0 to 255");
    if (repeatedCodes > 0)
        notes.push_back("skipped " + Counted(repeatedCodes, "glyph") +
                        " with an ENCODING an earlier glyph already had");
    if (clippedGlyphs > 0)
        notes.push_back(
            "cut off the ink of " + Counted(clippedGlyphs, "glyph") +
            " reaching outside the cell (DWIDTH wide, FONT_ASCENT + FONT_DESCENT high)");
    const int empty = 256 - builder.GlyphCount();
    if (empty > 0)
        notes.push_back("no glyph for " + Counted(empty, "code") + ", left empty (width 0)");
    return notes;
}

}  // namespace runeset::formats

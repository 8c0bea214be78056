/*
 * Turns a font into BDF 2.1 text: a header, then one glyph for each of the 256 codes. WriteBdf
 * settles the charset, the family, the baseline and the pages, hands them to a BdfWriter and saves
 * the text it returns. Write first fixes the height, the baseline and the bottom of the cell,
 * which the header and the glyphs share, then appends everything to one string. Notes reports what
 * was gathered while the glyphs were written, so it has to be called after Write.
 */
#include "runeset/formats/BdfWriter.h"

#include <algorithm>
#include <cstdio>
#include <numeric>
#include <vector>

#include "runeset/EFontBaseService.h"
#include "runeset/formats/BitRows.h"
#include "runeset/formats/Counted.h"
#include "runeset/formats/FontExtent.h"
#include "runeset/formats/FontNaming.h"
#include "runeset/formats/FormatError.h"
#include "runeset/formats/Sanitized.h"

namespace runeset::formats {

namespace {

// Only the RESOLUTION properties use this; the FONT and SIZE lines spell out 72 themselves and
// have to change with it.
constexpr int kResolution = 72;  // at 72 dots per inch a point is a pixel

// Text fit to go between a property's quotes: a quote doubled, as BDF writes it, and control
// characters, which would break the line, made spaces.
std::string QuotedProperty(std::string_view text) {
    std::string quoted;
    for (const char c : text) {
        if (c == '"') quoted += '"';
        // The cast matters where char is signed: bytes from 0x80 on would be negative, count as
        // below 0x20 and turn into spaces.
        quoted += static_cast<unsigned char>(c) < 0x20 || c == 0x7F ? ' ' : c;
    }
    return quoted;
}

// A family name that fits between the dashes of an XLFD font name.
std::string FamilyName(std::string_view stem) {
    const std::string family = Sanitized(stem);
    return family.empty() ? "zeb" : family;
}

// Two digits a byte, the high half first: 0xA5 becomes "A5".
std::string Hex(std::span<const uint8_t> bytes) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string hex;
    for (uint8_t byte : bytes) {
        hex += kDigits[byte >> 4];
        hex += kDigits[byte & 0x0f];
    }
    return hex;
}

}  // namespace

// Accepts two non-empty words joined by a single dash. The split is at the first dash and neither
// word may hold one, so "ISO8859-1" passes while "ISO-8859-1", "-1" and "ISO8859-" fail.
bool BdfWriter::IsCharset(std::string_view charset) {
    const size_t dash = charset.find('-');
    // Either word goes between the dashes of the font's name and into a quoted property.
    const auto fits = [](char c) { return c > ' ' && c < 127 && c != '"' && c != '-'; };
    return dash != 0 && dash != std::string_view::npos && dash + 1 < charset.size() &&
           std::all_of(charset.begin(), charset.begin() + dash, fits) &&
           std::all_of(charset.begin() + dash + 1, charset.end(), fits);
}

BdfWriter::BdfWriter(EZEB& font, const Naming& naming, std::string_view charset,
                     const CodePage* unicodePage)
    : font(font),
      family(FamilyName(naming.family)),
      familyName(QuotedProperty(naming.family)),
      baseline(naming.baseline),
      characters(naming.characters),
      unicodePage(unicodePage) {
    // A charset that was given wins over the default, even with a unicodePage. The default is
    // filled in before the check, so it has to pass IsCharset too.
    if (charset.empty()) charset = unicodePage ? "ISO10646-1" : kNoCharset;
    if (!IsCharset(charset))
        throw FormatError("'" + std::string(charset) +
                          "' is no character set: it needs a registry and an encoding, as in "
                          "ISO8859-1");
    // IsCharset has passed, so the dash exists and both parts are non-empty.
    const size_t dash = charset.find('-');
    registry = charset.substr(0, dash);
    encoding = charset.substr(dash + 1);
}

// Meant for one call per writer: the text is moved out at the end, and the codes without a
// character add up across calls.
std::string BdfWriter::Write() {
    const FontExtent extent = ExtentToWrite(font);
    height = extent.height;
    widest = extent.widest;
    // The baseline cannot lie below the cell, whatever the caller asked.
    baseline = std::min(baseline, height);
    // Zero or negative, since the baseline was just capped at the height: a height of 16 and a
    // baseline of 12 give "-4".
    bottom = std::to_string(int(baseline) - int(height));
    WriteHeader();
    for (int code = 0; code < 256; ++code) WriteGlyph(uint8_t(code));
    out += "ENDFONT\n";
    return std::move(out);
}

// Codes are gathered only when unicodePage is set, so a list that isn't empty implies a page to
// name. At most eight codes are spelled out; a longer list ends in " ...".
std::vector<std::string> BdfWriter::Notes() const {
    if (codesWithoutCharacter.empty()) return {};
    std::string codes;
    for (size_t i = 0; i < codesWithoutCharacter.size() && i < 8; ++i)
        codes += (i == 0 ? "" : ", ") + std::to_string(codesWithoutCharacter[i]);
    if (codesWithoutCharacter.size() > 8) codes += " ...";
    return {Counted(codesWithoutCharacter.size(), "glyph") + " at codes " + unicodePage->Name() +
            " leaves without a character kept " +
            (codesWithoutCharacter.size() == 1 ? "its code" : "their codes") + " as ENCODING (" +
            codes + ")"};
}

std::vector<std::string> WriteBdf(EZEB& font, const std::filesystem::path& path,
                                  const WriteOptions& options) {
    // An explicit charset comes first and switches ISO10646 output off, even if options.unicode is
    // set. Next comes unicode, which leaves the charset empty for the constructor to fill in, and
    // last the charset of the code page, if it has one.
    std::string charset = options.charset;
    const CodePage* unicodePage = nullptr;
    if (charset.empty() && options.unicode)
        unicodePage = options.codePage ? options.codePage : CodePage::Named("iso-8859-1");
    else if (const auto named = options.codePage ? CharsetOf(*options.codePage) : std::nullopt;
             charset.empty() && named)
        charset = named->registry + "-" + named->encoding;
    const std::string family = FamilyToWrite(path, options);
    const BdfWriter::Naming naming{family, BaselineToWrite(font, options),
                                   unicodePage ? unicodePage : CharactersOf(options)};
    BdfWriter writer(font, naming, charset, unicodePage);
    // The whole text is built before SaveText is called, so an error thrown by Write comes before
    // any saving.
    SaveText(path, writer.Write());
    return writer.Notes();
}

void BdfWriter::WriteHeader() {
    EFontBaseService service(&font);
    std::vector<int> widths(256);
    for (int code = 0; code < 256; ++code)
        widths[size_t(code)] = service.GetCharWidth(uint8_t(code));
    // With every code 8 wide the total is 2048, and (20480 + 128) / 256 gives 80, which is 8.0
    // pixels.
    const int total = std::accumulate(widths.begin(), widths.end(), 0);
    // Tenths of a pixel, rounded, as the XLFD defines AVERAGE_WIDTH.
    const int averageWidth = (total * 10 + 128) / 256;
    // One code of a different width, even an empty one of width 0, is enough to make the spacing
    // "P".
    const bool cells =
        std::all_of(widths.begin(), widths.end(), [&](int w) { return w == widths[0]; });
    const std::string spacing = cells ? "C" : "P";
    const std::string h = std::to_string(height);
    const std::string descent = std::to_string(height - baseline);

    out += "STARTFONT 2.1\n";
    // A font 16 high and 8 wide throughout, with family "zeb" in ISO10646-1, gives
    // "-ZEB-zeb-Medium-R-Normal--16-160-72-72-C-80-ISO10646-1". The fields are told apart by their
    // dashes alone, hence the sanitized family here and the quoted one in FAMILY_NAME.
    out += "FONT -ZEB-" + family + "-Medium-R-Normal--" + h + "-" + h + "0-72-72-" + spacing + "-" +
           std::to_string(averageWidth) + "-" + registry + "-" + encoding + "\n";
    out += "SIZE " + h + " 72 72\n";
    out += "FONTBOUNDINGBOX " + std::to_string(widest) + " " + h + " 0 " + bottom + "\n";
    // The number of property lines up to ENDPROPERTIES; adding or removing one must change it.
    out += "STARTPROPERTIES 11\n";
    out += "FAMILY_NAME \"" + familyName + "\"\n";
    out += "PIXEL_SIZE " + h + "\n";
    // In tenths of a point: the appended 0 multiplies by ten, so 16 becomes 160.
    out += "POINT_SIZE " + h + "0\n";
    out += "RESOLUTION_X " + std::to_string(kResolution) + "\n";
    out += "RESOLUTION_Y " + std::to_string(kResolution) + "\n";
    out += "SPACING \"" + spacing + "\"\n";
    out += "AVERAGE_WIDTH " + std::to_string(averageWidth) + "\n";
    out += "FONT_ASCENT " + std::to_string(baseline) + "\n";
    out += "FONT_DESCENT " + descent + "\n";
    out += "CHARSET_REGISTRY \"" + registry + "\"\n";
    out += "CHARSET_ENCODING \"" + encoding + "\"\n";
    out += "ENDPROPERTIES\n";
    // Has to match the loop in Write, which writes empty glyphs too.
    out += "CHARS 256\n";
}

// The code, or in ISO10646 the code point of its character (the code itself where it has none).
uint32_t BdfWriter::EncodingOf(uint8_t code) {
    if (!unicodePage) return code;
    if (const auto character = unicodePage->Character(code)) return *character;
    // Runs once per glyph because WriteGlyph calls EncodingOf once; a second call would list the
    // code twice in Notes.
    codesWithoutCharacter.push_back(code);
    return code;
}

// Names as PostScript glyph lists give them, which font tools show.
std::string BdfWriter::GlyphName(uint8_t code) const {
    // The characters may come from a page even when unicodePage is null, so a glyph can be named
    // after its character while ENCODING stays the plain code.
    const auto character = characters ? characters->Character(code) : std::nullopt;
    if (!character) return "char" + std::to_string(code);
    if (*character == U' ') return "space";
    char name[16];
    // 0x41 gives "uni0041" and 0x1F600 gives "u1F600"; the longest result, "u" and eight digits,
    // fits the buffer.
    std::snprintf(name, sizeof name, *character > 0xFFFF ? "u%X" : "uni%04X", unsigned(*character));
    return name;
}

void BdfWriter::WriteGlyph(uint8_t code) {
    EFontBaseService service(&font);
    const int width = service.GetCharWidth(code);
    // A glyph without columns has no rows either: BDF rows cannot be empty.
    const int rows = width > 0 ? height : 0;
    const std::string w = std::to_string(width);
    out += "STARTCHAR " + GlyphName(code) + "\n";
    // The SWIDTH below is rounded to the nearest: 8 wide and 16 high gives (8000 + 8) / 16 = 500.
    out += "ENCODING " + std::to_string(EncodingOf(code)) + "\n";
    // Scalable width in thousandths of the point size, which is the height.
    out += "SWIDTH " + std::to_string((width * 1000 + height / 2) / height) + " 0\n";
    out += "DWIDTH " + w + " 0\n";
    // The box spans the full cell, blank rows included, and starts at the cell's bottom, so each
    // glyph sits on the same baseline without a box of its own.
    out += "BBX " + w + " " + std::to_string(rows) + " 0 " + bottom + "\n";
    out += "BITMAP\n";
    // One buffer serves all rows of the glyph, its length set by the width alone, so every BITMAP
    // line has the same number of digits.
    std::vector<uint8_t> row(RowBytes(size_t(width)));
    for (int y = 0; y < rows; ++y) {
        PackRow(service, code, y, row);
        out += Hex(row) + "\n";
    }
    out += "ENDCHAR\n";
}

}  // namespace runeset::formats

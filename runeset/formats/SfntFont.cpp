/*
 * Turns a font of 256 bitmap glyphs into the tables of an sfnt file. The constructor settles the
 * cell's height, widest advance, baseline and units per pixel, then packs each glyph's pixels into
 * bits; the table builders are const and read that state. AddTables writes the metrics, names and
 * character map, with or without outlines, and AddStrikes adds the bitmaps at whole multiples of
 * their size. Glyph 0 is .notdef and code c is glyph c + 1 throughout, so hmtx, cmap and the
 * bitmap index must keep the same numbering.
 */
#include "runeset/formats/SfntFont.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <map>
#include <string_view>
#include <utility>

#include "runeset/CharacterText.h"
#include "runeset/EFontBaseService.h"
#include "runeset/TextNumber.h"
#include "runeset/formats/BitRows.h"
#include "runeset/formats/BitWriter.h"
#include "runeset/formats/ByteWriter.h"
#include "runeset/formats/FontExtent.h"
#include "runeset/formats/FontNaming.h"
#include "runeset/formats/FormatError.h"
#include "runeset/formats/Sanitized.h"

namespace runeset::formats {

namespace {

constexpr size_t kGlyphCount = SfntFont::kGlyphCount;
constexpr int kMaxAbove = 127, kMaxBelow = 128, kMaxSide = 255;  // what EBLC's bytes hold
constexpr uint16_t kMinUnitsPerEm = 16;
constexpr uint16_t kWindowsPlatform = 3, kUnicodeBmp = 1, kEnglishUs = 0x0409;
constexpr uint16_t kUnicodePlatform = 0, kUnicode2Bmp = 3;
// The characters a name keeps, so that every name fits the name table's 16-bit offsets.
constexpr size_t kMaxNameCharacters = 1000;

// When the font is made, in seconds since 1904 as head keeps it: now, or SOURCE_DATE_EPOCH (seconds
// since 1970) where a reproducible build sets it.
uint64_t MadeAt() {
    constexpr int64_t kFrom1904To1970 = 2082844800;
    int64_t since1970 = int64_t(std::time(nullptr));
    if (const char* fixed = std::getenv("SOURCE_DATE_EPOCH"))
        if (const auto value = WholeNumber(fixed)) since1970 = *value;
    // Times before 1904 become 0 rather than wrapping round in the unsigned result. A
    // SOURCE_DATE_EPOCH that WholeNumber cannot read leaves the current time in place.
    return uint64_t(std::max<int64_t>(since1970, -kFrom1904To1970) + kFrom1904To1970);
}

// UTF-16 big-endian, as the name table keeps Windows names, of the first kMaxNameCharacters.
std::vector<uint8_t> Utf16Of(std::string_view text) {
    BigEndianBytes bytes;
    std::u32string characters = DecodeUtf8(text);
    // Taking the minimum lets resize cut a long name but not pad a short one with null characters.
    // The 1000 characters left take at most 4000 bytes.
    characters.resize(std::min(characters.size(), kMaxNameCharacters));
    for (char32_t character : characters) {
        if (character < 0x10000) {
            bytes.U16(uint16_t(character));
        } else {
            // Characters past U+FFFF become a surrogate pair: U+1F600 leaves 0xF600, whose top
            // bits 0x3D give D83D and whose low ten bits 0x200 give DE00.
            character -= 0x10000;
            bytes.U16(uint16_t(0xD800 + (character >> 10)));
            bytes.U16(uint16_t(0xDC00 + (character & 0x3FF)));
        }
    }
    return bytes.Take();
}

// The PostScript name: printable ASCII without spaces or delimiters, at most 63 characters.
std::string PostScriptName(std::string_view family) {
    std::string name = Sanitized(family).substr(0, 63);
    // A family with no letter or digit would leave a bare row of underscores or nothing: "--"
    // becomes "__" and so "zeb", while "My Font" gives "My_Font".
    return name.find_first_not_of('_') == std::string::npos ? "zeb" : name;
}

}  // namespace

// naming.characters is dereferenced at once and must not be null; SfntNaming supplies a default
// page. The height has to be set before ReadGlyphs, which sizes every glyph by it.
SfntFont::SfntFont(EZEB& font, const Naming& naming)
    : family(naming.family.empty() ? std::string("zeb") : std::string(naming.family)),
      baseline(naming.baseline),
      characters(*naming.characters) {
    const FontExtent extent = ExtentToWrite(font);
    height = extent.height;
    widest = extent.widest;
    // Keeps height - baseline from going negative, which the descender fields and CheckStrike
    // count on.
    baseline = std::min(baseline, height);
    // Rounds up so that height times this reaches the smallest em allowed, 16 units: 12 rows give
    // 27 / 12 = 2 and an em of 24, 16 rows give 1. The height must not be 0.
    unitsPerPixel = uint16_t((kMinUnitsPerEm + height - 1) / height);
    ReadGlyphs(font);
}

// Null outlines mean a font of bitmaps alone: maxp then takes its short version, left bearings are
// 0 and head reports short offsets. The outline tables themselves are not added here, so a caller
// that passes outlines adds those too.
void SfntFont::AddTables(SfntFile& file, const Outlines* outlines) const {
    file.Add("head", Head(outlines));
    file.Add("hhea", HorizontalHeader());
    file.Add("hmtx", HorizontalMetrics(outlines));
    file.Add("maxp", MaximumProfile(outlines));
    file.Add("OS/2", WindowsMetrics());
    file.Add("name", Names());
    file.Add("post", PostScript());
    file.Add("cmap", CharacterMap());
}

void SfntFont::AddStrikes(SfntFile& file, std::span<const uint8_t> scales) const {
    // Every scale is checked before anything is built, so a refused strike throws while the file
    // is still without either bitmap table.
    for (const uint8_t scale : scales) CheckStrike(scale);
    std::vector<uint8_t> data, locations;
    Bitmaps(scales, data, locations);
    file.Add("EBDT", std::move(data));
    file.Add("EBLC", std::move(locations));
}

// Guards the narrowing casts in Bitmaps, which store these products in single bytes. With 16 rows
// and a baseline of 12, scale 10 passes at 120 rows above and 40 below, but scale 11 is refused at
// 132 above.
void SfntFont::CheckStrike(uint8_t scale) const {
    const std::string strike = scale == 1
                                   ? std::string("its strike")
                                   : "its strike at " + std::to_string(scale) + " times the size";
    const auto refuse = [&](const std::string& what) {
        throw FormatError("an OpenType bitmap " + what + ", and " + strike + " would not fit");
    };
    if (scale == 0) refuse("strike is at least the font's own size");
    if (int(height) * scale > kMaxSide || int(widest) * scale > kMaxSide)
        refuse("strike has at most 255 pixels a side");
    if (int(baseline) * scale > kMaxAbove)
        refuse("strike keeps at most 127 rows above the baseline (the font has " +
               std::to_string(int(baseline) * scale) + ")");
    if ((int(height) - baseline) * scale > kMaxBelow)
        refuse("strike keeps at most 128 rows below the baseline (the font has " +
               std::to_string((int(height) - baseline) * scale) + ")");
}

// Packs each glyph as width * height bits in row order with no padding between rows, the layout
// that Ink reads and that Bitmaps copies straight out at scale 1.
void SfntFont::ReadGlyphs(EZEB& font) {
    EFontBaseService service(&font);
    glyphs.assign(256, {});
    std::vector<uint8_t> pixels;
    for (int code = 0; code < 256; ++code) {
        Glyph& glyph = glyphs[size_t(code)];
        glyph.width = service.GetCharWidth(uint8_t(code));
        const size_t count = size_t(glyph.width) * height;
        glyph.bits.resize(RowBytes(count));
        const auto run = service.GlyphRun(uint8_t(code));
        // A run of exactly one byte per pixel can be packed as it is; a run of another length is
        // replaced by asking for the pixels one at a time.
        if (run.size() == count) {
            PackPixels(run, glyph.bits);
            continue;
        }
        pixels.resize(count);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < glyph.width; ++x)
                pixels[size_t(y) * glyph.width + size_t(x)] =
                    service.GetPixel(uint8_t(code), x, y, 0);
        PackPixels(pixels, glyph.bits);
    }
}

// In a glyph 5 wide, pixel (2, 1) is bit 7, the lowest bit of the first byte, as the highest bit
// comes first. x and y must lie inside the glyph.
bool SfntFont::Glyph::Ink(int x, int y) const {
    const size_t at = size_t(y) * width + size_t(x);
    return (bits[at / 8] >> (7 - at % 8)) & 1;
}

// .notdef has no entry in glyphs, so it borrows the widest advance and the others sit one place
// lower.
uint16_t SfntFont::Advance(size_t glyph) const {
    return glyph == 0 ? widest : glyphs[glyph - 1].width;
}

// Mono as fontconfig counts it: every glyph that advances at all advances as far.
bool SfntFont::Monospaced() const {
    uint8_t seen = 0;
    for (const Glyph& glyph : glyphs) {
        if (glyph.width == 0) continue;
        if (seen != 0 && glyph.width != seen) return false;
        seen = glyph.width;
    }
    // A font in which no glyph advances also gets here and counts as monospaced.
    return true;
}

std::vector<uint8_t> SfntFont::Head(const Outlines* outlines) const {
    const auto u = int(unitsPerPixel);
    BigEndianBytes head;
    head.U32(0x00010000);  // version
    head.U32(0x00010000);  // fontRevision
    // Has to be zero until the end: SfntFile sums head with this field in it and then stores the
    // difference here.
    head.U32(0);           // checkSumAdjustment, set by SfntFile
    head.U32(0x5F0F3CF5);  // magicNumber
    // Baseline at y = 0, left edge at x = 0, whole pixels per em.
    head.U16(0x000B);
    // One em is the whole cell. With 12 rows, a baseline at 9 and 2 units per pixel, the em is 24,
    // yMax 18 and yMin -6.
    head.U16(uint16_t(height * u));  // unitsPerEm
    const uint64_t made = MadeAt();
    for (int i = 0; i < 2; ++i) {  // created, modified
        head.U32(uint32_t(made >> 32));
        head.U32(uint32_t(made));
    }
    head.I16(0);                                          // xMin
    head.I16(int16_t(-(height - baseline) * u));          // yMin
    head.I16(int16_t(widest * u));                        // xMax
    head.I16(int16_t(baseline * u));                      // yMax
    head.U16(0);                                          // macStyle
    head.U16(height);                                     // lowestRecPPEM
    head.I16(2);                                          // fontDirectionHint
    head.I16(outlines && outlines->longOffsets ? 1 : 0);  // indexToLocFormat
    head.I16(0);                                          // glyphDataFormat
    return head.Take();
}

std::vector<uint8_t> SfntFont::HorizontalHeader() const {
    const auto u = int(unitsPerPixel);
    BigEndianBytes hhea;
    hhea.U32(0x00010000);
    // Ascender minus descender is the full cell height and the gap is 0, so lines stack with no
    // rows between them. WindowsMetrics repeats the same figures in its typo and win fields;
    // change them together.
    hhea.I16(int16_t(baseline * u));              // ascender
    hhea.I16(int16_t(-(height - baseline) * u));  // descender
    hhea.I16(0);                                  // lineGap
    hhea.U16(uint16_t(widest * u));               // advanceWidthMax
    hhea.I16(0);                                  // minLeftSideBearing
    hhea.I16(0);                                  // minRightSideBearing
    hhea.I16(int16_t(widest * u));                // xMaxExtent
    hhea.I16(1);                                  // caretSlopeRise
    hhea.I16(0);                                  // caretSlopeRun
    for (int i = 0; i < 5; ++i) hhea.I16(0);      // caretOffset, reserved
    hhea.I16(0);                                  // metricDataFormat
    // Counting every glyph here means hmtx must hold an advance and a bearing for each, as
    // HorizontalMetrics writes.
    hhea.U16(uint16_t(kGlyphCount));              // numberOfHMetrics
    return hhea.Take();
}

std::vector<uint8_t> SfntFont::HorizontalMetrics(const Outlines* outlines) const {
    BigEndianBytes hmtx;
    for (size_t glyph = 0; glyph < kGlyphCount; ++glyph) {
        hmtx.U16(uint16_t(Advance(glyph) * unitsPerPixel));
        // leftBearings is indexed by glyph, .notdef included, so it needs kGlyphCount entries.
        hmtx.I16(outlines ? outlines->leftBearings[glyph] : int16_t(0));
    }
    return hmtx.Take();
}

std::vector<uint8_t> SfntFont::MaximumProfile(const Outlines* outlines) const {
    BigEndianBytes maxp;
    maxp.U32(outlines ? 0x00010000 : 0x00005000);  // version 0.5 has no outline limits
    maxp.U16(uint16_t(kGlyphCount));
    // Version 0.5 ends after the glyph count.
    if (!outlines) return maxp.Take();
    maxp.U16(outlines->maxPoints);
    maxp.U16(outlines->maxContours);
    maxp.U16(0);                              // maxCompositePoints
    maxp.U16(0);                              // maxCompositeContours
    maxp.U16(2);                              // maxZones: no instructions use the twilight zone
    for (int i = 0; i < 8; ++i) maxp.U16(0);  // twilight points, storage, functions, instructions
    return maxp.Take();
}

std::vector<uint8_t> SfntFont::WindowsMetrics() const {
    const auto u = int(unitsPerPixel);
    const int em = height * u, above = baseline * u, below = (height - baseline) * u;
    int total = 0, advancing = 0;
    for (const Glyph& glyph : glyphs)
        if (glyph.width != 0) {
            total += glyph.width;
            ++advancing;
        }
    // Starting the wrong way round lets min and max work from the first character. If the page has
    // none in 16 bits, first stays 0xFFFF and last 0, and the min below writes 0 for both.
    char32_t first = 0xFFFF, last = 0;
    for (int code = 0; code < 256; ++code)
        if (const auto character = characters.Character(uint8_t(code));
            character && *character <= 0xFFFF) {
            first = std::min(first, *character);
            last = std::max(last, *character);
        }
    BigEndianBytes os2;
    os2.U16(4);                                               // version
    // Multiplying before dividing keeps the fraction of a pixel: widths 5 and 8 at 2 units give 26
    // / 2 = 13, not 12. Glyphs without width are left out of the average, and a font of nothing
    // else gives 0.
    os2.I16(int16_t(advancing ? total * u / advancing : 0));  // xAvgCharWidth
    os2.U16(400);                                             // usWeightClass
    os2.U16(5);                                               // usWidthClass
    os2.U16(0);                                               // fsType: installable
    for (const int size : {em / 2, em / 2, 0, em / 4, em / 2, em / 2, 0, em / 2})
        os2.I16(int16_t(size));   // subscript and superscript sizes and offsets
    os2.I16(int16_t(u));          // yStrikeoutSize
    os2.I16(int16_t(above / 2));  // yStrikeoutPosition
    os2.I16(0);                   // sFamilyClass
    // PANOSE: Latin text, and monospaced where every advance is the same.
    os2.U8(2);
    for (int i = 1; i < 10; ++i) os2.U8(i == 3 && Monospaced() ? 9 : 0);
    for (int i = 0; i < 4; ++i) os2.U32(0);    // ulUnicodeRange
    os2.Tag("ZEB ");                           // achVendID
    // Bit 6 marks the regular style and bit 7 asks for the typo metrics to be used for line
    // spacing.
    os2.U16(0x00C0);                           // regular, typo metrics
    os2.U16(uint16_t(std::min(first, last)));  // usFirstCharIndex
    os2.U16(uint16_t(last));                   // usLastCharIndex
    os2.I16(int16_t(above));                   // sTypoAscender
    os2.I16(int16_t(-below));                  // sTypoDescender
    os2.I16(0);                                // sTypoLineGap
    os2.U16(uint16_t(above));                  // usWinAscent
    // Counted downwards as a positive number, unlike the typo descender.
    os2.U16(uint16_t(below));                  // usWinDescent
    os2.U32(0);                                // ulCodePageRange1
    os2.U32(0);                                // ulCodePageRange2
    os2.I16(0);                                // sxHeight
    os2.I16(int16_t(above));                   // sCapHeight
    os2.U16(0);                                // usDefaultChar
    os2.U16(0x20);                             // usBreakChar
    os2.U16(1);                                // usMaxContext
    return os2.Take();
}

// Records and strings grow side by side, each record keeping its string's length and start in
// bytes. The records must be sorted, and as they share platform, encoding and language, the ids in
// texts have to rise.
std::vector<uint8_t> SfntFont::Names() const {
    const std::string version = "Version 1.0";
    const std::pair<uint16_t, std::string> texts[] = {
        {1, family}, {2, "Regular"}, {3, "zeb: " + family + ": " + std::to_string(height)},
        {4, family}, {5, version},   {6, PostScriptName(family)},
    };
    BigEndianBytes records, strings;
    for (const auto& [id, text] : texts) {
        const auto utf16 = Utf16Of(text);
        records.U16(kWindowsPlatform);
        records.U16(kUnicodeBmp);
        records.U16(kEnglishUs);
        records.U16(id);
        records.U16(uint16_t(utf16.size()));
        // Must be read before the string is appended, as it is the string's start within the
        // storage.
        records.U16(uint16_t(strings.Size()));
        strings.Append(utf16);
    }
    BigEndianBytes name;
    name.U16(0);  // format
    name.U16(uint16_t(std::size(texts)));
    // The header takes 6 bytes and each of the six records 12, so the strings start at 78.
    name.U16(uint16_t(6 + records.Size()));  // where the strings start
    name.Append(records.Bytes());
    name.Append(strings.Bytes());
    return name.Take();
}

std::vector<uint8_t> SfntFont::PostScript() const {
    BigEndianBytes post;
    post.U32(0x00030000);                     // version 3: no glyph names
    post.U32(0);                              // italicAngle
    // The underline is one pixel thick, one pixel below the baseline.
    post.I16(int16_t(-int(unitsPerPixel)));   // underlinePosition
    post.I16(int16_t(unitsPerPixel));         // underlineThickness
    post.U32(Monospaced() ? 1 : 0);           // isFixedPitch
    for (int i = 0; i < 4; ++i) post.U32(0);  // memory use
    return post.Take();
}

// Format 4, one segment for each run of characters whose glyphs follow each other.
std::vector<uint8_t> SfntFont::CharacterMap() const {
    // The map sorts by character, the order a format 4 search needs, since codes of a page need
    // not rise with their characters. 0xFFFF is kept out because the closing segment owns it.
    std::map<char32_t, uint16_t> glyphOf;
    for (int code = 0; code < 256; ++code)
        if (const auto character = characters.Character(uint8_t(code));
            character && *character < 0xFFFF)
            glyphOf.emplace(*character, uint16_t(code + 1));  // the first code keeps it
    struct Segment {
        uint16_t start, end, delta;
    };
    std::vector<Segment> segments;
    for (const auto& [character, glyph] : glyphOf) {
        // A reader adds delta to the character modulo 65536, so wrapping is intended. 'A' at code
        // 0x41 is glyph 0x42 and gives 1; U+20AC at code 0x80 is glyph 0x81 and gives 0xDFD5.
        // Neighbours with equal deltas share a segment.
        const auto delta = uint16_t(glyph - character);
        if (!segments.empty() && segments.back().end + 1u == character &&
            segments.back().delta == delta)
            segments.back().end = uint16_t(character);
        else
            segments.push_back({uint16_t(character), uint16_t(character), delta});
    }
    // Delta 1 sends 0xFFFF round to glyph 0, .notdef.
    segments.push_back({0xFFFF, 0xFFFF, 1});  // the end every format 4 map has
    const auto count = uint16_t(segments.size());
    BigEndianBytes map;
    map.U16(4);
    // Seven header fields and the pad make 16 bytes, and each segment has four 16-bit values. Even
    // 257 segments come to 2072, well within the field.
    map.U16(uint16_t(16 + 8 * count));  // length
    map.U16(0);                         // language
    map.U16(uint16_t(count * 2));
    BinarySearchFields(map, count, 2);
    for (const Segment& segment : segments) map.U16(segment.end);
    map.U16(0);  // reservedPad
    for (const Segment& segment : segments) map.U16(segment.start);
    for (const Segment& segment : segments) map.U16(segment.delta);
    // Zero means the glyph comes from the delta alone, with no glyph array behind the map.
    for (size_t i = 0; i < segments.size(); ++i) map.U16(0);  // idRangeOffset
    BigEndianBytes cmap;
    cmap.U16(0);  // version
    cmap.U16(2);
    // The map follows a 4-byte header and two 8-byte records. Both records point to it, and they
    // must stay in order of platform.
    const uint32_t offset = 4 + 2 * 8;
    for (const auto& [platform, encoding] :
         {std::pair{kUnicodePlatform, kUnicode2Bmp}, std::pair{kWindowsPlatform, kUnicodeBmp}}) {
        cmap.U16(platform);
        cmap.U16(encoding);
        cmap.U32(offset);
    }
    cmap.Append(map.Bytes());
    return cmap.Take();
}

// Each strike has one index subtable of format 1 (an offset per glyph) over every glyph; its
// images carry small metrics, byte-aligned (format 1) where every row is whole bytes anyway,
// bit-aligned (format 2) otherwise.
void SfntFont::Bitmaps(std::span<const uint8_t> scales, std::vector<uint8_t>& data,
                       std::vector<uint8_t>& locations) const {
    constexpr uint32_t kSizeRecord = 48, kArrayEntry = 8, kSubtableHeader = 8;
    BigEndianBytes ebdt, eblc;
    // Just an estimate for Reserve: the 4-byte version, then 5 bytes of metrics and the packed
    // pixels of each glyph.
    size_t imageBytes = 4;
    for (const uint8_t scale : scales)
        for (const Glyph& glyph : glyphs)
            imageBytes += 5 + RowBytes(size_t(glyph.width) * scale * height * scale);
    ebdt.Reserve(imageBytes + 5 * scales.size());  // .notdef's metrics too
    ebdt.U32(0x00020000);
    eblc.U32(0x00020000);
    eblc.U32(uint32_t(scales.size()));
    // One offset more than there are glyphs, so that the last image's length can be told from the
    // offset after it.
    const uint32_t subtableSize = kSubtableHeader + 4 * (kGlyphCount + 1);
    const uint32_t indexSize = kArrayEntry + subtableSize;
    // The size records all come first, so the place of each index is worked out before it is
    // written. Each is 8 + 8 + 4 * 258 = 1048 bytes: two strikes have theirs at 104 and 1152. The
    // second loop must write exactly that many bytes, in the same order of scales.
    uint32_t indexAt = uint32_t(8 + kSizeRecord * scales.size());
    for (const uint8_t scale : scales) {
        const auto above = int8_t(baseline * scale);
        // Rows below the baseline count as negative; the 128 that CheckStrike allows just fit as
        // -128.
        const auto below = int8_t(-(height - baseline) * scale);
        eblc.U32(indexAt);                                     // indexSubTableArrayOffset
        eblc.U32(indexSize);                                   // indexTablesSize
        eblc.U32(1);                                           // numberOfIndexSubTables
        eblc.U32(0);                                           // colorRef
        for (int direction = 0; direction < 2; ++direction) {  // horizontal, vertical
            eblc.I8(above);
            eblc.I8(below);
            eblc.U8(uint8_t(widest * scale));  // widthMax
            eblc.I8(1);                        // caretSlopeNumerator
            eblc.I8(0);                        // caretSlopeDenominator
            eblc.I8(0);                        // caretOffset
            eblc.I8(0);                        // minOriginSB
            eblc.I8(0);                        // minAdvanceSB
            eblc.I8(above);                    // maxBeforeBL
            eblc.I8(below);                    // minAfterBL
            eblc.U16(0);                       // padding
        }
        eblc.U16(0);                          // startGlyphIndex
        eblc.U16(uint16_t(kGlyphCount - 1));  // endGlyphIndex
        // The em is one cell high, so pixels per em equal the strike's rows in both directions.
        eblc.U8(uint8_t(height * scale));     // ppemX
        eblc.U8(uint8_t(height * scale));     // ppemY
        eblc.U8(1);                           // bitDepth
        eblc.I8(1);                           // flags: horizontal
        indexAt += indexSize;
    }
    for (const uint8_t scale : scales) {
        // One format serves the whole strike, so a single odd width makes it bit-aligned. Glyphs 4
        // wide fail at scale 1 but pass at scale 2; empty glyphs do not matter.
        const bool byteAligned = std::all_of(glyphs.begin(), glyphs.end(), [&](const Glyph& glyph) {
            return glyph.width * scale % 8 == 0;
        });
        const uint32_t imagesAt = uint32_t(ebdt.Size());
        eblc.U16(0);                          // firstGlyphIndex
        eblc.U16(uint16_t(kGlyphCount - 1));  // lastGlyphIndex
        eblc.U32(kArrayEntry);                // additionalOffsetToIndexSubtable
        eblc.U16(1);                          // indexFormat
        eblc.U16(byteAligned ? 1 : 2);        // imageFormat
        eblc.U32(imagesAt);                   // imageDataOffset
        for (size_t glyph = 0; glyph < kGlyphCount; ++glyph) {
            // Offsets count from this strike's first image, not from the start of EBDT.
            eblc.U32(uint32_t(ebdt.Size() - imagesAt));
            // .notdef is treated as empty: it has metrics with a full advance, but no image.
            const int width = (glyph == 0 ? 0 : glyphs[glyph - 1].width) * scale;
            const int rows = width == 0 ? 0 : height * scale;
            ebdt.U8(uint8_t(rows));
            ebdt.U8(uint8_t(width));
            ebdt.I8(0);                         // bearingX
            ebdt.I8(int8_t(baseline * scale));  // bearingY: the top row's height over the baseline
            ebdt.U8(uint8_t(Advance(glyph) * scale));
            // An empty glyph still takes its 5 bytes of metrics, so its advance is kept and the
            // next offset moves on.
            if (width == 0) continue;
            const Glyph& source = glyphs[glyph - 1];
            // The packed bits already have the right layout: with no padding between rows they are
            // bit-aligned, and where every width is a multiple of 8 each row is whole bytes as
            // well.
            if (scale == 1) {
                ebdt.Append(source.bits);
                continue;
            }
            std::vector<uint8_t> image;
            BitWriter bits(image);
            for (int y = 0; y < rows; ++y) {
                // Each source pixel becomes a square of scale by scale: at scale 3, columns 0 to 2
                // all read source column 0.
                for (int x = 0; x < width; ++x) bits.Add(source.Ink(x / scale, y / scale));
                if (byteAligned) bits.Align();
            }
            ebdt.Append(image);
        }
        // Closes the offsets with the end of the last image.
        eblc.U32(uint32_t(ebdt.Size() - imagesAt));
    }
    data = ebdt.Take();
    locations = eblc.Take();
}

// Falls back to iso-8859-1 when the options name no page, because the constructor dereferences
// this pointer.
SfntFont::Naming SfntNaming(EZEB& font, std::string_view family, const WriteOptions& options) {
    const CodePage* page = CharactersOf(options);
    return {family, BaselineToWrite(font, options), page ? page : CodePage::Named("iso-8859-1")};
}

}  // namespace runeset::formats

/*
 * Reads PSF 1 and PSF 2 console fonts and writes PSF 2. Reading turns either header into one
 * Layout, which Check must accept before any glyph or table is touched, because the later steps
 * index the file by its numbers alone. A GlyphOrder then says which glyph each of the 256 codes
 * shows, either in file order or by matching the Unicode table to a code page, and ReadPsf unpacks
 * those glyphs into a FontBuilder. Writing pads every glyph to the widest one and adds a Unicode
 * table only when the options name a code page.
 */
#include "runeset/formats/PsfFormat.h"

#include <algorithm>
#include <array>
#include <string>

#include "runeset/CharacterText.h"
#include "runeset/EFontBaseService.h"
#include "runeset/formats/BitRows.h"
#include "runeset/formats/Counted.h"
#include "runeset/formats/FontBuilder.h"
#include "runeset/formats/FontExtent.h"
#include "runeset/formats/FormatError.h"
#include "runeset/formats/PsfUnicodeTable.h"

namespace runeset::formats {

namespace {

constexpr uint8_t kPsf1Magic[2] = {0x36, 0x04};
constexpr uint8_t kPsf2Magic[4] = {0x72, 0xb5, 0x4a, 0x86};
constexpr size_t kPsf1HeaderSize = 4;
constexpr size_t kPsf2HeaderSize = 32;
constexpr uint8_t kPsf1Mode512 = 0x01;
constexpr uint8_t kPsf1ModeHasTable = 0x02;
constexpr uint32_t kPsf2HasTable = 0x01;
constexpr uint8_t kPsf2GlyphEnd = 0xFF;
// A ZEB glyph's height and width are single bytes.
constexpr uint64_t kMaxSide = 255;

// Where the glyphs lie in a PSF file and how they are shaped.
struct Layout {
    uint64_t glyphsStart = 0;
    uint64_t glyphCount = 0;
    uint64_t glyphBytes = 0;  // bytes from one glyph to the next
    uint64_t height = 0;
    uint64_t width = 0;
    bool hasTable = false;
    // Psf1Layout relies on this default; Psf2Layout replaces it.
    TableEncoding tableEncoding = TableEncoding::Psf1;
};

// The size is compared first because std::equal is given no end for bytes; a file shorter than the
// magic simply does not match.
bool StartsWith(std::span<const uint8_t> bytes, std::span<const uint8_t> magic) {
    return bytes.size() >= magic.size() && std::equal(magic.begin(), magic.end(), bytes.begin());
}

// The caller must know that four bytes lie at this offset, since indexing a span checks nothing.
// Each byte is widened before its shift because it would otherwise become a signed int, which a
// high top byte overflows.
uint32_t LittleEndian32(std::span<const uint8_t> bytes, size_t at) {
    return uint32_t(bytes[at]) | uint32_t(bytes[at + 1]) << 8 | uint32_t(bytes[at + 2]) << 16 |
           uint32_t(bytes[at + 3]) << 24;
}

// Lowest byte first: 0x01020304 is appended as 04 03 02 01.
void PutLittleEndian32(std::vector<uint8_t>& out, uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) out.push_back(uint8_t(value >> shift));
}

void RequireHeader(std::span<const uint8_t> bytes, size_t size, const char* kind) {
    if (bytes.size() < size)
        throw FormatError("the " + std::string(kind) + " header is cut short: " +
                          std::to_string(bytes.size()) + " of " + std::to_string(size) + " bytes");
}

Layout Psf1Layout(std::span<const uint8_t> bytes) {
    RequireHeader(bytes, kPsf1HeaderSize, "PSF 1");
    const uint8_t mode = bytes[2];
    Layout layout;
    layout.glyphsStart = kPsf1HeaderSize;
    layout.glyphCount = (mode & kPsf1Mode512) ? 512 : 256;
    // Rows are 8 pixels wide and so take one byte each, which makes the one header byte both the
    // glyph's size and its height.
    layout.glyphBytes = bytes[3];
    layout.height = bytes[3];
    layout.width = 8;
    layout.hasTable = (mode & kPsf1ModeHasTable) != 0;
    return layout;
}

Layout Psf2Layout(std::span<const uint8_t> bytes) {
    // Has to precede the field reads below, which reach up to byte 31 unchecked.
    RequireHeader(bytes, kPsf2HeaderSize, "PSF 2");
    const uint32_t version = LittleEndian32(bytes, 4);
    if (version != 0) throw FormatError("PSF 2 version " + std::to_string(version) + " is unknown");
    Layout layout;
    layout.glyphsStart = LittleEndian32(bytes, 8);
    layout.hasTable = (LittleEndian32(bytes, 12) & kPsf2HasTable) != 0;
    layout.tableEncoding = TableEncoding::Psf2;
    layout.glyphCount = LittleEndian32(bytes, 16);
    layout.glyphBytes = LittleEndian32(bytes, 20);
    layout.height = LittleEndian32(bytes, 24);
    layout.width = LittleEndian32(bytes, 28);
    // A longer header is accepted, since the glyphs are looked for where it says it ends; a
    // shorter one would make its own fields count as glyph data.
    if (layout.glyphsStart < kPsf2HeaderSize)
        throw FormatError("the PSF 2 header claims to be " + std::to_string(layout.glyphsStart) +
                          " bytes long, less than its own 32");
    return layout;
}

// Throws unless the glyphs have a size a ZEB font can hold and lie wholly within the file. The
// narrowing casts and subspan calls made later depend on both.
void Check(const Layout& layout, size_t fileSize) {
    if (layout.height == 0 || layout.width == 0)
        throw FormatError("its glyphs are " + std::to_string(layout.width) + "x" +
                          std::to_string(layout.height) + " pixels, which holds nothing");
    if (layout.height > kMaxSide || layout.width > kMaxSide)
        throw FormatError("its glyphs are " + std::to_string(layout.width) + "x" +
                          std::to_string(layout.height) +
                          " pixels; a ZEB font takes at most 255x255");
    if (layout.glyphCount == 0) throw FormatError("it holds no glyphs");
    const uint64_t rowsBytes = layout.height * RowBytes(layout.width);
    // Glyphs may take more bytes than their rows need; the surplus is skipped, as reading steps
    // from glyph to glyph by glyphBytes.
    if (layout.glyphBytes < rowsBytes)
        throw FormatError("its glyphs take " + std::to_string(layout.glyphBytes) + " bytes, but " +
                          std::to_string(layout.height) + " rows of " +
                          std::to_string(layout.width) + " pixels need " +
                          std::to_string(rowsBytes));
    // Both factors are below 2^32, so the product cannot overflow 64 bits.
    const uint64_t end = layout.glyphsStart + layout.glyphCount * layout.glyphBytes;
    // Bytes after the last glyph are no error: that is where the Unicode table lies.
    if (end > fileSize)
        throw FormatError("the file is cut short: its " + std::to_string(layout.glyphCount) +
                          " glyphs need " + std::to_string(end) + " bytes, it has " +
                          std::to_string(fileSize));
}

// Which glyph of the file each code shows, what that order left out, and the code page the codes
// follow.
struct GlyphOrder {
    std::array<int64_t, 256> glyphOf{};  // glyph index, or CodeOrder::kNone for none
    std::vector<std::string> notes;
    // Stays null when no code page was asked for and the file has no Unicode table to judge by.
    const CodePage* codePage = nullptr;
};

// Everything after the last glyph. Check has made sure that this offset is not past the end of the
// file, though the result may be empty.
std::span<const uint8_t> TableOf(std::span<const uint8_t> bytes, const Layout& layout) {
    return bytes.subspan(layout.glyphsStart + layout.glyphCount * layout.glyphBytes);
}

// The code page placing most characters the table names for the glyphs kept.
const CodePage& PagePlacingKept(std::span<const uint8_t> bytes, const Layout& layout) {
    std::vector<char32_t> characters;
    // The count is capped at 256 so that glyphs FontOrder drops have no say in the choice of page.
    ReadUnicodeTable(TableOf(bytes, layout), std::min<uint64_t>(layout.glyphCount, 256),
                     layout.tableEncoding,
                     [&](size_t, char32_t character) { characters.push_back(character); });
    return CodePage::Placing(characters);
}

// The glyphs in the file's own order: the first 256.
GlyphOrder FontOrder(std::span<const uint8_t> bytes, const Layout& layout) {
    GlyphOrder order;
    // In a file of 128 glyphs, codes 0 to 127 show the glyph of the same number and the others get
    // kNone.
    for (size_t code = 0; code < order.glyphOf.size(); ++code)
        order.glyphOf[code] = code < layout.glyphCount ? int64_t(code) : CodeOrder::kNone;
    std::vector<std::string>& notes = order.notes;
    if (layout.glyphCount > 256)
        notes.push_back("kept the first 256 glyphs and dropped the other " +
                        std::to_string(layout.glyphCount - 256));
    if (layout.glyphCount < 256)
        notes.push_back("it has only " + Counted(layout.glyphCount, "glyph") + "; codes " +
                        std::to_string(layout.glyphCount) + " to 255 are left empty (width 0)");
    if (layout.hasTable) {
        order.codePage = &PagePlacingKept(bytes, layout);
        notes.push_back("its Unicode table was skipped; its codes come nearest to " +
                        order.codePage->Name());
    }
    return order;
}

GlyphOrder CodePageOrder(std::span<const uint8_t> bytes, const Layout& layout,
                         const CodePage& codePage) {
    if (!layout.hasTable)
        throw FormatError("it has no Unicode table to put its glyphs in " + codePage.Name() +
                          " order by");
    // Passes on the full glyph count, not the first 256 as FontOrder keeps, so that a 512-glyph
    // file offers all its glyphs for placing.
    const CodeOrder order =
        PlaceByCodePage(TableOf(bytes, layout), layout.glyphCount, layout.tableEncoding, codePage);
    // Holds only the address of the page, which must therefore outlive the order.
    return {order.glyphOf, order.Notes(codePage), &codePage};
}

// The PSF 2 Unicode table of the 256 codes under codePage: each code's character in UTF-8, none
// for a code the page leaves unused, and the end of the entry.
void AppendUnicodeTable(std::vector<uint8_t>& out, const CodePage& codePage) {
    for (int code = 0; code < 256; ++code) {
        if (const auto character = codePage.Character(uint8_t(code))) {
            const std::string bytes = Utf8Of(*character);
            out.insert(out.end(), bytes.begin(), bytes.end());
        }
        // Written for an unused code too: entries are matched to glyphs by position, so leaving
        // one out would shift all that follow.
        out.push_back(kPsf2GlyphEnd);
    }
}

}  // namespace

DecodedFont ReadPsf(std::span<const uint8_t> bytes, const ReadOptions& options) {
    Layout layout;
    if (StartsWith(bytes, kPsf2Magic))
        layout = Psf2Layout(bytes);
    else if (StartsWith(bytes, kPsf1Magic))
        layout = Psf1Layout(bytes);
    else
        throw FormatError("not a PSF font: it does not start with a PSF 1 or PSF 2 magic number");
    Check(layout, bytes.size());

    GlyphOrder order = options.codePage ? CodePageOrder(bytes, layout, *options.codePage)
                                        : FontOrder(bytes, layout);

    // Check has limited height and width to 1 to 255, so neither cast to uint8_t here loses
    // anything.
    FontBuilder builder(uint8_t(layout.height));
    const size_t rowBytes = RowBytes(layout.width);
    for (size_t code = 0; code < order.glyphOf.size(); ++code) {
        // No glyph is requested from the builder for such a code; FontOrder's note tells the user
        // that these are left empty.
        if (order.glyphOf[code] == CodeOrder::kNone) continue;
        const uint64_t index = uint64_t(order.glyphOf[code]);
        // In a PSF 1 font of height 16, glyph 65 starts at byte 4 + 65 * 16 = 1044.
        const auto glyph = bytes.subspan(layout.glyphsStart + index * layout.glyphBytes);
        // The target has one element a pixel, so its rows are width apart, while the packed rows
        // of the file are rowBytes apart.
        const auto pixels = builder.Glyph(uint8_t(code), uint8_t(layout.width));
        for (uint64_t y = 0; y < layout.height; ++y)
            UnpackRow(glyph.subspan(y * rowBytes, rowBytes),
                      pixels.subspan(y * layout.width, layout.width));
    }
    return {builder.Build(), std::move(order.notes), order.codePage};
}

std::vector<std::string> WritePsf(EZEB& font, const std::filesystem::path& path,
                                  const WriteOptions& options) {
    const auto [height, width] = ExtentToWrite(font);
    EFontBaseService service(&font);
    const size_t rowBytes = RowBytes(width);
    std::vector<uint8_t> out(std::begin(kPsf2Magic), std::end(kPsf2Magic));
    const uint32_t flags = options.codePage ? kPsf2HasTable : 0u;
    // The fields follow the magic in the order Psf2Layout reads them from byte 4 on: version,
    // header size, flags, glyph count, bytes a glyph, height and width.
    for (uint32_t field : {0u, uint32_t(kPsf2HeaderSize), flags, 256u, uint32_t(height * rowBytes),
                           uint32_t(height), uint32_t(width)})
        PutLittleEndian32(out, field);

    int narrower = 0;
    std::vector<uint8_t> row(rowBytes);
    for (int code = 0; code < 256; ++code) {
        // Only counted for the note returned at the end; the glyph is still written at the full
        // width.
        if (service.GetCharWidth(uint8_t(code)) < width) ++narrower;
        for (int y = 0; y < height; ++y) {
            PackRow(service, uint8_t(code), y, row);
            out.insert(out.end(), row.begin(), row.end());
        }
    }
    // Must follow the last glyph, where TableOf looks for the table, and agree with the flag set
    // in the header above.
    if (options.codePage) AppendUnicodeTable(out, *options.codePage);
    SaveBytes(path, out);
    if (narrower == 0) return {};
    return {"left-aligned " + Counted(narrower, "glyph") + " narrower than " +
            std::to_string(width) + " pixels on paper, since every PSF glyph has the same width"};
}

}  // namespace runeset::formats

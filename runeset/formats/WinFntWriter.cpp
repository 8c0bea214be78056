#include "runeset/formats/WinFntWriter.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <numeric>
#include <utility>

#include "runeset/EFontBaseService.h"
#include "runeset/formats/BitWriter.h"
#include "runeset/formats/ByteWriter.h"
#include "runeset/formats/Counted.h"
#include "runeset/formats/FontNaming.h"

namespace runeset::formats {

namespace {

constexpr uint32_t kHeaderV2 = 118, kHeaderV3 = 148;  // the header's size by version
constexpr uint32_t kEntries = 257;                    // 256 codes and the sentinel after them
constexpr uint32_t kEntryV2 = 4, kEntryV3 = 6;        // width and offset, by version
constexpr uint16_t kResolution = 96;                  // pixels an inch claimed
constexpr uint8_t kAnsi = 0, kOem = 255;

// The face name as Windows reads it, one byte a character.
std::string AsciiName(std::string_view name) {
    std::string ascii;
    for (size_t at = 0; at < name.size(); ++at) {
        const auto byte = static_cast<unsigned char>(name[at]);
        if (byte < 0x80) {
            ascii += byte < 0x20 ? '?' : char(byte);
            continue;
        }
        ascii += '?';  // one for each character, not each byte of it
        while (at + 1 < name.size() && (static_cast<unsigned char>(name[at + 1]) & 0xC0) == 0x80)
            ++at;
    }
    return ascii.empty() ? "Font" : ascii;
}

}  // namespace

WinFntWriter::WinFntWriter(EZEB& font, const Naming& naming)
    : font(font),
      face(AsciiName(naming.family)),
      baseline(naming.baseline),
      charset(naming.charset) {}

uint8_t WinFntWriter::CharsetOf(const CodePage& page, std::vector<std::string>& notes) {
    static const std::pair<const char*, uint8_t> kCharsets[] = {
        {"cp1252", kAnsi}, {"iso-8859-1", kAnsi}, {"cp437", kOem}, {"cp1251", 204}, {"cp1250", 238},
    };
    for (const auto& [name, charset] : kCharsets)
        if (page.Name() == name) return charset;
    notes.push_back("Windows has no character set for " + page.Name() +
                    "; the font claims its Latin one (cp1252)");
    return kAnsi;
}

// Columns are 8 pixels wide, one byte a row from the top, the leftmost pixel in the high bit.
std::vector<uint8_t> WinFntWriter::Column(int code, int firstColumn) const {
    EFontBaseService service(&font);
    const int width = service.GetCharWidth(uint8_t(code)), height = service.GetHeight();
    std::vector<uint8_t> column;
    BitWriter bits(column);
    for (int y = 0; y < height; ++y)
        for (int x = firstColumn; x < firstColumn + 8; ++x)
            bits.Add(x < width && service.GetPixel(uint8_t(code), x, y, 0) != 0);
    return column;
}

std::vector<uint8_t> WinFntWriter::Fnt(std::vector<std::string>& notes) const {
    EFontBaseService service(&font);
    const uint8_t height = service.GetHeight();
    if (height == 0) throw FormatError("a Windows font needs at least one row");
    std::array<uint8_t, 256> widths{};
    uint32_t bitmapBytes = 0, widened = 0;
    for (int code = 0; code < 256; ++code) {
        // FreeType, as Windows, draws no glyph of width 0 from these files.
        widths[size_t(code)] = std::max<uint8_t>(service.GetCharWidth(uint8_t(code)), 1);
        widened += service.GetCharWidth(uint8_t(code)) == 0;
        bitmapBytes += (widths[size_t(code)] + 7u) / 8 * height;
    }
    if (widened > 0)
        notes.push_back("Windows fonts have no glyphs of width 0; " + Counted(widened, "glyph") +
                        " of width 0 became 1 pixel wide, blank");
    const auto fileSize = [&](uint32_t header, uint32_t entry) {
        return header + kEntries * entry + bitmapBytes + uint32_t(face.size()) + 1;
    };
    const bool version3 = fileSize(kHeaderV2, kEntryV2) > 0xFFFF;
    const uint32_t header = version3 ? kHeaderV3 : kHeaderV2;
    const uint32_t bitsOffset = header + kEntries * (version3 ? kEntryV3 : kEntryV2);
    const uint32_t size = fileSize(header, version3 ? kEntryV3 : kEntryV2);

    const uint8_t widest = *std::max_element(widths.begin(), widths.end());
    const bool fixed = std::all_of(widths.begin(), widths.end(),
                                   [&](uint8_t width) { return width == widths[0]; });
    const int drawn =
        int(std::count_if(widths.begin(), widths.end(), [](uint8_t width) { return width > 0; }));
    const uint32_t average =
        drawn ? (std::accumulate(widths.begin(), widths.end(), 0u) + drawn / 2) / drawn : 0;

    LittleEndianBytes out;
    out.U16(version3 ? 0x0300 : 0x0200);
    out.U32(size);
    out.Text("", 60);                                         // copyright
    out.U16(0);                                               // raster
    out.U16(uint16_t(std::max(1, (height * 72 + 48) / 96)));  // points at 96 pixels an inch
    out.U16(kResolution);
    out.U16(kResolution);
    out.U16(baseline);  // ascent
    out.U16(0);         // internal leading
    out.U16(0);         // external leading
    out.U8(0);          // italic
    out.U8(0);          // underline
    out.U8(0);          // strike-out
    out.U16(400);       // weight: regular
    out.U8(charset);
    out.U16(fixed ? widths[0] : 0);  // pixel width, 0 for proportional fonts
    out.U16(height);
    out.U8(fixed ? 0x30 : 0x01);  // modern family at a fixed pitch; variable pitch
    out.U16(uint16_t(average));
    out.U16(widest);
    out.U8(0);                                            // first code
    out.U8(255);                                          // last code
    out.U8('?');                                          // default, from the first code
    out.U8(' ');                                          // word break, from the first code
    out.U16(uint16_t((bitmapBytes / height + 1) & ~1u));  // bytes a row of all glyphs, even
    out.U32(0);                                           // device name: none
    out.U32(size - uint32_t(face.size()) - 1);            // face name
    out.U32(0);                                           // bits pointer, set when loaded
    out.U32(bitsOffset);
    out.U8(0);
    if (version3) {
        out.U32(fixed ? 0x11 : 0x12);  // fixed or proportional, one colour
        out.U16(0);                    // A, B and C spaces
        out.U16(0);
        out.U16(0);
        out.U32(0);  // colour table
        out.Text("", 16);
    }
    uint32_t offset = bitsOffset;
    for (uint32_t entry = 0; entry < kEntries; ++entry) {
        const uint8_t width = entry < 256 ? widths[entry] : 0;
        out.U16(width);
        version3 ? out.U32(offset) : out.U16(uint16_t(offset));
        offset += (width + 7u) / 8 * height;
    }
    for (int code = 0; code < 256; ++code)
        for (int column = 0; column < widths[size_t(code)]; column += 8)
            out.Append(Column(code, column));
    out.Text(face, face.size() + 1);
    return out.Take();
}

// The resource file: a DOS header pointing at a "new executable" header, whose resource table
// lists a font directory (what Windows reads to list the font) and the font; both follow,
// aligned to 16 bytes, the unit the table counts in.
std::vector<uint8_t> WinFntWriter::Fon(std::span<const std::vector<uint8_t>> fnts) const {
    constexpr uint32_t kNewHeader = 0x40, kShift = 4, kUnit = 1u << kShift;
    constexpr uint16_t kFontDirectory = 0x8007, kFont = 0x8008;
    std::string module;
    for (const char c : face)
        if (std::isalnum(static_cast<unsigned char>(c))) module += char(std::toupper(c));
    if (module.empty()) module = "FONT";
    module.resize(std::min<size_t>(module.size(), 8));
    const std::string description = "FONTRES 100,96,96 : " + face;

    LittleEndianBytes out;
    out.Text("MZ", 2);
    out.Text("", 0x3C - 2);
    out.U32(kNewHeader);

    // The new executable header; the tables after it are placed as they are written.
    out.Text("NE", 2);
    out.U8(5);  // linker version
    out.U8(10);
    const size_t entryTableAt = out.Size();
    out.U16(0);        // entry table, set below
    out.U16(1);        // its length: one empty bundle
    out.U32(0);        // checksum
    out.U16(0x8000);   // a library
    out.Text("", 14);  // data segment, heap, stack, CS:IP, SS:SP
    out.U16(0);        // segments
    out.U16(0);        // module references
    const size_t namesSizeAt = out.Size();
    out.U16(0);     // non-resident names' size, set below
    out.U16(0x40);  // segment table: empty, where the resource table starts
    out.U16(0x40);  // resource table
    const size_t tablesAt = out.Size();
    out.Text("", 6);  // resident names, module references, imported names, set below
    const size_t nonResidentAt = out.Size();
    out.U32(0);  // non-resident names, from the file's start, set below
    out.U16(0);  // movable entries
    out.U16(kShift);
    out.U16(0);  // resource segments
    out.U8(2);   // for Windows
    out.U8(0);
    out.Text("", 6);  // gangload area, swap area
    out.U16(0x0300);  // Windows 3.0

    const auto relative = [&] { return uint16_t(out.Size() - kNewHeader); };
    out.U16(kShift);
    // A type's entries, numbered from 1; returns where the first one is.
    const auto resources = [&](uint16_t type, size_t count) {
        out.U16(type);
        out.U16(uint16_t(count));
        out.U32(0);
        const size_t first = out.Size();
        for (size_t number = 1; number <= count; ++number) {
            out.U16(0);       // offset, set below
            out.U16(0);       // length, set below
            out.U16(0x0C50);  // movable, shared, preloaded
            out.U16(uint16_t(0x8000 | number));
            out.U32(0);
        }
        return first;
    };
    constexpr size_t kEntrySize = 12;
    const size_t directoryEntry = resources(kFontDirectory, 1);
    const size_t fontEntries = resources(kFont, fnts.size());
    out.U16(0);                        // no more types
    out.U8(0);                         // no resource names
    out.PutU16(tablesAt, relative());  // resident names: the module's
    out.U8(uint8_t(module.size()));
    out.Text(module, module.size());
    out.U16(0);
    out.U8(0);
    out.PutU16(tablesAt + 2, relative());  // module references: none
    out.PutU16(tablesAt + 4, relative());  // imported names: none
    out.U8(0);
    out.PutU16(entryTableAt, relative());
    out.U8(0);  // the entry table's one empty bundle
    out.PutU32(nonResidentAt, uint32_t(out.Size()));
    const size_t namesStart = out.Size();
    out.U8(uint8_t(std::min<size_t>(description.size(), 255)));
    out.Text(description, std::min<size_t>(description.size(), 255));
    out.U16(0);
    out.U8(0);
    out.PutU16(namesSizeAt, uint16_t(out.Size() - namesStart));

    const auto place = [&](size_t entry, std::span<const uint8_t> bytes) {
        out.PadTo(kUnit);
        out.PutU16(entry, uint16_t(out.Size() >> kShift));
        out.PutU16(entry + 2, uint16_t((bytes.size() + kUnit - 1) >> kShift));
        out.Append(bytes);
    };
    // The directory: each font by its number, the fixed part of its header and its names.
    LittleEndianBytes directory;
    directory.U16(uint16_t(fnts.size()));
    for (size_t i = 0; i < fnts.size(); ++i) {
        directory.U16(uint16_t(i + 1));
        directory.Append(std::span(fnts[i]).first(113));
        directory.U8(0);  // no device
        directory.Text(face, face.size() + 1);
    }
    place(directoryEntry, directory.Bytes());
    for (size_t i = 0; i < fnts.size(); ++i) place(fontEntries + i * kEntrySize, fnts[i]);
    out.PadTo(kUnit);
    return out.Take();
}

namespace {

WinFntWriter WriterFor(EZEB& font, const std::filesystem::path& path, const WriteOptions& options,
                       std::vector<std::string>& notes) {
    const CodePage* page = CharactersOf(options);
    return WinFntWriter(
        font, {FamilyToWrite(path, options), BaselineToWrite(font, options),
               WinFntWriter::CharsetOf(page ? *page : *CodePage::Named("cp1252"), notes)});
}

}  // namespace

std::vector<std::string> WriteWinFnt(EZEB& font, const std::filesystem::path& path,
                                     const WriteOptions& options) {
    std::vector<std::string> notes;
    SaveBytes(path, WriterFor(font, path, options, notes).Fnt(notes));
    return notes;
}

std::vector<std::string> WriteFon(EZEB& font, const std::filesystem::path& path,
                                  const WriteOptions& options) {
    std::vector<std::string> notes;
    const WinFntWriter writer = WriterFor(font, path, options, notes);
    const std::vector<std::vector<uint8_t>> fnts = {writer.Fnt(notes)};
    SaveBytes(path, writer.Fon(fnts));
    return notes;
}

}  // namespace runeset::formats

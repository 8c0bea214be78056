#include "runeset/formats/FreeTypeFont.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_WINFONTS_H
#include FT_BDF_H
#include FT_FONT_FORMATS_H

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runeset/CodePage.h"
#include "runeset/formats/CharacterNotes.h"
#include "runeset/formats/Counted.h"
#include "runeset/formats/FontBuilder.h"
#include "runeset/formats/FormatError.h"

namespace runeset::formats {

namespace {

constexpr uint32_t kDefaultHeight = 16;
constexpr uint32_t kMaxSide = 255;

// FreeType's own words for its errors; its FT_Error_String is empty unless built to keep them.
std::string ErrorText(FT_Error error) {
#undef FTERRORS_H_
#define FT_ERRORDEF(e, v, s) {v, s},
#define FT_ERROR_START_LIST {
#define FT_ERROR_END_LIST \
    { 0, nullptr }        \
    }                     \
    ;
    static const struct {
        int code;
        const char* text;
    } kErrors[] =
#include FT_ERRORS_H
        for (const auto& known : kErrors) if (known.text && known.code == error) return known.text;
    return "FreeType error " + std::to_string(error);
}

void Require(FT_Error error, const std::string& doing) {
    if (error != 0) throw FormatError(doing + ": " + ErrorText(error));
}

struct LibraryCloser {
    void operator()(FT_Library library) const { FT_Done_FreeType(library); }
};
struct FaceCloser {
    void operator()(FT_Face face) const { FT_Done_Face(face); }
};
using Library = std::unique_ptr<std::remove_pointer_t<FT_Library>, LibraryCloser>;
using Face = std::unique_ptr<std::remove_pointer_t<FT_Face>, FaceCloser>;

Library OpenLibrary() {
    FT_Library library = nullptr;
    Require(FT_Init_FreeType(&library), "FreeType cannot start");
    return Library(library);
}

Face OpenFace(FT_Library library, std::span<const uint8_t> bytes, uint32_t index) {
    const auto open = [&](FT_Long which, FT_Face& face) {
        return FT_New_Memory_Face(library, bytes.data(), FT_Long(bytes.size()), which, &face);
    };
    FT_Face face = nullptr;
    // FreeType reads the bits above 16 as a named instance, which is not a face of its own.
    const FT_Error error = index <= 0xFFFF ? open(FT_Long(index), face) : FT_Err_Invalid_Argument;
    if (error == 0) return Face(face);
    // Index -1 only counts the faces, to tell a face number out of range from an unreadable file.
    Require(open(-1, face), "FreeType cannot read it as a font");
    const FT_Long faces = face->num_faces;
    FT_Done_Face(face);
    if (FT_Long(index) >= faces)
        throw FormatError("it has " + Counted(uint64_t(faces), "face") + "; the face number " +
                          std::to_string(index) + " is out of range (0 to " +
                          std::to_string(faces - 1) + ")");
    throw FormatError("FreeType cannot read it as a font: " + ErrorText(error));
}

std::string StrikeHeights(FT_Face face) {
    std::string heights;
    for (int i = 0; i < face->num_fixed_sizes; ++i)
        heights += (i == 0 ? "" : ", ") + std::to_string(face->available_sizes[i].height);
    return heights;
}

// The cell: rows from the top, and the row of the baseline (the ascent).
struct Cell {
    uint32_t height = 0;
    int64_t ascent = 0;
};

void RequireSide(int64_t pixels, const char* what) {
    if (pixels < 1 || pixels > int64_t(kMaxSide))
        throw FormatError(std::string(what) + " of " + std::to_string(pixels) +
                          " pixels is out of range: a ZEB font takes 1 to 255");
}

// The cell of height rows, once a ZEB font can have them.
Cell CellOf(int64_t height, int64_t ascent) {
    RequireSide(height, "a height");
    return {uint32_t(height), ascent};
}

// Pixels of a size's metrics (26.6), rounded up.
int64_t PixelsUp(FT_Pos pos) { return (int64_t(pos) + 63) >> 6; }

// Refuses a font whose ascent and descent leave no height: sized to a height, FreeType would
// divide by their sum.
void RequireHeight(int64_t ascent, int64_t descent, const std::string& unit) {
    const int64_t sum = ascent + descent;
    if (sum <= 0)
        throw FormatError("its ascent (" + std::to_string(ascent) + ") plus descent (" +
                          std::to_string(descent) + ") is " + std::to_string(sum) + " " + unit +
                          ": no height to draw it at");
}

// Whether a strike is the one options.height (or pixelsPerEm) names.
bool IsStrikeAsked(const FT_Bitmap_Size& size, const ReadOptions& options) {
    if (options.height != 0) return int64_t(size.height) == int64_t(options.height);
    return (int64_t(size.y_ppem) + 32) >> 6 == int64_t(options.pixelsPerEm);
}

// The first other face of the file with a strike options asks for, if any: a Windows .fon keeps
// each size of a font as a face of its own.
std::optional<FT_Long> FaceWithStrike(FT_Library library, std::span<const uint8_t> bytes,
                                      FT_Face face, const ReadOptions& options) {
    // Each face is opened to look; a file claiming more faces than a font has sizes is not read.
    constexpr FT_Long kMostFaces = 256;
    for (FT_Long index = 0; index < std::min(face->num_faces, kMostFaces); ++index) {
        if (index == face->face_index) continue;
        FT_Face other = nullptr;
        if (FT_New_Memory_Face(library, bytes.data(), FT_Long(bytes.size()), index, &other) != 0)
            continue;
        bool found = false;
        for (int i = 0; i < other->num_fixed_sizes && !found; ++i)
            found = IsStrikeAsked(other->available_sizes[i], options);
        FT_Done_Face(other);
        if (found) return index;
    }
    return std::nullopt;
}

// Picks the strike of a bitmap font: the one options.height (or pixelsPerEm) names, else the
// first; where the face has none of that size, says which other face of the file has one.
Cell ChooseStrike(FT_Library library, std::span<const uint8_t> bytes, FT_Face face,
                  const ReadOptions& options) {
    if (face->num_fixed_sizes <= 0) throw FormatError("it has neither outlines nor bitmaps");
    int chosen = 0;
    if (options.height != 0 || options.pixelsPerEm != 0) {
        chosen = -1;
        for (int i = 0; i < face->num_fixed_sizes && chosen < 0; ++i)
            if (IsStrikeAsked(face->available_sizes[i], options)) chosen = i;
        if (chosen < 0) {
            const auto other = FaceWithStrike(library, bytes, face, options);
            throw FormatError(
                "it has no strike " +
                (options.height != 0 ? std::to_string(options.height) + " pixels high"
                                     : std::to_string(options.pixelsPerEm) + " pixels per em") +
                "; its strikes are " + StrikeHeights(face) + " pixels high" +
                (other ? "; face " + std::to_string(*other) + " of the file has one (--face " +
                             std::to_string(*other) + ")"
                       : std::string()));
        }
    }
    Require(FT_Select_Size(face, chosen), "FreeType cannot take its strike");
    return CellOf(face->available_sizes[chosen].height, PixelsUp(face->size->metrics.ascender));
}

// The cell's height: the one asked, or the default where no size is asked either.
uint32_t AskedHeight(const ReadOptions& options) {
    if (options.height != 0) return options.height;
    return options.pixelsPerEm != 0 ? 0 : kDefaultHeight;
}

// Sizes an outline font: pixelsPerEm as asked, else the size whose ascent plus descent fill the
// height asked (16 rows when neither is given); the cell is the height asked, else ascent plus
// descent at that size. Refuses a font whose ascent plus descent, in font units or at the size
// asked, give no height to fill.
Cell SizeOutlines(FT_Face face, const ReadOptions& options, std::vector<std::string>& notes) {
    if (options.height != 0) RequireSide(options.height, "a height");
    if (options.pixelsPerEm != 0) {
        RequireSide(options.pixelsPerEm, "a size");
        Require(FT_Set_Pixel_Sizes(face, 0, options.pixelsPerEm),
                "FreeType cannot draw it at " + std::to_string(options.pixelsPerEm) + " pixels");
    } else {
        const uint32_t height = AskedHeight(options);
        RequireHeight(face->ascender, -int64_t(face->descender), "font units");
        if (options.height == 0)
            notes.push_back("drawn " + std::to_string(kDefaultHeight) +
                            " rows high, as neither a height nor a size was given");
        FT_Size_RequestRec request{FT_SIZE_REQUEST_TYPE_REAL_DIM, 0, FT_Long(height) << 6, 0, 0};
        Require(FT_Request_Size(face, &request),
                "FreeType cannot draw it " + std::to_string(height) + " rows high");
    }
    const FT_Size_Metrics& metrics = face->size->metrics;
    const int64_t ascent = PixelsUp(metrics.ascender);
    const int64_t descent = PixelsUp(-metrics.descender);
    const uint32_t asked = AskedHeight(options);
    if (asked != 0) return CellOf(asked, ascent);
    RequireHeight(ascent, descent,
                  "pixels at " + std::to_string(options.pixelsPerEm) + " pixels per em");
    return CellOf(ascent + descent, ascent);
}

// A glyph drawn by FreeType, kept as far as it can land in its cell, whose width is known only
// once every glyph is drawn (with options.fixed, the widest advance): its ink in the cell's rows
// and its first 255 columns, and whether any fell outside those.
struct Drawn {
    uint8_t code = 0;
    int64_t advance = 0;
    uint32_t columns = 0;      // from the cell's left edge, as far as the drawing reaches
    std::vector<uint8_t> ink;  // cell rows × columns, 1 for ink
    bool outside = false;
};

// Whether pixel x of a bitmap's row is ink: set in monochrome, at least half in grey levels or
// alpha.
bool InkAt(const FT_Bitmap& bitmap, const uint8_t* row, uint32_t x) {
    switch (bitmap.pixel_mode) {
        case FT_PIXEL_MODE_MONO:
            return (row[x / 8] >> (7 - x % 8)) & 1;
        case FT_PIXEL_MODE_GRAY2:
            return ((row[x / 4] >> (6 - 2 * (x % 4))) & 3) >= 2;
        case FT_PIXEL_MODE_GRAY4:
            return ((row[x / 2] >> (4 - 4 * (x % 2))) & 15) >= 8;
        case FT_PIXEL_MODE_BGRA:
            return row[size_t(x) * 4 + 3] >= 128;
        default:
            return row[x] >= 128;
    }
}

// Whether any of pixels from to to of a bitmap's row is ink; monochrome rows are looked at a
// byte at a time, as a bitmap font's glyph may be 65535 pixels wide.
bool AnyInk(const FT_Bitmap& bitmap, const uint8_t* row, uint32_t from, uint32_t to) {
    for (uint32_t x = from; x < to;) {
        if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO && x % 8 == 0 && to - x >= 8) {
            if (row[x / 8] != 0) return true;
            x += 8;
        } else if (InkAt(bitmap, row, x++)) {
            return true;
        }
    }
    return false;
}

// Keeps the ink of a bitmap whose top left pixel is left columns right of the cell's left edge
// and top rows above the baseline.
void Keep(const FT_Bitmap& bitmap, int64_t left, int64_t top, const Cell& cell, Drawn& drawn) {
    drawn.columns = uint32_t(std::clamp<int64_t>(left + bitmap.width, 0, kMaxSide));
    drawn.ink.assign(size_t(cell.height) * drawn.columns, 0);
    // The bitmap's columns that land in those kept.
    const auto from = uint32_t(std::clamp<int64_t>(-left, 0, bitmap.width));
    const auto to = uint32_t(std::clamp<int64_t>(drawn.columns - left, from, bitmap.width));
    for (uint32_t y = 0; y < bitmap.rows; ++y) {
        // A negative pitch puts the bottom row first.
        const uint8_t* row =
            bitmap.buffer + (bitmap.pitch >= 0 ? ptrdiff_t(y) * bitmap.pitch
                                               : ptrdiff_t(bitmap.rows - 1 - y) * -bitmap.pitch);
        const int64_t cellY = cell.ascent - top + y;
        const bool kept = cellY >= 0 && cellY < int64_t(cell.height);
        if (!drawn.outside)
            drawn.outside =
                kept ? AnyInk(bitmap, row, 0, from) || AnyInk(bitmap, row, to, bitmap.width)
                     : AnyInk(bitmap, row, 0, bitmap.width);
        if (!kept) continue;
        uint8_t* out = drawn.ink.data() + size_t(cellY) * drawn.columns;
        for (uint32_t x = from; x < to; ++x) out[left + x] = InkAt(bitmap, row, x);
    }
}

// The pixels FT_Render_Glyph gives a monochrome bitmap on one axis, from the low to the high
// edge of the outline's control box (26.6): those whose centres the box holds, and where that
// leaves none, the one on the side the box leans to. The last is excluded.
struct PixelRange {
    int64_t from = 0, to = 0;
};
PixelRange MonochromeRange(FT_Pos low, FT_Pos high) {
    PixelRange range{(int64_t(low) + 31) >> 6, (int64_t(high) + 32) >> 6};
    if (range.from == range.to) {
        if ((((low & 63) + 31) & 63) - 31 + (((high & 63) + 32) & 63) - 32 < 0)
            --range.from;
        else
            ++range.to;
    }
    return range;
}

// The pixels a glyph's bitmap covers: columns right of the pen, rows up from the baseline.
struct PixelBox {
    PixelRange columns, rows;
};

PixelBox MonochromeBox(FT_Outline& outline) {
    FT_BBox box;
    FT_Outline_Get_CBox(&outline, &box);
    return {MonochromeRange(box.xMin, box.xMax), MonochromeRange(box.yMin, box.yMax)};
}

// The columns and rows kept (see Drawn), and around them by margin pixels.
PixelBox KeptBox(const Cell& cell, int64_t margin) {
    return {{-margin, int64_t(kMaxSide) + margin},
            {cell.ascent - cell.height - margin, cell.ascent + margin}};
}

// Whether box reaches more than a cell's widest beyond what is kept, on any side: a bitmap
// FreeType drew of it would grow with a size or place the font merely claims.
bool ReachesFarOutside(const PixelBox& box, const Cell& cell) {
    const PixelBox near = KeptBox(cell, kMaxSide);
    return box.columns.from < near.columns.from || box.columns.to > near.columns.to ||
           box.rows.from < near.rows.from || box.rows.to > near.rows.to;
}

// Draws the outline in monochrome into a bitmap of only the part of its box within a pixel of
// what is kept, the outline moved by whole pixels, so that neither time nor memory grows with
// the box. The rasterizer puts a dropout pixel that would fall beyond a bitmap's edge at the
// edge instead: in the margin of a pixel, which is not kept, as in FT_Render_Glyph's bitmap of
// the whole box. An edge the bitmap cuts at its top or bottom may still fall a pixel apart from
// FreeType's whole drawing, as the rasterizer starts it there. The glyph counts as having ink
// outside: its box reaches far beyond.
void DrawClipped(FT_Library library, FT_Outline& outline, const PixelBox& box, const Cell& cell,
                 uint8_t code, Drawn& drawn) {
    const PixelBox kept = KeptBox(cell, 1);
    const int64_t left = std::max(box.columns.from, kept.columns.from);
    const int64_t right = std::min(box.columns.to, kept.columns.to);
    const int64_t bottom = std::max(box.rows.from, kept.rows.from);
    const int64_t top = std::min(box.rows.to, kept.rows.to);
    FT_Bitmap bitmap{};
    bitmap.width = uint32_t(std::max<int64_t>(right - left, 0));
    bitmap.rows = uint32_t(std::max<int64_t>(top - bottom, 0));
    bitmap.pitch = int((bitmap.width + 7) / 8);
    bitmap.pixel_mode = FT_PIXEL_MODE_MONO;
    bitmap.num_grays = 2;
    std::vector<uint8_t> buffer(size_t(bitmap.rows) * size_t(bitmap.pitch));
    bitmap.buffer = buffer.data();
    drawn.outside = true;
    if (buffer.empty()) return;
    // The bitmap's bottom left corner is the outline's origin.
    FT_Outline_Translate(&outline, FT_Pos(-left * 64), FT_Pos(-bottom * 64));
    Require(FT_Outline_Get_Bitmap(library, &outline, &bitmap),
            "FreeType cannot draw the glyph of code " + std::to_string(code));
    Keep(bitmap, left, top, cell, drawn);
}

// The most bytes a bitmap glyph may take: FreeType loads it whole, however little of it lands in
// the cell. As many as the widest glyph of a Windows font (65535 pixels, a bit each) in the
// tallest cell.
constexpr uint64_t kMostBitmapBytes = (65535 + 7) / 8 * uint64_t(kMaxSide);

// Refuses a bitmap glyph larger than that, as loaded for its metrics only.
void RequireBitmapBytes(const FT_Bitmap& bitmap, uint8_t code) {
    const uint64_t bits = bitmap.pixel_mode == FT_PIXEL_MODE_MONO    ? 1
                          : bitmap.pixel_mode == FT_PIXEL_MODE_GRAY2 ? 2
                          : bitmap.pixel_mode == FT_PIXEL_MODE_GRAY4 ? 4
                          : bitmap.pixel_mode == FT_PIXEL_MODE_GRAY  ? 8
                                                                     : 32;
    const uint64_t bytes = (bitmap.width * bits + 7) / 8 * bitmap.rows;
    if (bytes > kMostBitmapBytes)
        throw FormatError("the glyph of code " + std::to_string(code) + " is a bitmap of " +
                          std::to_string(bitmap.width) + " x " + std::to_string(bitmap.rows) +
                          " pixels (" + std::to_string(bytes) +
                          " bytes); FreeType loads a bitmap whole, and one of more than " +
                          std::to_string(kMostBitmapBytes) +
                          " bytes (65535 x 255 pixels, a bit each) is refused");
}

// Draws the glyph of index and keeps what can land in the cell. Outlines are hinted as usual and
// then rendered in monochrome, rather than hinted for a monochrome target: that is how X11's
// otf2bdf draws them, so a font read here and one made by otf2bdf agree pixel for pixel (the
// tests hold both to it), and at 12 to 16 pixels DejaVu and similar fonts keep their designed
// heights and even stems this way. Embedded bitmaps of the size are taken as they are.
Drawn DrawGlyph(FT_Face face, FT_UInt index, uint8_t code, const Cell& cell) {
    const std::string loadError = "FreeType cannot load the glyph of code " + std::to_string(code);
    // A bitmap's size is looked at before it is loaded; an outline loads whole either way.
    Require(FT_Load_Glyph(face, index, FT_LOAD_DEFAULT | FT_LOAD_BITMAP_METRICS_ONLY), loadError);
    FT_GlyphSlot slot = face->glyph;
    if (slot->format == FT_GLYPH_FORMAT_BITMAP) {
        RequireBitmapBytes(slot->bitmap, code);
        Require(FT_Load_Glyph(face, index, FT_LOAD_DEFAULT), loadError);
    }
    Drawn drawn{code, (int64_t(slot->advance.x) + 32) >> 6, 0, {}, false};
    if (slot->format == FT_GLYPH_FORMAT_OUTLINE) {
        const PixelBox box = MonochromeBox(slot->outline);
        if (ReachesFarOutside(box, cell)) {
            DrawClipped(slot->library, slot->outline, box, cell, code, drawn);
            return drawn;
        }
    }
    if (slot->format != FT_GLYPH_FORMAT_BITMAP)
        Require(FT_Render_Glyph(slot, FT_RENDER_MODE_MONO),
                "FreeType cannot draw the glyph of code " + std::to_string(code));
    Keep(slot->bitmap, slot->bitmap_left, slot->bitmap_top, cell, drawn);
    return drawn;
}

// Places the drawn glyph in its cell of width columns; returns whether ink fell outside.
bool Place(const Drawn& drawn, const Cell& cell, uint32_t width, std::span<uint8_t> pixels) {
    bool cut = drawn.outside;
    for (uint32_t y = 0; y < cell.height; ++y)
        for (uint32_t x = 0; x < drawn.columns; ++x) {
            if (!drawn.ink[size_t(y) * drawn.columns + x]) continue;
            if (x >= width)
                cut = true;
            else
                pixels[size_t(y) * width + x] = 255;
        }
    return cut;
}

// The code page of a Windows font's character set, whose codes FreeType leaves as they are.
const CodePage* WindowsCodePage(FT_Face face) {
    FT_WinFNT_HeaderRec header{};
    if (FT_Get_WinFNT_Header(face, &header) != 0)
        throw FormatError("its character maps do not name Unicode characters");
    static const std::pair<uint8_t, const char*> kCharsets[] = {
        {FT_WinFNT_ID_CP1252, "cp1252"},
        {FT_WinFNT_ID_OEM, "cp437"},
        {FT_WinFNT_ID_CP1251, "cp1251"},
        {FT_WinFNT_ID_CP1250, "cp1250"},
    };
    for (const auto& [charset, name] : kCharsets)
        if (header.charset == charset) return CodePage::Named(name);
    throw FormatError("its Windows character set " + std::to_string(header.charset) +
                      " is none of the code pages known");
}

// How a font whose character map does not name Unicode characters gives its codes: through the
// code page of its character set (a Windows font's, or the charset a PCF's properties name), or,
// for a PCF that names none the library knows, as bare encodings whose characters are unknown.
struct FontCodes {
    const CodePage* page = nullptr;  // null: bare encodings
    std::string charset;             // what a PCF's properties name, for the note
};

FontCodes CodesOfFont(FT_Face face) {
    if (std::string_view(FT_Get_Font_Format(face)) != "PCF") return {WindowsCodePage(face), {}};
    const char* encoding = nullptr;
    const char* registry = nullptr;
    if (FT_Get_BDF_Charset_ID(face, &encoding, &registry) != 0 || !encoding || !registry)
        return {};
    return {CodePageOfCharset(registry, encoding), std::string(registry) + "-" + encoding};
}

}  // namespace

bool IsWindowsFnt(std::span<const uint8_t> bytes) {
    if (bytes.size() < 6 || bytes[0] != 0x00 || (bytes[1] != 0x02 && bytes[1] != 0x03))
        return false;
    const auto u32 = [&](size_t at) {
        return uint32_t(bytes[at]) | uint32_t(bytes[at + 1]) << 8 | uint32_t(bytes[at + 2]) << 16 |
               uint32_t(bytes[at + 3]) << 24;
    };
    const uint32_t size = u32(2);
    if (size == bytes.size()) return true;
    // A resource cut out of a font file may be padded to an alignment: then the header must hold
    // together, a raster font's with its bits inside the size it gives.
    constexpr size_t kMostPadding = 4096;
    const uint32_t header = bytes[1] == 0x02 ? 118 : 148;
    if (size < header || size > bytes.size() || bytes.size() - size >= kMostPadding) return false;
    const auto u16 = [&](size_t at) { return uint32_t(bytes[at]) | uint32_t(bytes[at + 1]) << 8; };
    const uint32_t type = u16(66), pixelHeight = u16(88), bitsOffset = u32(113);
    const uint8_t first = bytes[95], last = bytes[96];
    return (type & 1) == 0 && pixelHeight > 0 && first <= last && bitsOffset >= header &&
           bitsOffset < size;
}

DecodedFont ReadFreeType(std::span<const uint8_t> bytes, const ReadOptions& options) {
    const CodePage& codePage =
        options.codePage ? *options.codePage : *CodePage::Named("iso-8859-1");
    const Library library = OpenLibrary();
    const Face face = OpenFace(library.get(), bytes, options.face);
    if (face->num_charmaps == 0)
        throw FormatError("it has no character map (cmap), so its glyphs' characters are unknown");
    const bool unicode = FT_Select_Charmap(face.get(), FT_ENCODING_UNICODE) == 0;
    const FontCodes fontCodes = unicode ? FontCodes{} : CodesOfFont(face.get());
    const CodePage* fontPage = fontCodes.page;  // the page of a font whose codes are not Unicode
    // Bare encodings go to the codes of their numbers, as pcf2bdf and the BDF reader give them.
    const bool byEncoding = !unicode && !fontPage;
    if (!unicode)
        Require(FT_Set_Charmap(face.get(), face->charmaps[0]), "FreeType cannot use its codes");

    std::vector<std::string> notes;
    const Cell cell = FT_IS_SCALABLE(face.get()) ? SizeOutlines(face.get(), options, notes)
                                                 : ChooseStrike(library.get(), bytes, face.get(), options);

    std::vector<Drawn> glyphs;
    std::array<bool, 256> given{};
    for (int code = 0; code < 256; ++code) {
        const auto character = codePage.Character(uint8_t(code));
        const auto fontCode = byEncoding  ? std::optional<char32_t>(char32_t(code))
                              : !character ? std::nullopt
                              : fontPage   ? std::optional<char32_t>(fontPage->Code(*character))
                                           : std::optional<char32_t>(*character);
        const FT_UInt index = fontCode ? FT_Get_Char_Index(face.get(), *fontCode) : 0;
        if (index == 0) continue;
        glyphs.push_back(DrawGlyph(face.get(), index, uint8_t(code), cell));
        given[size_t(code)] = true;
    }
    if (glyphs.empty())
        throw FormatError(byEncoding ? "it has a glyph for none of the encodings 0 to 255"
                                     : "it has a glyph for none of the characters of " +
                                           codePage.Name());

    int64_t widest = 0;
    for (const Drawn& drawn : glyphs) widest = std::max(widest, drawn.advance);
    FontBuilder builder(uint8_t(cell.height));
    int wide = 0, cut = 0;
    for (const Drawn& drawn : glyphs) {
        const int64_t advance = std::max<int64_t>(options.fixed ? widest : drawn.advance, 0);
        if (advance > int64_t(kMaxSide)) ++wide;
        const auto width = uint32_t(std::min<int64_t>(advance, kMaxSide));
        if (Place(drawn, cell, width, builder.Glyph(drawn.code, uint8_t(width)))) ++cut;
    }
    if (wide > 0)
        notes.push_back("cut " + Counted(uint64_t(wide), "glyph") +
                        " wider than 255 pixels to 255");
    if (cut > 0)
        notes.push_back("cut off the ink of " + Counted(uint64_t(cut), "glyph") +
                        " reaching outside the cell (the advance wide, " +
                        std::to_string(cell.height) + " rows high)");
    if (byEncoding)
        notes.push_back(
            "its properties name " +
            (fontCodes.charset.empty() ? std::string("no character set")
                                       : "the character set " + fontCodes.charset +
                                             ", which no code page known matches") +
            ", so each glyph is placed at its encoding (0 to 255) and its characters are unknown");
    else if (auto note = MissingCharactersNote(codePage, MissingCharacters(codePage, given)))
        notes.push_back(*note);
    const auto ascent = uint8_t(std::clamp<int64_t>(cell.ascent, 0, cell.height));
    const std::string family = face->family_name ? face->family_name : "";
    return {builder.Build(), std::move(notes), byEncoding ? nullptr : &codePage, ascent, {},
            family};
}

}  // namespace runeset::formats

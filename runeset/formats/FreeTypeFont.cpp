#include "runeset/formats/FreeTypeFont.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_WINFONTS_H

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
    int32_t ascent = 0;
};

// Picks the strike of a bitmap font: the one options.height (or pixelsPerEm) names, else the
// first.
Cell ChooseStrike(FT_Face face, const ReadOptions& options) {
    if (face->num_fixed_sizes <= 0) throw FormatError("it has neither outlines nor bitmaps");
    int chosen = 0;
    if (options.height != 0 || options.pixelsPerEm != 0) {
        chosen = -1;
        for (int i = 0; i < face->num_fixed_sizes && chosen < 0; ++i) {
            const FT_Bitmap_Size& size = face->available_sizes[i];
            if ((options.height != 0 && uint32_t(size.height) == options.height) ||
                (options.height == 0 && uint32_t((size.y_ppem + 32) >> 6) == options.pixelsPerEm))
                chosen = i;
        }
        if (chosen < 0)
            throw FormatError("it has no strike " +
                              (options.height != 0
                                   ? std::to_string(options.height) + " pixels high"
                                   : std::to_string(options.pixelsPerEm) + " pixels per em") +
                              "; its strikes are " + StrikeHeights(face) + " pixels high");
    }
    Require(FT_Select_Size(face, chosen), "FreeType cannot take its strike");
    const int32_t ascent = int32_t((face->size->metrics.ascender + 63) >> 6);
    return {uint32_t(face->available_sizes[chosen].height), ascent};
}

void RequireSide(uint64_t pixels, const char* what) {
    if (pixels == 0 || pixels > kMaxSide)
        throw FormatError(std::string(what) + " of " + std::to_string(pixels) +
                          " pixels is out of range: a ZEB font takes 1 to 255");
}

// The cell's height: the one asked, or the default where no size is asked either.
uint32_t AskedHeight(const ReadOptions& options) {
    if (options.height != 0) return options.height;
    return options.pixelsPerEm != 0 ? 0 : kDefaultHeight;
}

// Sizes an outline font: pixelsPerEm as asked, else the size whose ascent plus descent fill the
// height asked (16 rows when neither is given); the cell is the height asked, else ascent plus
// descent at that size.
Cell SizeOutlines(FT_Face face, const ReadOptions& options, std::vector<std::string>& notes) {
    if (options.height != 0) RequireSide(options.height, "a height");
    if (options.pixelsPerEm != 0) {
        RequireSide(options.pixelsPerEm, "a size");
        Require(FT_Set_Pixel_Sizes(face, 0, options.pixelsPerEm),
                "FreeType cannot draw it at " + std::to_string(options.pixelsPerEm) + " pixels");
    } else {
        const uint32_t height = AskedHeight(options);
        if (options.height == 0)
            notes.push_back("drawn " + std::to_string(kDefaultHeight) +
                            " rows high, as neither a height nor a size was given");
        FT_Size_RequestRec request{FT_SIZE_REQUEST_TYPE_REAL_DIM, 0, FT_Long(height) << 6, 0, 0};
        Require(FT_Request_Size(face, &request),
                "FreeType cannot draw it " + std::to_string(height) + " rows high");
    }
    const FT_Size_Metrics& metrics = face->size->metrics;
    const int32_t ascent = int32_t((metrics.ascender + 63) >> 6);
    const int32_t descent = int32_t((-metrics.descender + 63) >> 6);
    const uint32_t asked = AskedHeight(options);
    const uint32_t height = asked != 0 ? asked : uint32_t(ascent + descent);
    RequireSide(height, "a height");
    return {height, ascent};
}

// A glyph drawn by FreeType, before it is placed in its cell.
struct Drawn {
    uint8_t code = 0;
    int32_t advance = 0;
    int32_t left = 0, top = 0;
    uint32_t width = 0, rows = 0;
    std::vector<uint8_t> ink;  // rows × width, 1 for ink
};

// Draws the glyph of index. Outlines are hinted as usual and then rendered in monochrome, rather
// than hinted for a monochrome target: that is how X11's otf2bdf draws them, so a font read here
// and one made by otf2bdf agree pixel for pixel (the tests hold both to it), and at 12 to 16
// pixels DejaVu and similar fonts keep their designed heights and even stems this way. Embedded
// bitmaps of the size are taken as they are.
Drawn DrawGlyph(FT_Face face, FT_UInt index, uint8_t code) {
    Require(FT_Load_Glyph(face, index, FT_LOAD_DEFAULT),
            "FreeType cannot load the glyph of code " + std::to_string(code));
    FT_GlyphSlot slot = face->glyph;
    if (slot->format != FT_GLYPH_FORMAT_BITMAP || slot->bitmap.pixel_mode != FT_PIXEL_MODE_MONO)
        Require(FT_Render_Glyph(slot, FT_RENDER_MODE_MONO),
                "FreeType cannot draw the glyph of code " + std::to_string(code));
    const FT_Bitmap& bitmap = slot->bitmap;
    Drawn drawn{code,
                int32_t((slot->advance.x + 32) >> 6),
                slot->bitmap_left,
                slot->bitmap_top,
                bitmap.width,
                bitmap.rows,
                {}};
    drawn.ink.resize(size_t(bitmap.width) * bitmap.rows);
    for (uint32_t y = 0; y < bitmap.rows; ++y) {
        const uint8_t* row = bitmap.buffer + ptrdiff_t(y) * bitmap.pitch;
        for (uint32_t x = 0; x < bitmap.width; ++x) {
            const bool ink = bitmap.pixel_mode == FT_PIXEL_MODE_MONO
                                 ? (row[x / 8] >> (7 - x % 8)) & 1
                                 : row[x] >= 128;
            drawn.ink[size_t(y) * bitmap.width + x] = ink;
        }
    }
    return drawn;
}

// Places the drawn glyph in its cell of width columns; returns whether ink fell outside.
bool Place(const Drawn& drawn, const Cell& cell, uint32_t width, std::span<uint8_t> pixels) {
    bool cut = false;
    for (uint32_t y = 0; y < drawn.rows; ++y)
        for (uint32_t x = 0; x < drawn.width; ++x) {
            if (!drawn.ink[size_t(y) * drawn.width + x]) continue;
            const int64_t cellX = int64_t(drawn.left) + x;
            const int64_t cellY = int64_t(cell.ascent) - drawn.top + y;
            if (cellX < 0 || cellX >= int64_t(width) || cellY < 0 || cellY >= int64_t(cell.height))
                cut = true;
            else
                pixels[size_t(cellY) * width + size_t(cellX)] = 255;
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

}  // namespace

bool IsWindowsFnt(std::span<const uint8_t> bytes) {
    if (bytes.size() < 6 || bytes[0] != 0x00 || (bytes[1] != 0x02 && bytes[1] != 0x03))
        return false;
    const uint32_t size = uint32_t(bytes[2]) | uint32_t(bytes[3]) << 8 | uint32_t(bytes[4]) << 16 |
                          uint32_t(bytes[5]) << 24;
    return size == bytes.size();
}

DecodedFont ReadFreeType(std::span<const uint8_t> bytes, const ReadOptions& options) {
    const CodePage& codePage =
        options.codePage ? *options.codePage : *CodePage::Named("iso-8859-1");
    const Library library = OpenLibrary();
    const Face face = OpenFace(library.get(), bytes, options.face);
    if (face->num_charmaps == 0)
        throw FormatError("it has no character map (cmap), so its glyphs' characters are unknown");
    const CodePage* fontPage = nullptr;  // the page of a font whose codes are not Unicode
    if (FT_Select_Charmap(face.get(), FT_ENCODING_UNICODE) != 0) {
        fontPage = WindowsCodePage(face.get());
        Require(FT_Set_Charmap(face.get(), face->charmaps[0]), "FreeType cannot use its codes");
    }

    std::vector<std::string> notes;
    const Cell cell = FT_IS_SCALABLE(face.get()) ? SizeOutlines(face.get(), options, notes)
                                                 : ChooseStrike(face.get(), options);
    RequireSide(cell.height, "a height");

    std::vector<Drawn> glyphs;
    std::array<bool, 256> given{};
    for (int code = 0; code < 256; ++code) {
        const auto character = codePage.Character(uint8_t(code));
        const auto fontCode = !character ? std::nullopt
                              : fontPage ? std::optional<char32_t>(fontPage->Code(*character))
                                         : std::optional<char32_t>(*character);
        const FT_UInt index = fontCode ? FT_Get_Char_Index(face.get(), *fontCode) : 0;
        if (index == 0) continue;
        glyphs.push_back(DrawGlyph(face.get(), index, uint8_t(code)));
        given[size_t(code)] = true;
    }
    if (glyphs.empty())
        throw FormatError("it has a glyph for none of the characters of " + codePage.Name());

    int32_t widest = 0;
    for (const Drawn& drawn : glyphs) widest = std::max(widest, drawn.advance);
    FontBuilder builder(uint8_t(cell.height));
    int wide = 0, cut = 0;
    for (const Drawn& drawn : glyphs) {
        const int32_t advance = std::max(options.fixed ? widest : drawn.advance, 0);
        if (advance > int32_t(kMaxSide)) ++wide;
        const uint32_t width = uint32_t(std::min(advance, int32_t(kMaxSide)));
        if (Place(drawn, cell, width, builder.Glyph(drawn.code, uint8_t(width)))) ++cut;
    }
    if (wide > 0)
        notes.push_back("cut " + Counted(uint64_t(wide), "glyph") +
                        " wider than 255 pixels to 255");
    if (cut > 0)
        notes.push_back("cut off the ink of " + Counted(uint64_t(cut), "glyph") +
                        " reaching outside the cell (the advance wide, " +
                        std::to_string(cell.height) + " rows high)");
    if (auto note = MissingCharactersNote(codePage, MissingCharacters(codePage, given)))
        notes.push_back(*note);
    const auto ascent = uint8_t(std::clamp<int32_t>(cell.ascent, 0, int32_t(cell.height)));
    return {builder.Build(), std::move(notes), &codePage, ascent};
}

}  // namespace runeset::formats

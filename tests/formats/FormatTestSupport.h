#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H
#include <png.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "FontFixture.h"
#include "runeset/EZEB.h"

// Helpers shared by the format tests. Everything here reads files on its own, without the
// library's readers, so the tests compare the library with an independent view.
namespace formats_test {

// Whether the pixel at (x, y) is ink.
using InkFn = std::function<bool(int x, int y)>;

// A glyph drawn as text: rows top first joined by '/', '#' for ink and '.' for paper.
std::string Art(int height, int width, const InkFn& ink);
// Glyph code of font drawn width pixels wide (its own width when width < 0); columns past the
// glyph's width are paper.
std::string FontArt(runeset::EZEB& font, uint8_t code, int width = -1);
// The same for a font recipe; a pixel other than 0 is ink.
std::string RecipeArt(const fixture::FontRecipe& recipe, uint8_t code, int width = -1);

// The font the font's own loader makes of recipe's bytes.
std::unique_ptr<runeset::EZEB> LoadRecipe(const fixture::FontRecipe& recipe);
// A recipe with mixed widths (0 among them, some wider than a byte) and a pattern that differs
// from glyph to glyph.
fixture::FontRecipe MixedRecipe(uint8_t height = 7);

// The glyphs of a PSF 1 or PSF 2 file, read by hand.
struct PsfImage {
    uint32_t count = 0, height = 0, width = 0;
    size_t start = 0, glyphBytes = 0;
    bool psf2 = false, hasTable = false;
    std::vector<uint8_t> bytes;
    std::string GlyphArt(uint32_t index) const;
    // Code 0..255 → the first glyph whose Unicode table entry names the Latin-1 character of
    // that number on its own (not in a sequence).
    std::map<uint32_t, uint32_t> Latin1Glyphs() const;
};
// The image of a PSF file; fails the calling test (and returns an empty image) when the bytes
// are not one.
PsfImage ParsePsf(std::vector<uint8_t> bytes);

// Builds PSF files for the readers: the pixel function gives ink (non-zero) or paper.
std::vector<uint8_t> Psf1Bytes(uint8_t height, uint8_t mode, const fixture::PixelFn& pixel);
struct Psf2Shape {
    uint32_t height = 16, width = 8, count = 256, headerSize = 32, flags = 0;
};
std::vector<uint8_t> Psf2Bytes(const Psf2Shape& shape, const fixture::PixelFn& pixel);

std::vector<uint8_t> Gzip(const std::vector<uint8_t>& bytes);
std::vector<uint8_t> Gunzip(const std::vector<uint8_t>& bytes);
// What a BDF text says each code 0..255 looks like (the first glyph given the code), worked out
// line by line from the text; its BITMAP rows must be as wide as their boxes.
struct BdfTextFont {
    int height = 0;
    std::map<int, std::string> glyphs;  // code → art
    int clipped = 0;                    // glyphs of those with ink outside their cells
};
BdfTextFont ReadBdfText(const std::string& text);
// Expects font to have the height and the glyphs of expected, a code it lacks being empty.
void ExpectGlyphsOfBdfText(runeset::EZEB& font, const BdfTextFont& expected);

// A face FreeType opens from bytes in memory, the first of the file; null when it cannot. It
// keeps its own copy of the bytes, which FreeType reads as long as the face lives.
struct FreeType {
    std::vector<uint8_t> bytes;
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    explicit FreeType(std::vector<uint8_t> fileBytes);
    ~FreeType();
    FreeType(const FreeType&) = delete;
    FreeType& operator=(const FreeType&) = delete;
};

// Glyph gid as FreeType draws it into a cell of rows x width placed baseline rows below the top,
// each cell pixel scale x scale of the image's, in Art's form followed by " advance " and the
// advance in pixels; ink outside the cell gives "outside", squares that are not whole "ragged".
// loadFlags: how FT_Load_Glyph loads it, to a monochrome image.
std::string DrawnArt(FT_Face face, FT_UInt gid, int rows, int width, int baseline, int scale = 1,
                     FT_Int32 loadFlags = FT_LOAD_DEFAULT);

// A decoded PNG picture: 3 bytes a pixel (red, green, blue), or 4 with alpha, rows top first.
struct Picture {
    uint32_t width = 0, height = 0;
    size_t channels = 3;
    std::vector<uint8_t> pixels;
    // Bytes of pixel (x, y).
    std::vector<uint8_t> At(uint32_t x, uint32_t y) const;
};
// The picture as libpng's simple reader decodes it, with its alpha when asked.
Picture DecodePng(const std::vector<uint8_t>& bytes, bool withAlpha = false);
// Makes libpng's writer png write its file into out.
void WritePngInto(png_structp png, std::vector<uint8_t>& out);
// A PNG file of width × height pixels of 4 bytes (red, green, blue, alpha), rows top first;
// interlaced (Adam7) when asked.
std::vector<uint8_t> RgbaPng(uint32_t width, uint32_t height, const std::vector<uint8_t>& rgba,
                             bool interlaced = false);

// Where Debian keeps its console fonts, and the name of each one installed there (.psf.gz), or
// one placeholder that the tests skip on when there are none.
inline const std::filesystem::path kConsoleFonts = "/usr/share/consolefonts";
std::vector<std::string> ConsoleFonts();
// Whether one of notes holds text.
bool HasNoteWith(const std::vector<std::string>& notes, const std::string& text);
// A test name made of the letters and digits of a file name.
std::string TestName(const std::string& file);

// What fontconfig's fc-query says of the font file at path, in format ("%{family}|%{spacing}").
std::string FcQuery(const std::filesystem::path& path, const std::string& format);

// What a shell command prints on its standard output.
std::string CommandOutput(const std::string& command);
// Runs a shell command and returns its exit status.
int RunCommand(const std::string& command);
// The argument quoted for the shell.
std::string ShellQuoted(const std::string& text);

}  // namespace formats_test

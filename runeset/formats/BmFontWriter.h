#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "runeset/formats/FontFormat.h"

// AngelCode BMFont fonts in their text form: a .fnt of "tag key=value ..." lines saying where
// each glyph lies on PNG pictures, its pages, which lie beside it.
namespace runeset::formats {

// Writes font as a BMFont text file at path and its one page beside it, named after it with
// "_0.png" ("font.fnt" gets "font_0.png"). Each glyph of width 1 or more is a rectangle of its
// width x the font's height on the page, in rows in code order one pixel apart; a glyph of width
// 0 shows nothing and advances nothing, so it gets no char line. The page is white, each pixel's
// byte its alpha, so ink 255 is opaque white and paper transparent. The ids are the characters of
// the glyphs under CharactersOf(options) (unicode=1), the code itself where the page gives none;
// without a code page they are the codes (unicode=0). The page and the .fnt are saved together,
// so a failure leaves both old files as they were. Throws FormatError.
std::vector<std::string> WriteBmFont(EZEB& font, const std::filesystem::path& path,
                                     const WriteOptions& options);

// The files WriteBmFont writes for path: its page, then path. The page lies beside the .fnt that
// path leads to, so one written through a symbolic link is found beside the file it reaches.
std::vector<std::filesystem::path> BmFontFiles(const std::filesystem::path& path);

}  // namespace runeset::formats

#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <variant>
#include <vector>

#include "runeset/EFontBaseService.h"
#include "runeset/formats/CSourceGlyphs.h"
#include "runeset/formats/FontFormat.h"

namespace runeset::formats {

// The codes a GFX font of options writes: those of its range from the first to the last glyph
// with a width. Chosen characters (a GFX font holds a range), what ChooseCSourceGlyphs refuses
// and a range of glyphs that all have width 0 are problems.
std::variant<std::vector<uint8_t>, CSourceProblem> ChooseGfxCodes(const CSourceOptions& options,
                                                                  EFontBaseService& service);

// An Adafruit GFX font: a header defining NameBitmaps, NameGlyphs and the GFXfont Name, in the
// form that library's own font headers take, which rely on its gfxfont.h being included first.
// Each glyph is cropped to its ink, its bits one stream from a new byte, leftmost pixel in the
// highest bit; xAdvance is the glyph's width, yOffset counts from the baseline (options.baseline
// or the guess of BaselineToWrite) and yAdvance is the font's height. The codes are those of
// options.c's range (every code by default) from the first to the last glyph with a width; the
// names come from options.c.name or the file name. Throws FormatError for a choice of glyphs
// the C export refuses, chosen characters (a GFX font holds a range), and a glyph or bitmap
// beyond what a GFXglyph can address.
std::vector<std::string> WriteGfx(EZEB& font, const std::filesystem::path& path,
                                  const WriteOptions& options);

}  // namespace runeset::formats

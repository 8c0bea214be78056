#pragma once

#include <string>

#include "runeset/EFontBaseService.h"
#include "runeset/formats/CSourceOptions.h"
#include "runeset/formats/FontFormat.h"

namespace runeset::formats {

// C source for firmware, as options.c chooses: a header (the name with ending .h) with an
// include guard, the sizes as macros and extern declarations, and beside it a source (the name
// itself, or with ending .c when the name is the header's) that defines the arrays: the glyphs'
// bytes, their widths, their offsets when the widths differ, and a table from code to glyph
// when the glyphs are chosen by character. Names come from options.c.name or the file name.
// Both files are saved together, so a failure leaves both old ones as they were. A choice that
// cannot be taken (see ChooseCSourceGlyphs) and a header name that C's #include "..." cannot
// hold literally throw FormatError.
std::vector<std::string> WriteCSource(EZEB& font, const std::filesystem::path& path,
                                      const WriteOptions& options);

// The files WriteCSource writes for path: the header, then the source.
std::vector<std::filesystem::path> CSourceFiles(const std::filesystem::path& path);

// The lines one glyph takes in the source: its code, its bytes in options' layout and a drawing
// of it in '#' and '.', the font being height rows high.
std::string CSourceGlyphText(EFontBaseService& service, uint8_t code, int height,
                             const CSourceOptions& options);

}  // namespace runeset::formats

#pragma once

#include "runeset/formats/FontFormat.h"

namespace runeset::formats {

// Fonts FreeType reads, from memory: TrueType and OpenType outlines (.ttf, .otf, .ttc), OpenType
// bitmaps (.otb), X11 PCF, Windows .fon and .fnt. Each code gets the glyph of its character
// under options.codePage (iso-8859-1 when none), as wide as its advance rounded (with
// options.fixed, the widest advance), its baseline at the ascent; codes whose character the font
// lacks stay empty. Outlines are drawn in monochrome at options.height rows (ascent plus descent)
// or options.pixelsPerEm, 16 rows when neither is given; bitmap fonts take the strike of that
// height, else their first. Throws FormatError naming what is wrong.
DecodedFont ReadFreeType(std::span<const uint8_t> bytes, const ReadOptions& options);

// Whether bytes are a Windows FNT font: version 0x0200 or 0x0300 and a size field that matches,
// or, for a resource padded to an alignment (less than 4 KB more), a header that holds together.
bool IsWindowsFnt(std::span<const uint8_t> bytes);

}  // namespace runeset::formats

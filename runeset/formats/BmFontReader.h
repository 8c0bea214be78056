#pragma once

#include <cstdint>
#include <span>

#include "runeset/formats/FontFormat.h"

// AngelCode BMFont fonts in their text form (BmFontWriter.h), read with their PNG pages.
namespace runeset::formats {

// Whether bytes are a BMFont text file: its first line starts with "info " (after a UTF-8 byte
// order mark, if any).
bool IsBmFontText(std::span<const uint8_t> bytes);

// The font in a BMFont text file, its pages read from the PNG files it names in options.folder.
// The height is common's lineHeight (1 to 255), the baseline its base. Each char line gives the
// glyph at the code of its id: with unicode=1 and options.codePage, the code of that character
// under the page (or the id itself where the page leaves that code unused, as the writer names
// such glyphs); otherwise ids 0 to 255 are the codes. The glyph is as wide as its xadvance (0 to
// 255), its rectangle of the page placed xoffset, yoffset into the cell; what falls outside the
// cell is cut off. A pixel's byte is its chnl channel (1 blue, 2 green, 4 red, 8 alpha), or for
// all channels (15) its brightness laid on black, so white ink on a transparent page and on a
// black one both read as written. Keys and tags it has no use for (kernings) are skipped, in any
// order. A page file that several page lines name is read once. Throws FormatError, naming the
// line where one is at fault, for a file that does not parse, a page that is missing or no PNG
// picture, a page whose path leads outside options.folder (links followed), and a glyph outside
// its page.
DecodedFont ReadBmFont(std::span<const uint8_t> bytes, const ReadOptions& options);

}  // namespace runeset::formats

#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "runeset/EZEB.h"
#include "runeset/formats/FontFormat.h"
#include "runeset/formats/SfntFont.h"

namespace runeset::formats {

// Writes a font as a TrueType font (.ttf) whose outlines are its pixels: each glyph's ink is
// split into rectangles that do not overlap (runs of a row, merged with equal runs of the rows
// below), each a closed contour turning clockwise, on a grid of whole font units per pixel, so
// the font draws crisp at its height and at every multiple of it. The other tables are the ones
// every sfnt of ours shares (SfntFont); with strike, the font's bitmap strike at its height
// (EBLC/EBDT) goes in too, for renderers that prefer it at that size.
class TtfWriter {
public:
    TtfWriter(EZEB& font, const SfntFont::Naming& naming, bool strike);
    // The whole file; throws FormatError for a font without pixels, a glyph with more rectangles
    // of ink than a TrueType glyph has points for, or a strike that cannot hold the font.
    std::vector<uint8_t> Write();

private:
    EZEB& font;
    SfntFont::Naming naming;
    bool strike;
};

// The writer of the format table: TtfWriter with the naming of options (SfntNaming) and its
// strike.
std::vector<std::string> WriteTtf(EZEB& font, const std::filesystem::path& path,
                                  const WriteOptions& options);

}  // namespace runeset::formats

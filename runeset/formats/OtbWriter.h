#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "runeset/EZEB.h"
#include "runeset/formats/FontFormat.h"
#include "runeset/formats/SfntFont.h"

namespace runeset::formats {

// Writes a font as an OpenType bitmap font (.otb), the form in which desktops still load bitmap
// fonts: an sfnt without outlines whose glyphs are embedded bitmaps (EBLC/EBDT), one strike at
// the font's height and more at whole multiples of it (each pixel k x k). The other tables are
// the ones every sfnt of ours shares (SfntFont), agreeing with the strike at the font's height.
class OtbWriter {
public:
    // scales: the strikes, each a multiple of the font's height, 1 among them.
    OtbWriter(EZEB& font, const SfntFont::Naming& naming, std::vector<uint8_t> scales);
    // The whole file; throws FormatError for a font without pixels, or one a strike cannot hold.
    std::vector<uint8_t> Write();

private:
    EZEB& font;
    SfntFont::Naming naming;
    std::vector<uint8_t> scales;
};

// The writer of the format table: OtbWriter with the family name, baseline and characters of
// options (FontNaming.h; iso-8859-1 when it names no code page) and its strikes.
std::vector<std::string> WriteOtb(EZEB& font, const std::filesystem::path& path,
                                  const WriteOptions& options);

}  // namespace runeset::formats

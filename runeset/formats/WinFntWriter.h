#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "runeset/CodePage.h"
#include "runeset/EZEB.h"
#include "runeset/formats/FontFormat.h"

namespace runeset::formats {

// Windows raster fonts: the font resource (.fnt), and the same resource wrapped in the resource
// file Windows loads (.fon).
class WinFntWriter {
public:
    struct Naming {
        std::string_view family;  // the face name; characters beyond ASCII become '?'
        uint8_t baseline = 0;     // the rows above the baseline, at most the height
        uint8_t charset = 0;      // the Windows character set the codes follow
    };

    WinFntWriter(EZEB& font, const Naming& naming);

    // The font resource: version 2 when every offset fits in 16 bits, else version 3. Each glyph
    // keeps its width, but a glyph of width 0 becomes 1 pixel wide (said in notes), its pixels
    // stored in columns 8 pixels wide, a row a byte. Throws FormatError for a font without rows.
    std::vector<uint8_t> Fnt(std::vector<std::string>& notes) const;
    // A resource file (a "new executable" holding a font directory and the fonts) for the font
    // resources fnts, one face each, as Windows ships the sizes of a font together.
    std::vector<uint8_t> Fon(std::span<const std::vector<uint8_t>> fnts) const;

    // The Windows character set for the codes of page, and where Windows has none, the one for
    // Windows' Latin page with a note saying so.
    static uint8_t CharsetOf(const CodePage& page, std::vector<std::string>& notes);

private:
    std::vector<uint8_t> Column(int code, int firstColumn) const;

    EZEB& font;
    std::string face;
    uint8_t baseline;
    uint8_t charset;
};

// The writers of the format table: Windows FNT (".fnt" when asked for by name) and FON, with the
// family name, baseline and characters of options (FontNaming.h).
std::vector<std::string> WriteWinFnt(EZEB& font, const std::filesystem::path& path,
                                     const WriteOptions& options);
std::vector<std::string> WriteFon(EZEB& font, const std::filesystem::path& path,
                                  const WriteOptions& options);

}  // namespace runeset::formats

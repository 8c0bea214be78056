#pragma once

#include <cstdint>

#include "runeset/EZEB.h"

namespace runeset::formats {

// The font's height and the width of its widest glyph.
struct FontExtent {
    uint8_t height = 0;
    uint8_t widest = 0;
};

// The extent of a font about to be written; throws FormatError when it has no pixels at all
// (height 0 or every width 0), which no format can show.
FontExtent ExtentToWrite(EZEB& font);

}  // namespace runeset::formats

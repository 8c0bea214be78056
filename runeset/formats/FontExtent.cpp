/*
 * Measures a font by asking for the metrics of all 256 codes, and refuses one without pixels.
 */
#include "runeset/formats/FontExtent.h"

#include <algorithm>

#include "runeset/formats/FormatError.h"

namespace runeset::formats {

FontExtent ExtentToWrite(EZEB& font) {
    FontExtent extent;
    for (int code = 0; code < 256; ++code) {
        uint8_t width = 0;
        // Each call fills in the height anew, so the last one stays; only the width needs a
        // maximum.
        font.GetCharMetrics(width, extent.height, uint8_t(code));
        extent.widest = std::max(extent.widest, width);
    }
    if (extent.height == 0)
        throw FormatError("the font has height 0, so there is nothing to write");
    if (extent.widest == 0)
        throw FormatError("every glyph has width 0, so there is nothing to write");
    return extent;
}

}  // namespace runeset::formats

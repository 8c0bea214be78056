/*
 * Checks length, magic and glyph size in that order; a file failing one of the first two keeps the
 * defaults in the fields not yet filled.
 */
#include "runeset/ZebHeader.h"

#include <algorithm>

namespace runeset {

ZebHeader ZebHeader::Of(std::span<const uint8_t> start, uint64_t fileSize) {
    ZebHeader header;
    if (start.size() < kSize || fileSize < kSize) return header;
    header.bytesAfter = fileSize - kSize;
    std::copy_n(start.begin(), header.start.size(), header.start.begin());
    if (!std::equal(std::begin(kMagic), std::end(kMagic), start.begin())) {
        header.fault = Fault::NotZeb;
        return header;
    }
    header.height = start[6];
    std::copy_n(start.begin() + 7, 256, header.widths.begin());
    for (uint8_t width : header.widths) header.glyphBytes += uint64_t{width} * header.height;
    // Height 16 with 256 widths of 8 announces 32768 bytes; fewer after the header is a fault,
    // more is not.
    header.fault = header.bytesAfter < header.glyphBytes ? Fault::GlyphsCutShort : Fault::None;
    return header;
}

}  // namespace runeset

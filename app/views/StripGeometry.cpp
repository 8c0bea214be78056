#include "views/StripGeometry.h"

#include <algorithm>

StripGeometry::StripGeometry(std::span<const uint8_t, 256> widths) {
    for (size_t code = 0; code < widths.size(); ++code)
        starts[code + 1] = starts[code] + widths[code] + 1;
}

int StripGeometry::CodeAt(int column) const {
    // Every glyph takes at least its separator, so the starts rise strictly.
    const auto after = std::upper_bound(starts.begin(), starts.end() - 1, column);
    return std::clamp(int(after - starts.begin()) - 1, 0, 255);
}

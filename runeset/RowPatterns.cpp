/*
 * Fills the table for all 256 masks: mask 5 gets ink at pixels 0 and 2.
 */
#include "runeset/RowPatterns.h"

namespace runeset {

void RowPatterns::Prepare(const uint8_t* paper, const uint8_t* ink) {
    for (int mask = 0; mask < 256; ++mask)
        for (int pixel = 0; pixel < kPixels; ++pixel)
            std::memcpy(patterns[mask] + pixel * 3, (mask >> pixel) & 1 ? ink : paper, 3);
}

}  // namespace runeset

#include "runeset/RowPatterns.h"

namespace runeset {

void RowPatterns::Prepare(const uint8_t* newPaper, const uint8_t* newInk) {
    if (prepared && std::memcmp(paper, newPaper, 3) == 0 && std::memcmp(ink, newInk, 3) == 0)
        return;
    std::memcpy(paper, newPaper, 3);
    std::memcpy(ink, newInk, 3);
    for (int mask = 0; mask < 256; ++mask)
        for (int pixel = 0; pixel < kPixels; ++pixel)
            std::memcpy(patterns[mask] + pixel * 3, (mask >> pixel) & 1 ? ink : paper, 3);
    prepared = true;
}

}  // namespace runeset

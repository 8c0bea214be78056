/*
 * Reads and checks the header first, as its height and widths size the block, then hands the block
 * over only once every byte has arrived.
 */
#include "runeset/ZebFile.h"

#include <algorithm>

namespace runeset {

ZebFile ZebFile::Read(std::FILE* file, uint64_t fileSize) {
    uint8_t start[ZebHeader::kSize];
    const size_t got = std::fread(start, 1, std::min<uint64_t>(fileSize, sizeof start), file);
    ZebFile read{ZebHeader::Of({start, got}, fileSize), std::nullopt};
    if (read.header.fault != ZebHeader::Fault::None) return read;
    GlyphBlock glyphs = GlyphBlock::ToBeFilled(read.header.height, read.header.widths);
    const auto block = glyphs.Bytes();
    const size_t stored = std::fread(block.data(), 1, block.size(), file);
    if (stored == block.size()) {
        read.glyphs = std::move(glyphs);
    } else {
        // Of found fileSize large enough, yet the read gave fewer bytes, as when the file shrank
        // meanwhile; bytesAfter now counts what really came.
        read.header.fault = ZebHeader::Fault::GlyphsCutShort;
        read.header.bytesAfter = stored;
    }
    return read;
}

}  // namespace runeset

/*
 * Turns ZEB data into a font by two routes, from bytes in memory or straight from an open file,
 * and saves a font back. Both readers obtain a header carrying a fault code, let CheckHeader turn
 * a fault into a FormatError, and only then use the glyph block. Failed input or output is
 * reported by separate exceptions.
 */
#include "runeset/formats/ZebFormat.h"

#include <algorithm>
#include <string>

#include "runeset/ZebFile.h"
#include "runeset/ZebHeader.h"
#include "runeset/formats/FontBuilder.h"
#include "runeset/formats/FormatError.h"

namespace runeset::formats {

namespace {

// Says what is wrong with a file of fileSize bytes that starts with header, if anything.
void CheckHeader(const ZebHeader& header, uint64_t fileSize) {
    switch (header.fault) {
        case ZebHeader::Fault::TooShort:
            throw FormatError("too short for a ZEB font: " + std::to_string(fileSize) +
                              " bytes, where the header alone takes 263");
        case ZebHeader::Fault::NotZeb:
            throw FormatError("not a ZEB font: it does not start with ZEB1.0");
        case ZebHeader::Fault::GlyphsCutShort:
            throw FormatError("the glyph data is cut short: the widths need " +
                              std::to_string(header.glyphBytes) +
                              " bytes after the header, the file has " +
                              std::to_string(header.bytesAfter));
        case ZebHeader::Fault::None:
            break;
    }
}

}  // namespace

DecodedFont ReadZeb(std::span<const uint8_t> bytes, const ReadOptions&) {
    const ZebHeader header =
        ZebHeader::Of(bytes.first(std::min(bytes.size(), ZebHeader::kSize)), bytes.size());
    CheckHeader(header, bytes.size());
    GlyphBlock glyphs = GlyphBlock::ToBeFilled(header.height, header.widths);
    const std::span<uint8_t> block = glyphs.Bytes();
    // Copies as many bytes as the block holds without checking the source, so CheckHeader must
    // have passed first; bytes after the block are ignored.
    std::copy_n(bytes.begin() + ZebHeader::kSize, block.size(), block.begin());
    return {FontHolding(std::move(glyphs)), {}};
}

DecodedFont ReadZebFile(std::FILE* file, uint64_t size, const ReadOptions&) {
    ZebFile read = ZebFile::Read(file, size);
    // Tested before the header: a read error can also leave too few bytes, which would then be
    // reported as a short file.
    if (std::ferror(file)) throw ReadFailure();
    CheckHeader(read.header, size);
    return {FontHolding(std::move(*read.glyphs)), {}};
}

std::vector<std::string> WriteZeb(EZEB& font, const std::filesystem::path& path,
                                  const WriteOptions&) {
    if (!font.Save(path.c_str())) throw WriteFailure();
    return {};
}

}  // namespace runeset::formats

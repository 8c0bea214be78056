#include "runeset/formats/ZebFormat.h"

#include <algorithm>
#include <string>

#include "runeset/formats/FontBuilder.h"
#include "runeset/formats/FormatError.h"

namespace runeset::formats {

namespace {

constexpr uint8_t kMagic[6] = {'Z', 'E', 'B', '1', '.', '0'};
constexpr size_t kHeaderSize = 263;  // magic, height, 256 widths

}  // namespace

DecodedFont ReadZeb(std::span<const uint8_t> bytes) {
    if (bytes.size() < kHeaderSize)
        throw FormatError("too short for a ZEB font: " + std::to_string(bytes.size()) +
                          " bytes, where the header alone takes 263");
    if (!std::equal(std::begin(kMagic), std::end(kMagic), bytes.begin()))
        throw FormatError("not a ZEB font: it does not start with ZEB1.0");

    const uint8_t height = bytes[6];
    const auto widths = bytes.subspan(7, 256);
    uint64_t glyphBytes = 0;
    for (uint8_t width : widths) glyphBytes += uint64_t{width} * height;
    if (bytes.size() - kHeaderSize < glyphBytes)
        throw FormatError("the glyph data is cut short: the widths need " +
                          std::to_string(glyphBytes) + " bytes after the header, the file has " +
                          std::to_string(bytes.size() - kHeaderSize));

    FontBuilder builder(height);
    size_t at = kHeaderSize;
    for (int code = 0; code < 256; ++code) {
        const auto glyph = builder.Glyph(uint8_t(code), widths[code]);
        std::copy_n(bytes.begin() + at, glyph.size(), glyph.begin());
        at += glyph.size();
    }
    return {builder.Build(), {}};
}

std::vector<std::string> WriteZeb(EZEB& font, const std::filesystem::path& path,
                                  const WriteOptions&) {
    if (!font.Save(path.c_str())) throw WriteFailure();
    return {};
}

}  // namespace runeset::formats

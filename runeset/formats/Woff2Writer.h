#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "runeset/EZEB.h"
#include "runeset/formats/FontFormat.h"

namespace runeset::formats {

// A TrueType font compressed as a web font (WOFF2); throws FormatError when the compressor
// refuses it.
std::vector<uint8_t> Woff2Of(std::span<const uint8_t> trueType);

// The writer of the format table: the TrueType font WriteTtf would write, as a web font.
std::vector<std::string> WriteWoff2(EZEB& font, const std::filesystem::path& path,
                                    const WriteOptions& options);

}  // namespace runeset::formats

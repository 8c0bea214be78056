#pragma once

#include "runeset/formats/FontFormat.h"

namespace runeset::formats {

// The editor's own format. The reader says what is wrong with a file (the font's own loader
// only says whether it worked); the writer is the font's own Save.
DecodedFont ReadZeb(std::span<const uint8_t> bytes, const ReadOptions& options);
// The same straight from a file into the font's glyph block, as the font's own loader reads.
DecodedFont ReadZebFile(std::FILE* file, uint64_t size, const ReadOptions& options);
std::vector<std::string> WriteZeb(EZEB& font, const std::filesystem::path& path,
                                  const WriteOptions& options);

}  // namespace runeset::formats

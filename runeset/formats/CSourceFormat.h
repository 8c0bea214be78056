#pragma once

#include "runeset/formats/FontFormat.h"

namespace runeset::formats {

// C source for firmware: a width table and one static const uint8_t array holding every
// glyph's rows, one bit per pixel, each glyph padded to the widest width so that glyph c
// starts at c × the glyph size. Names come from the file name.
std::vector<std::string> WriteCSource(EZEB& font, const std::filesystem::path& path,
                                      const WriteOptions& options);

}  // namespace runeset::formats

#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace runeset::formats {

// A count with its noun, in the singular for one: "1 glyph", "3 glyphs".
std::string Counted(uint64_t count, std::string_view noun);

}  // namespace runeset::formats

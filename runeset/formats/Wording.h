#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace runeset::formats {

// A count with its noun, in the singular for one: "1 glyph", "3 glyphs".
std::string Counted(uint64_t count, std::string_view noun);

// A file name made fit to name things inside a file: letters and digits stay, anything else
// becomes '_' ("my-font" gives "my_font").
std::string Sanitized(std::string_view stem);

}  // namespace runeset::formats

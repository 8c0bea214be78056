#pragma once

#include <string>
#include <string_view>

namespace runeset::formats {

// A file name made fit to name things inside a file: letters and digits stay, anything else
// becomes '_' ("my-font" gives "my_font").
std::string Sanitized(std::string_view stem);

}  // namespace runeset::formats

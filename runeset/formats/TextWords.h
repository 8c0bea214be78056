#pragma once

#include <string>
#include <string_view>

// Pieces of reading the text formats (BDF, BMFont) share.
namespace runeset::formats {

// Whether c is a space or tab (or a carriage return, vertical tab or form feed) within a line.
bool IsBlank(char c);
// s without the blanks at its start and end.
std::string_view Trim(std::string_view s);
// A name or value fit to quote in a message: at most 40 bytes (then "..."), each that is not
// printable ASCII shown as '?'.
std::string Shown(std::string_view s);

}  // namespace runeset::formats

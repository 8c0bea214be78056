#pragma once

#include <string>

namespace zebtool {

// The characters of text typed in the terminal's encoding (nl_langinfo(CODESET) of the
// LC_CTYPE locale the environment sets); throws ToolError for bytes that encoding does not make.
std::u32string FromTerminal(const std::string& text);

}  // namespace zebtool

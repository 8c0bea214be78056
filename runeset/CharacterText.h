#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace runeset {

// UTF-8 bytes of character; nothing for a value no UTF-8 sequence encodes.
std::string Utf8Of(char32_t character);
// The characters of UTF-8 text; a byte that starts no valid sequence stands for U+FFFD.
std::u32string DecodeUtf8(std::string_view text);
// Whether text is UTF-8 as the standard has it: no stray bytes, no overlong forms, no
// surrogates.
bool IsUtf8(std::string_view text);
// "U+20AC €": the code point, and the character itself where it shows something (not for the
// control characters).
std::string CharacterLabel(char32_t character);
// The first few of characters labelled and joined by commas, and how many more there are:
// "U+20AC €, U+0152 Œ, U+0153 œ and 4 more".
std::string FirstCharacters(std::span<const char32_t> characters, size_t few = 5);

}  // namespace runeset

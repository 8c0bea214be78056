#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace runeset::formats {

// Decodes the hexadecimal digits (either case) at the start of text into out, two digits a
// byte, an odd last digit filling the high half of its byte, as far as out has room; returns how
// many digits it took, stopping at the first other character. The bytes of out after those it
// decodes may change.
size_t DecodeHex(std::string_view text, std::span<uint8_t> out);

}  // namespace runeset::formats

#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace runeset::formats {

// The value of each hexadecimal digit, -1 for every other character, in a plain array: a file
// may hold hundreds of millions of digits, and even an unoptimized build indexes it in place.
struct HexDigitTable {
    int8_t values[256];
};
inline constexpr HexDigitTable kHexDigits = [] {
    HexDigitTable table{};
    for (int8_t& value : table.values) value = -1;
    for (int digit = 0; digit < 10; ++digit) table.values['0' + digit] = int8_t(digit);
    for (int digit = 10; digit < 16; ++digit)
        table.values['a' + digit - 10] = table.values['A' + digit - 10] = int8_t(digit);
    return table;
}();

inline int HexDigitValue(char c) { return kHexDigits.values[static_cast<unsigned char>(c)]; }

// Decodes the hexadecimal digits (either case) at the start of text into out, two digits a
// byte, an odd last digit filling the high half of its byte, as far as out has room; returns how
// many digits it took, stopping at the first other character. The bytes of out after those it
// decodes may change.
size_t DecodeHex(std::string_view text, std::span<uint8_t> out);

}  // namespace runeset::formats

/*
 * Appends four-byte tags and overwrites 32-bit numbers already in place.
 */
#include "runeset/formats/BigEndianBytes.h"

namespace runeset::formats {

void BigEndianBytes::Tag(std::string_view tag) {
    // Short tags are filled with spaces, "cvt" becoming "cvt ".
    for (size_t i = 0; i < 4; ++i) U8(i < tag.size() ? uint8_t(tag[i]) : uint8_t(' '));
}

void PutBigEndianU32(std::span<uint8_t> bytes, size_t offset, uint32_t value) {
    // Needs offset + 4 <= bytes.size(); shifts run 24, 16, 8, 0.
    for (size_t i = 0; i < 4; ++i) bytes[offset + i] = uint8_t(value >> (24 - 8 * i));
}

}  // namespace runeset::formats

/*
 * Appends numbers and padded text to one byte vector and overwrites numbers already in it; the
 * 32-bit methods go through the 16-bit ones, which settle the byte order.
 */
#include "runeset/formats/LittleEndianBytes.h"

#include <algorithm>

namespace runeset::formats {

void LittleEndianBytes::U16(uint16_t value) {
    U8(uint8_t(value));
    U8(uint8_t(value >> 8));
}

void LittleEndianBytes::U32(uint32_t value) {
    U16(uint16_t(value));
    U16(uint16_t(value >> 16));
}

void LittleEndianBytes::Text(std::string_view text, size_t size) {
    text = text.substr(0, size);
    bytes.insert(bytes.end(), text.begin(), text.end());
    // bytes.size() already counts the text here, so "ab" with size 4 gains two zeros.
    bytes.resize(bytes.size() + size - text.size());
}

void LittleEndianBytes::PutU16(size_t offset, uint16_t value) {
    bytes.at(offset) = uint8_t(value);
    bytes.at(offset + 1) = uint8_t(value >> 8);
}

void LittleEndianBytes::PutU32(size_t offset, uint32_t value) {
    PutU16(offset, uint16_t(value));
    PutU16(offset + 2, uint16_t(value >> 16));
}

}  // namespace runeset::formats

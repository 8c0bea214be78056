#include "runeset/formats/BigEndianBytes.h"

namespace runeset::formats {

void BigEndianBytes::U16(uint16_t value) {
    bytes.push_back(uint8_t(value >> 8));
    bytes.push_back(uint8_t(value));
}

void BigEndianBytes::U32(uint32_t value) {
    U16(uint16_t(value >> 16));
    U16(uint16_t(value));
}

void BigEndianBytes::Tag(std::string_view tag) {
    for (size_t i = 0; i < 4; ++i) U8(i < tag.size() ? uint8_t(tag[i]) : uint8_t(' '));
}

void BigEndianBytes::PutU32(size_t offset, uint32_t value) {
    for (size_t i = 0; i < 4; ++i) bytes[offset + i] = uint8_t(value >> (24 - 8 * i));
}

}  // namespace runeset::formats

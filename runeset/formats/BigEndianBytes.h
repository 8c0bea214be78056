#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace runeset::formats {

// Overwrites the four bytes of bytes at offset with value, most significant first.
void PutBigEndianU32(std::span<uint8_t> bytes, size_t offset, uint32_t value);

// Bytes written most significant first, as sfnt tables (OpenType, TrueType) hold their numbers.
class BigEndianBytes {
public:
    void U8(uint8_t value) { bytes.push_back(value); }
    void I8(int8_t value) { bytes.push_back(uint8_t(value)); }
    void U16(uint16_t value) {
        bytes.push_back(uint8_t(value >> 8));
        bytes.push_back(uint8_t(value));
    }
    void I16(int16_t value) { U16(uint16_t(value)); }
    void U32(uint32_t value) {
        U16(uint16_t(value >> 16));
        U16(uint16_t(value));
    }
    // The four characters of an sfnt tag ("head").
    void Tag(std::string_view tag);
    void Append(std::span<const uint8_t> more) {
        bytes.insert(bytes.end(), more.begin(), more.end());
    }
    // Overwrites the four bytes at offset, written before, with value.
    void PutU32(size_t offset, uint32_t value) { PutBigEndianU32(bytes, offset, value); }
    // Room for count bytes in all, so that a large table grows without moving.
    void Reserve(size_t count) { bytes.reserve(count); }
    // Zero bytes up to the next multiple of four, as sfnt tables are aligned.
    void PadTo4() { bytes.resize((bytes.size() + 3) / 4 * 4); }

    // Empty again, keeping its room for the next bytes.
    void Clear() { bytes.clear(); }

    size_t Size() const { return bytes.size(); }
    std::span<const uint8_t> Bytes() const { return bytes; }
    std::vector<uint8_t> Take() { return std::move(bytes); }

private:
    std::vector<uint8_t> bytes;
};

}  // namespace runeset::formats

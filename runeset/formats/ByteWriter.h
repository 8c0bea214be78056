#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace runeset::formats {

// Overwrites the count bytes of bytes at offset with value, in order.
template <std::endian order>
void PutNumber(std::span<uint8_t> bytes, size_t offset, uint32_t value, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        const size_t shift = 8 * (order == std::endian::big ? count - 1 - i : i);
        bytes[offset + i] = uint8_t(value >> shift);
    }
}

// Numbers written into a growing run of bytes in one byte order: most significant byte first, as
// sfnt tables (OpenType, TrueType, WOFF2) hold them, or least significant first, as Windows font
// files do.
template <std::endian order>
class ByteWriter {
public:
    void U8(uint8_t value) { bytes.push_back(value); }
    void I8(int8_t value) { U8(uint8_t(value)); }
    void U16(uint16_t value) { Number(value, 2); }
    void I16(int16_t value) { U16(uint16_t(value)); }
    void U32(uint32_t value) { Number(value, 4); }
    // The characters of text, cut to size, then as many pad bytes as make it size bytes long.
    void Text(std::string_view text, size_t size, char pad = '\0') {
        text = text.substr(0, size);
        bytes.insert(bytes.end(), text.begin(), text.end());
        bytes.resize(bytes.size() + size - text.size(), uint8_t(pad));
    }
    // The four characters of an sfnt tag ("head"), padded with spaces.
    void Tag(std::string_view tag) { Text(tag, 4, ' '); }
    void Append(std::span<const uint8_t> more) {
        bytes.insert(bytes.end(), more.begin(), more.end());
    }
    // Zero bytes up to the next multiple of unit, as tables and resources are aligned.
    void PadTo(size_t unit) { bytes.resize((bytes.size() + unit - 1) / unit * unit); }
    // Overwrite the bytes at offset, written before, with value.
    void PutU16(size_t offset, uint16_t value) { Put(offset, value, 2); }
    void PutU32(size_t offset, uint32_t value) { Put(offset, value, 4); }
    // Room for count bytes in all, so that a large table grows without moving.
    void Reserve(size_t count) { bytes.reserve(count); }
    // Empty again, keeping its room for the next bytes.
    void Clear() { bytes.clear(); }

    size_t Size() const { return bytes.size(); }
    std::span<const uint8_t> Bytes() const { return bytes; }
    std::vector<uint8_t> Take() { return std::move(bytes); }

private:
    void Number(uint32_t value, size_t count) {
        bytes.resize(bytes.size() + count);
        Put(bytes.size() - count, value, count);
    }
    void Put(size_t offset, uint32_t value, size_t count) {
        PutNumber<order>(std::span(bytes).subspan(offset, count), 0, value, count);
    }

    std::vector<uint8_t> bytes;
};

using BigEndianBytes = ByteWriter<std::endian::big>;
using LittleEndianBytes = ByteWriter<std::endian::little>;

}  // namespace runeset::formats

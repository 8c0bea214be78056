#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace runeset::formats {

// Bytes written least significant first, as Windows font files hold their numbers.
class LittleEndianBytes {
public:
    void U8(uint8_t value) { bytes.push_back(value); }
    void U16(uint16_t value);
    void U32(uint32_t value);
    // The characters of text, then as many zero bytes as make it size bytes long; text is cut
    // to size.
    void Text(std::string_view text, size_t size);
    void Append(std::span<const uint8_t> more) {
        bytes.insert(bytes.end(), more.begin(), more.end());
    }
    // Zero bytes up to the next multiple of unit.
    void PadTo(size_t unit) { bytes.resize((bytes.size() + unit - 1) / unit * unit); }
    // Overwrites the bytes at offset, written before, with value.
    void PutU16(size_t offset, uint16_t value);
    void PutU32(size_t offset, uint32_t value);

    size_t Size() const { return bytes.size(); }
    std::span<const uint8_t> Bytes() const { return bytes; }
    std::vector<uint8_t> Take() { return std::move(bytes); }

private:
    std::vector<uint8_t> bytes;
};

}  // namespace runeset::formats

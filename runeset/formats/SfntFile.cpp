#include "runeset/formats/SfntFile.h"

#include <span>

namespace runeset::formats {

namespace {

constexpr size_t kHeadAdjustment = 8;  // where checkSumAdjustment lies in head
constexpr uint32_t kWholeFileSum = 0xB1B0AFBA;

// The sum of bytes as big-endian 32-bit numbers, the last one padded with zeros.
uint32_t CheckSum(std::span<const uint8_t> bytes) {
    uint32_t sum = 0;
    const size_t whole = bytes.size() / 4 * 4;
    for (size_t at = 0; at < whole; at += 4)
        sum += uint32_t(bytes[at]) << 24 | uint32_t(bytes[at + 1]) << 16 |
               uint32_t(bytes[at + 2]) << 8 | bytes[at + 3];
    for (size_t at = whole; at < bytes.size(); ++at)
        sum += uint32_t(bytes[at]) << (24 - 8 * (at % 4));
    return sum;
}

}  // namespace

void BinarySearchFields(BigEndianBytes& out, uint16_t count, uint16_t entrySize) {
    uint16_t power = 1, log = 0;
    while (power * 2 <= count) {
        power = uint16_t(power * 2);
        ++log;
    }
    out.U16(uint16_t(power * entrySize));            // searchRange
    out.U16(log);                                    // entrySelector
    out.U16(uint16_t((count - power) * entrySize));  // rangeShift
}

void SfntFile::Add(const std::string& tag, std::vector<uint8_t> table) {
    tables[tag] = std::move(table);
}

std::vector<uint8_t> SfntFile::Bytes() const {
    const auto count = uint16_t(tables.size());
    BigEndianBytes file;
    size_t size = 12 + 16 * size_t(count);
    for (const auto& [tag, table] : tables) size += (table.size() + 3) / 4 * 4;
    file.Reserve(size);
    file.U32(0x00010000);
    file.U16(count);
    BinarySearchFields(file, count, 16);
    uint32_t offset = uint32_t(12 + 16 * count);
    size_t headOffset = 0;
    // Every table starts on a word of the file, so the file's sum is the directory's and theirs.
    uint32_t tablesSum = 0;
    // std::map orders tags by their bytes, as the directory must be.
    for (const auto& [tag, table] : tables) {
        const uint32_t sum = CheckSum(table);
        tablesSum += sum;
        file.Tag(tag);
        file.U32(sum);
        file.U32(offset);
        file.U32(uint32_t(table.size()));
        if (tag == "head") headOffset = offset;
        offset += uint32_t((table.size() + 3) / 4 * 4);
    }
    const uint32_t fileSum = CheckSum(file.Bytes()) + tablesSum;
    for (const auto& [tag, table] : tables) {
        file.Append(table);
        file.PadTo(4);
    }
    if (tables.contains("head")) file.PutU32(headOffset + kHeadAdjustment, kWholeFileSum - fileSum);
    return file.Take();
}

}  // namespace runeset::formats

#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "runeset/formats/ByteWriter.h"

namespace runeset::formats {

// The fields that speed up a binary search over count entries of entrySize bytes each, as the
// table directory and a format 4 character map keep them: searchRange (entrySize times the
// largest power of two at most count), entrySelector (that power's log2) and rangeShift.
void BinarySearchFields(BigEndianBytes& out, uint16_t count, uint16_t entrySize);

// An sfnt font file (TrueType outlines or none: 0x00010000) put together from its tables: the
// table directory, every table aligned to four bytes with its checksum, and the head table's
// checkSumAdjustment, which makes the whole file sum to 0xB1B0AFBA.
class SfntFile {
public:
    // Adds the table of tag ("head", "OS/2"); tables are written in tag order.
    void Add(const std::string& tag, std::vector<uint8_t> table);
    // The whole file.
    std::vector<uint8_t> Bytes() const;

private:
    std::map<std::string, std::vector<uint8_t>> tables;
};

}  // namespace runeset::formats

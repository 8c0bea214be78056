#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace runeset::formats {

// Whether bytes start like a gzip file.
bool IsGzip(std::span<const uint8_t> bytes);

// The decompressed contents of gzip data (several members are joined, as gzip does).
// Throws FormatError when the data is damaged, ends early or would grow beyond limit bytes.
std::vector<uint8_t> Gunzip(std::span<const uint8_t> bytes, size_t limit);

}  // namespace runeset::formats

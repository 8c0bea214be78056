#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>

#include "runeset/formats/ByteBuffer.h"

namespace runeset::formats {

// Whether bytes start like a gzip file.
bool IsGzip(std::span<const uint8_t> bytes);

// Fills as much of room as it can with the next bytes of some input and returns how many, 0 at
// its end. Throws FormatError when the input cannot be read.
using ByteSource = std::function<size_t(std::span<uint8_t> room)>;

// The size gzip data ending in trailer (its last 4 bytes or more) claims to decompress to, modulo
// 2^32 and of its last member only; a hint, never to be trusted.
size_t GzipClaimedSize(std::span<const uint8_t> trailer);

// The decompressed contents of the gzip data source gives (several members are joined, as gzip
// does), reading it piece by piece so that only the contents are held; room for claimedSize bytes
// (GzipClaimedSize) is taken at the start. Throws FormatError when the data is damaged, ends early
// or would grow beyond limit bytes; no more than limit + 1 bytes are ever taken for them.
ByteBuffer Gunzip(const ByteSource& source, size_t limit, size_t claimedSize);
// The same for gzip data in memory.
ByteBuffer Gunzip(std::span<const uint8_t> bytes, size_t limit);

}  // namespace runeset::formats

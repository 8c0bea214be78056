#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>

namespace runeset {

// Writes the pieces, in order, to path without ever leaving a damaged file behind: the bytes go
// to a new temporary file in the same folder, which is flushed to disk and renamed over the
// target. A symbolic link is followed to the file it names; an existing file keeps its permission
// bits; a target that exists and is not a regular file, or that this process may not write, is
// refused. Returns false with errno set (the old file untouched, no temporary file left) when
// anything fails.
bool SaveFileSafely(const char* path, std::initializer_list<std::span<const uint8_t>> pieces);

}  // namespace runeset

#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>

namespace runeset {

// Writes the pieces, in order, to path without ever leaving a damaged file behind. Symbolic
// links are followed by the system, as any open follows them (so its protection of links in
// shared folders applies). The bytes go to a new temporary file beside the file, which is
// synced to disk and then:
// - renamed over the file, given its owner, group and permission bits, where the saving user may
//   give them and the file has no other hard links;
// - otherwise copied into the file itself, which keeps its owner, group, links and bits; the
//   temporary file is removed after success, and kept (complete) if that copy fails.
// A replaced file keeps its extended attributes, its access control list among them; where one
// cannot be copied, the new content is written into the file as above.
// A saved file never carries the set-user-ID, set-group-ID or sticky bit. A file that is not a
// regular file, or that this process may not write, is refused. Returns false with errno set
// (the old file untouched, no temporary file left, but for the kept copy) when anything fails.
bool SaveFileSafely(const char* path, std::initializer_list<std::span<const uint8_t>> pieces);

// One file of several saved together.
struct FileToSave {
    const char* path = nullptr;
    std::span<const uint8_t> bytes;
};

// Saves files that belong together (a font and its page) as SaveFileSafely saves one, writing
// each complete beside its target before any takes its target's place, so that a failure to
// write any of them (a full disk) leaves every old file as it was. Only a failure while they
// take their places, one after another, can leave the first ones saved and not the rest. On
// failure, failing (when given) tells which file failed.
bool SaveFilesSafely(std::span<const FileToSave> files, size_t* failing = nullptr);

// Why a save failed with errno error, in words for the user: the system's text, or more where
// the last SaveFileSafely that failed on this thread knew more (a link the system would not
// follow, where the complete copy of a failed save in place was kept).
std::string SaveFailureReason(int error);

}  // namespace runeset

#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace runeset::formats {

// Bytes read or decompressed into one block from malloc that grows with realloc, never past a
// limit: glibc moves a large block by remapping its pages, so growing never holds the old and
// the new block at once, and memory not yet written takes no room.
class ByteBuffer {
public:
    ByteBuffer() = default;
    // Room for capacity bytes, none of them written. Throws std::bad_alloc.
    explicit ByteBuffer(size_t capacity);
    ~ByteBuffer();
    ByteBuffer(ByteBuffer&& other) noexcept;
    ByteBuffer& operator=(ByteBuffer&& other) noexcept;
    ByteBuffer(const ByteBuffer&) = delete;
    ByteBuffer& operator=(const ByteBuffer&) = delete;

    std::span<const uint8_t> Bytes() const { return {block, size}; }
    size_t Size() const { return size; }
    // The room after the bytes, grown first when there is none: the block doubles, but holds at
    // most limit bytes in all. Empty only when limit bytes are there. Throws std::bad_alloc.
    std::span<uint8_t> RoomUpTo(size_t limit);
    // Counts count more bytes, written into the room.
    void Added(size_t count) { size += count; }

private:
    uint8_t* block = nullptr;
    size_t size = 0;
    size_t capacity = 0;
};

}  // namespace runeset::formats

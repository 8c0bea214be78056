/*
 * Owns a malloc block that grows towards the caller's limit: RoomUpTo hands out the free tail, the
 * caller writes there and then reports the count through Added. Growing may move the block, so
 * spans taken before a later RoomUpTo can dangle.
 */
#include "runeset/formats/ByteBuffer.h"

#include <algorithm>
#include <cstdlib>
#include <new>
#include <utility>

namespace runeset::formats {

namespace {

// Small enough that a tiny file takes little, large enough that growing is rare.
constexpr size_t kFirstCapacity = size_t{64} << 10;

uint8_t* Reallocated(uint8_t* block, size_t capacity) {
    // At least 1 byte is asked for, because realloc to 0 may return null and pass for a failure.
    auto* grown = static_cast<uint8_t*>(std::realloc(block, std::max<size_t>(capacity, 1)));
    if (!grown) throw std::bad_alloc();
    return grown;
}

}  // namespace

ByteBuffer::ByteBuffer(size_t capacity)
    : block(Reallocated(nullptr, capacity)), capacity(capacity) {}

ByteBuffer::~ByteBuffer() { std::free(block); }

ByteBuffer::ByteBuffer(ByteBuffer&& other) noexcept
    : block(std::exchange(other.block, nullptr)),
      size(std::exchange(other.size, 0)),
      capacity(std::exchange(other.capacity, 0)) {}

ByteBuffer& ByteBuffer::operator=(ByteBuffer&& other) noexcept {
    if (this != &other) {
        std::free(block);
        block = std::exchange(other.block, nullptr);
        size = std::exchange(other.size, 0);
        capacity = std::exchange(other.capacity, 0);
    }
    return *this;
}

std::span<uint8_t> ByteBuffer::RoomUpTo(size_t limit) {
    if (size >= limit) return {};
    if (size == capacity) {
        // With limit 100000, a full block of 65536 grows to 100000, not 131072.
        const size_t grown = std::min(std::max(2 * capacity, kFirstCapacity), limit);
        block = Reallocated(block, grown);
        capacity = grown;
    }
    return {block + size, std::min(capacity, limit) - size};
}

}  // namespace runeset::formats

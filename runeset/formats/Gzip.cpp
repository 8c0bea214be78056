#include "runeset/formats/Gzip.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <string>

#include "runeset/formats/FormatError.h"

namespace runeset::formats {

namespace {

// zlib counts in unsigned int, so output goes through in slices.
constexpr size_t kOutputSlice = size_t{1} << 30;
constexpr size_t kInputPiece = size_t{64} << 10;

// Owns a zlib inflate stream that accepts gzip members only, and the piece of input it reads.
class Inflater {
public:
    Inflater() {
        if (inflateInit2(&stream, 15 + 16) != Z_OK)
            throw FormatError("cannot start gzip decompression");
    }
    ~Inflater() { inflateEnd(&stream); }
    Inflater(const Inflater&) = delete;
    Inflater& operator=(const Inflater&) = delete;

    // Moves the input not yet taken to the front of the piece and reads more after it; false at
    // the end of the input.
    bool ReadMore(const ByteSource& source) {
        if (stream.avail_in > 0) std::memmove(input.data(), stream.next_in, stream.avail_in);
        const size_t got = source(std::span(input).subspan(stream.avail_in));
        stream.next_in = input.data();
        stream.avail_in += static_cast<uInt>(got);
        return got > 0;
    }

    z_stream stream{};
    std::array<uint8_t, kInputPiece> input;
};

FormatError Damaged(const z_stream& stream) {
    return FormatError(std::string("damaged gzip data") +
                       (stream.msg ? std::string(": ") + stream.msg : std::string()));
}

FormatError TooLarge(size_t limit) {
    return FormatError("decompresses to more than " + std::to_string(limit >> 20) +
                       " MiB, far too much for a font");
}

}  // namespace

bool IsGzip(std::span<const uint8_t> bytes) {
    return bytes.size() >= 2 && bytes[0] == 0x1f && bytes[1] == 0x8b;
}

size_t GzipClaimedSize(std::span<const uint8_t> trailer) {
    if (trailer.size() < 4) return 0;
    const auto size = trailer.last(4);
    return size_t{size[0]} | size_t{size[1]} << 8 | size_t{size[2]} << 16 | size_t{size[3]} << 24;
}

ByteBuffer Gunzip(const ByteSource& source, size_t limit, size_t claimedSize) {
    const auto inflater = std::make_unique<Inflater>();
    z_stream& stream = inflater->stream;
    // Memory not written takes no room, so a false claim costs nothing.
    ByteBuffer out(std::min(claimedSize, limit) + 1);
    bool more = true;  // whether the source may have more input
    for (;;) {
        if (stream.avail_in == 0 && more) more = inflater->ReadMore(source);
        // One byte past the limit tells data that is too large from data that just fits.
        const auto room = out.RoomUpTo(limit + 1);
        if (room.empty()) throw TooLarge(limit);
        const size_t slice = std::min(room.size(), kOutputSlice);
        stream.next_out = room.data();
        stream.avail_out = static_cast<uInt>(slice);
        const int status = inflate(&stream, Z_NO_FLUSH);
        out.Added(slice - stream.avail_out);

        if (status == Z_STREAM_END) {
            // gzip joins members written one after another; other trailing bytes are ignored.
            while (stream.avail_in < 2 && more) more = inflater->ReadMore(source);
            if (!IsGzip({stream.next_in, stream.avail_in})) break;
            if (inflateReset(&stream) != Z_OK) throw Damaged(stream);
        } else if (status == Z_BUF_ERROR) {
            if (!more && stream.avail_in == 0) throw FormatError("the gzip data ends early");
        } else if (status != Z_OK) {
            throw Damaged(stream);
        }
    }
    if (out.Size() > limit) throw TooLarge(limit);
    return out;
}

ByteBuffer Gunzip(std::span<const uint8_t> bytes, size_t limit) {
    return Gunzip(
        [&](std::span<uint8_t> room) {
            const size_t count = std::min(room.size(), bytes.size());
            std::copy_n(bytes.begin(), count, room.begin());
            bytes = bytes.subspan(count);
            return count;
        },
        limit, GzipClaimedSize(bytes));
}

}  // namespace runeset::formats

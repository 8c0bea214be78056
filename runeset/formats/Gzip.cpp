#include "runeset/formats/Gzip.h"

#include <zlib.h>

#include <algorithm>
#include <string>

#include "runeset/formats/FormatError.h"

namespace runeset::formats {

namespace {

// Owns a zlib inflate stream that accepts gzip members only.
class Inflater {
public:
    Inflater() {
        if (inflateInit2(&stream, 15 + 16) != Z_OK)
            throw FormatError("cannot start gzip decompression");
    }
    ~Inflater() { inflateEnd(&stream); }
    Inflater(const Inflater&) = delete;
    Inflater& operator=(const Inflater&) = delete;
    z_stream stream{};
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

std::vector<uint8_t> Gunzip(std::span<const uint8_t> bytes, size_t limit) {
    // zlib counts in unsigned int, so input and output go through in slices.
    constexpr size_t kInputSlice = size_t{1} << 30;
    constexpr size_t kOutputChunk = size_t{64} << 10;
    Inflater inflater;
    z_stream& stream = inflater.stream;
    std::vector<uint8_t> out;
    size_t fed = 0;
    for (;;) {
        if (stream.avail_in == 0 && fed < bytes.size()) {
            const size_t slice = std::min(bytes.size() - fed, kInputSlice);
            stream.next_in = const_cast<Bytef*>(bytes.data() + fed);
            stream.avail_in = static_cast<uInt>(slice);
            fed += slice;
        }
        if (out.size() > limit) throw TooLarge(limit);
        const size_t used = out.size();
        const size_t room = std::min(kOutputChunk, limit + 1 - used);
        out.resize(used + room);
        stream.next_out = out.data() + used;
        stream.avail_out = static_cast<uInt>(room);
        const int status = inflate(&stream, Z_NO_FLUSH);
        out.resize(used + room - stream.avail_out);

        if (status == Z_STREAM_END) {
            // gzip joins members written one after another; other trailing bytes are ignored.
            const size_t left = stream.avail_in + (bytes.size() - fed);
            if (!IsGzip(bytes.last(left))) break;
            if (inflateReset(&stream) != Z_OK) throw Damaged(stream);
        } else if (status == Z_BUF_ERROR) {
            if (fed == bytes.size() && stream.avail_in == 0)
                throw FormatError("the gzip data ends early");
        } else if (status != Z_OK) {
            throw Damaged(stream);
        }
    }
    if (out.size() > limit) throw TooLarge(limit);
    return out;
}

}  // namespace runeset::formats

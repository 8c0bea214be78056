#include "runeset/formats/CGlyphBytes.h"

namespace runeset::formats {

namespace {

// Bits added one by one to a growing run of bytes, at the end of the byte the order gives first.
class BitStream {
public:
    explicit BitStream(CBitOrder order) : order(order) {}

    void Add(bool ink) {
        if (used == 0) bytes.push_back(0);
        if (ink) bytes.back() |= uint8_t(order == CBitOrder::Msb ? 0x80u >> used : 1u << used);
        used = (used + 1) % 8;
    }
    // The next bit starts a new byte.
    void Align() { used = 0; }
    std::vector<uint8_t> Take() { return std::move(bytes); }

private:
    CBitOrder order;
    std::vector<uint8_t> bytes;
    int used = 0;  // bits of the last byte already given
};

constexpr int kPageRows = 8;

// Calls run(x, y) for each pixel in the order the layout writes them, and ended() after each row
// or page column.
template <typename Run, typename Ended>
void Visit(CLayout layout, int width, int height, Run run, Ended ended) {
    if (layout == CLayout::Rows) {
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) run(x, y);
            ended();
        }
        return;
    }
    for (int top = 0; top < height; top += kPageRows) {
        for (int x = 0; x < width; ++x) {
            for (int y = top; y < top + kPageRows && y < height; ++y) run(x, y);
            ended();
        }
    }
}

}  // namespace

std::vector<uint8_t> GlyphBytes(EFontBaseService& service, uint8_t code, int width, int height,
                                const CSourceOptions& options) {
    BitStream stream(BitOrderOf(options));
    Visit(
        options.layout, width, height,
        [&](int x, int y) { stream.Add(service.GetPixel(code, x, y, 0) != 0); },
        [&] {
            if (options.packing == CPacking::Bytes) stream.Align();
        });
    return stream.Take();
}

size_t GlyphByteCount(int width, int height, const CSourceOptions& options) {
    const auto bits = [](size_t count) { return (count + 7) / 8; };
    if (options.packing == CPacking::Bits) return bits(size_t(width) * size_t(height));
    if (options.layout == CLayout::Rows) return size_t(height) * bits(size_t(width));
    return size_t(width) * bits(size_t(height));
}

}  // namespace runeset::formats

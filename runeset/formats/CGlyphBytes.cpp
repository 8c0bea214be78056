/*
 * Packs a glyph's pixels into bits by walking them in the layout's order and feeding each to a
 * BitWriter, which is aligned after each run under byte packing.
 */
#include "runeset/formats/CGlyphBytes.h"

#include "runeset/formats/BitWriter.h"

namespace runeset::formats {

namespace {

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
            // The last page stops at the glyph's height: with 10 rows, its columns hold rows 8 and
            // 9.
            for (int y = top; y < top + kPageRows && y < height; ++y) run(x, y);
            ended();
        }
    }
}

}  // namespace

std::vector<uint8_t> GlyphBytes(EFontBaseService& service, uint8_t code, int width, int height,
                                const CSourceOptions& options) {
    std::vector<uint8_t> bytes;
    BitWriter stream(bytes, BitOrderOf(options));
    Visit(
        options.layout, width, height,
        [&](int x, int y) { stream.Add(service.GetPixel(code, x, y, 0) != 0); },
        [&] {
            if (options.packing == CPacking::Bytes) stream.Align();
        });
    return bytes;
}

// Must agree with GlyphBytes, since offsets are summed from it. A glyph 10 wide and 12 high takes
// 12 * 2 = 24 bytes by rows, 10 * 2 = 20 by page columns, and 120 / 8 = 15 as one bit stream.
size_t GlyphByteCount(int width, int height, const CSourceOptions& options) {
    const auto bits = [](size_t count) { return (count + 7) / 8; };
    if (options.packing == CPacking::Bits) return bits(size_t(width) * size_t(height));
    if (options.layout == CLayout::Rows) return size_t(height) * bits(size_t(width));
    return size_t(width) * bits(size_t(height));
}

}  // namespace runeset::formats

#include "runeset/FontHeight.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>

#include "runeset/EFontBaseService.h"
#include "runeset/GlyphBlock.h"

namespace runeset {

namespace {

// The rows a height change adds (or removes) at each edge of every glyph.
struct EdgeRows {
    int top;
    int bottom;
};

EdgeRows RowsAtEdges(int oldHeight, int newHeight, RowEdge edge) {
    const int difference = std::abs(newHeight - oldHeight);
    const int top = std::abs(RowsAddedAtTop(oldHeight, newHeight, edge));
    return {top, difference - top};
}

// Fills out from the rows in added, taking them from its front, and with paper where it runs out.
void TakeRows(std::span<uint8_t> out, std::span<const uint8_t>& added) {
    const size_t taken = std::min(out.size(), added.size());
    if (taken > 0) std::memcpy(out.data(), added.data(), taken);
    std::memset(out.data() + taken, 0, out.size() - taken);
    added = added.subspan(taken);
}

}  // namespace

int RowsAddedAtTop(int oldHeight, int newHeight, RowEdge edge) {
    const int difference = newHeight - oldHeight;
    return edge == RowEdge::Top ? difference : edge == RowEdge::Both ? difference / 2 : 0;
}

std::vector<uint8_t> SetFontHeight(EFontBaseService& service, uint8_t height, RowEdge edge,
                                   std::span<const uint8_t> added) {
    const int oldHeight = service.GetHeight();
    if (height == oldHeight) return {};
    std::array<uint8_t, 256> widths;
    size_t widthSum = 0;
    for (int code = 0; code < 256; ++code) {
        widths[size_t(code)] = service.GetCharWidth(uint8_t(code));
        widthSum += widths[size_t(code)];
    }
    const EdgeRows rows = RowsAtEdges(oldHeight, height, edge);
    const bool growing = height > oldHeight;
    const int keptRows = std::min<int>(oldHeight, height);

    // Everything is allocated before the font is touched, so a failure leaves it as it was.
    GlyphBlock block = GlyphBlock::ToBeFilled(height, widths);
    std::vector<uint8_t> removed;
    if (!growing) removed.resize(widthSum * size_t(oldHeight - height));
    std::vector<uint8_t> unplaced;  // a glyph that does not lie whole in the block, read safely

    uint8_t* removedEnd = removed.data();
    const auto remove = [&removedEnd](const uint8_t* rows, size_t bytes) {
        if (bytes == 0) return;
        std::memcpy(removedEnd, rows, bytes);
        removedEnd += bytes;
    };
    for (int code = 0; code < 256; ++code) {
        const size_t width = widths[size_t(code)];
        if (width == 0) continue;
        const auto glyph = uint8_t(code);
        const uint8_t* old = service.GlyphRun(glyph).data();
        if (old == nullptr) {
            unplaced.resize(width * size_t(oldHeight));
            for (int y = 0; y < oldHeight; ++y)
                for (size_t x = 0; x < width; ++x)
                    unplaced[size_t(y) * width + x] = service.GetPixel(glyph, int(x), y, 0);
            old = unplaced.data();
        }
        const std::span<uint8_t> now = block.Glyph(glyph);
        const size_t top = width * size_t(rows.top), bottom = width * size_t(rows.bottom);
        const size_t kept = width * size_t(keptRows);
        if (growing) {
            TakeRows(now.first(top), added);
            if (kept > 0) std::memcpy(now.data() + top, old, kept);
            TakeRows(now.last(bottom), added);
        } else {
            remove(old, top);
            if (kept > 0) std::memcpy(now.data(), old + top, kept);
            remove(old + top + kept, bottom);
        }
    }
    service.Adopt(std::move(block));
    return removed;
}

}  // namespace runeset

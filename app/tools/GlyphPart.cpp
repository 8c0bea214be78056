/*
 * Copies rectangles of glyph pixels out into a part that carries its own position, and writes them
 * back. Lift records where the pixels came from but leaves the glyph untouched; the source turns
 * to paper only in ClearSource, which DropInto calls first.
 */
#include "tools/GlyphPart.h"

#include <utility>

namespace {

constexpr uint8_t kPaper = 0;

// Pixels are stored row by row: in a glyph 8 wide, x 3, y 2 is index 19.
size_t IndexOf(const runeset::GlyphPixels& glyph, int x, int y) {
    return size_t(y) * size_t(glyph.width) + size_t(x);
}

}  // namespace

QRect GlyphRect(const runeset::GlyphPixels& glyph) { return {0, 0, glyph.width, glyph.height}; }

runeset::GlyphPixels CopyArea(const runeset::GlyphPixels& glyph, const QRect& area) {
    runeset::GlyphPixels copy{area.width(), area.height(), {}};
    copy.pixels.reserve(size_t(area.width()) * size_t(area.height()));
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            copy.pixels.push_back(glyph.pixels[IndexOf(glyph, x, y)]);
    return copy;
}

void FillArea(runeset::GlyphPixels& glyph, const QRect& area, uint8_t value) {
    // When area misses the glyph the intersection is empty, its bottom lies above its top, and the
    // loops don't run.
    const QRect onGlyph = area & GlyphRect(glyph);
    for (int y = onGlyph.top(); y <= onGlyph.bottom(); ++y)
        for (int x = onGlyph.left(); x <= onGlyph.right(); ++x)
            glyph.pixels[IndexOf(glyph, x, y)] = value;
}

GlyphPart::GlyphPart(runeset::GlyphPixels pixels, QPoint position, const QRect& source)
    : pixels(std::move(pixels)), position(position), source(source) {}

GlyphPart GlyphPart::Lift(const runeset::GlyphPixels& glyph, const QRect& area) {
    const QRect onGlyph = area & GlyphRect(glyph);
    return GlyphPart(CopyArea(glyph, onGlyph), onGlyph.topLeft(), onGlyph);
}

GlyphPart GlyphPart::Float(runeset::GlyphPixels pixels) {
    // The empty source makes ClearSource a no-op, so dropping a pasted part erases nothing else.
    return GlyphPart(std::move(pixels), QPoint(0, 0), QRect());
}

uint8_t GlyphPart::At(QPoint at) const {
    const QPoint inPart = at - position;
    return pixels.pixels[IndexOf(pixels, inPart.x(), inPart.y())];
}

void GlyphPart::ClearSource(runeset::GlyphPixels& glyph) const { FillArea(glyph, source, kPaper); }

void GlyphPart::DropInto(runeset::GlyphPixels& glyph) const {
    // Clearing must come first, since source and landing may overlap. A part lifted from columns 2
    // to 4 and moved right by one lands on 3 to 5; clearing afterwards would wipe columns 3 and 4
    // again.
    ClearSource(glyph);
    const QRect landing = Area() & GlyphRect(glyph);
    for (int y = landing.top(); y <= landing.bottom(); ++y)
        for (int x = landing.left(); x <= landing.right(); ++x)
            glyph.pixels[IndexOf(glyph, x, y)] = At(QPoint(x, y));
}

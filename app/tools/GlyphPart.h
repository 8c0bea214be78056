#pragma once

#include <QPoint>
#include <QRect>
#include <cstdint>

#include "runeset/GlyphTransforms.h"

// A rectangle of glyph pixels lifted off a glyph, or pasted, floating over it until it is
// dropped. It keeps every pixel value, also of the pixels that float beyond the glyph, so moving
// it out and back in loses nothing; only dropping cuts it to the glyph.
class GlyphPart {
public:
    // The pixels of glyph within area, cut to the glyph; dropping leaves paper where they were.
    static GlyphPart Lift(const runeset::GlyphPixels& glyph, const QRect& area);
    // pixels floating at the glyph's top left, lifted from no place of the glyph.
    static GlyphPart Float(runeset::GlyphPixels pixels);

    // Where the part floats now, in glyph pixels; it may reach beyond the glyph.
    QRect Area() const { return {position, QSize(pixels.width, pixels.height)}; }
    // Where it was lifted from; empty for a pasted part.
    const QRect& Source() const { return source; }
    const runeset::GlyphPixels& Pixels() const { return pixels; }
    // The value the part holds at glyph pixel at, which lies in Area().
    uint8_t At(QPoint at) const;

    void MoveBy(QPoint step) { position += step; }
    // Leaves paper in glyph where the part was lifted from.
    void ClearSource(runeset::GlyphPixels& glyph) const;
    // ClearSource, then the part's pixels where it floats, those that fall on glyph.
    void DropInto(runeset::GlyphPixels& glyph) const;

private:
    GlyphPart(runeset::GlyphPixels pixels, QPoint position, const QRect& source);

    runeset::GlyphPixels pixels;
    QPoint position;
    QRect source;
};

// Glyph pixels at a place of a glyph.

// The rectangle of glyph that holds its pixels.
QRect GlyphRect(const runeset::GlyphPixels& glyph);
// The pixels of glyph within area, which lies on glyph.
runeset::GlyphPixels CopyArea(const runeset::GlyphPixels& glyph, const QRect& area);
// Makes the pixels of glyph within area (cut to the glyph) value.
void FillArea(runeset::GlyphPixels& glyph, const QRect& area, uint8_t value);

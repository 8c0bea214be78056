#pragma once

#include <QImage>
#include <QRect>
#include <cstdint>
#include <functional>

class PaintBox;
class QPainter;

namespace runeset {
class EZEB;
}

// The 24-bit bitmaps both views keep: the font draws straight into them, and a paint shows only
// the part of a bitmap a paint box exposes, enlarged.
namespace views {

// Gives bitmap the size width x height; its pixels are kept when the size stays, and are
// undefined otherwise. Null when either side is 0.
void ResizeViewBitmap(QImage& bitmap, int width, int height);

// The pixels of a view bitmap, ready for writing. A copy that still shares them (a snapshot
// someone took) keeps the old contents: the bitmap first moves to pixels of its own.
uint8_t* OwnPixels(QImage& bitmap);

// Runs draw with font drawing into bitmap; the font holds on to no pixels afterwards.
void DrawInto(runeset::EZEB& font, QImage& bitmap, const std::function<void()>& draw);

// Has font draw glyph code at column x of bitmap, in the colours of attribute; the font holds
// on to no pixels afterwards.
void DrawGlyph(runeset::EZEB& font, QImage& bitmap, int x, int code, uint8_t attribute);

// Paints the part of bitmap that box exposes, each pixel as a square of factor x factor; gives
// the bitmap pixels painted.
QRect PaintScaled(PaintBox& box, const QImage& bitmap, int factor);

// Paints the pixels of area in bitmap that fall in exposed, each as a square of factor x factor,
// the area's top left at origin; gives the bitmap pixels painted.
QRect PaintScaled(QPainter& canvas, const QRect& exposed, const QImage& bitmap, const QRect& area,
                  QPoint origin, int factor);

}  // namespace views

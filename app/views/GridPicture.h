#pragma once

#include <QImage>
#include <QRect>
#include <QRgb>

namespace views {

// The glyph grid as the screen shows it, made in one pass over the part exposed: each pixel of a
// 24-bit view bitmap a square of zoom x zoom screen pixels, with a line of the line colour along
// its left and top edge from zoom 2 on. Painting it is one plain copy, where enlarging the bitmap
// and drawing hundreds of grid lines cost Qt many times the pixels they cover.
class GridPicture {
public:
    // Whether the picture at zoom has grid lines: below zoom 2 a line would cover every pixel,
    // so the picture shows the bare pixels.
    static bool HasLines(int zoom) { return zoom >= 2; }
    // Makes the picture of area (box coordinates, inside the bitmap enlarged zoom times) and
    // gives it: area's top left at the picture's top left, its size area's size. The picture
    // stays valid until the next call.
    const QImage& Make(const QImage& bitmap, int zoom, const QRect& area, QRgb line);

private:
    QImage picture;  // kept, as a paint follows every stroke step
};

}  // namespace views

#include "views/GridPicture.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace views {

namespace {

// A pixel of a 24-bit view bitmap, whose bytes run blue, green, red, as a 32-bit one.
QRgb PixelAt(const uchar* bytes) { return qRgb(bytes[2], bytes[1], bytes[0]); }

// One screen row through glyph pixels: a line at each pixel's left edge if lined, then its
// colour. The pixel's edges are stepped to, as a division for each would cost more than its
// pixels.
void MakeRow(const uchar* pixels, int zoom, const QRect& area, bool lined, QRgb line, QRgb* out) {
    const int end = area.right() + 1;
    int column = area.left() / zoom;
    for (int x = area.left(), edge = column * zoom; x < end; ++column, edge += zoom) {
        if (lined && x == edge) {
            *out++ = line;
            ++x;
        }
        const int next = std::min(edge + zoom, end);
        out = std::fill_n(out, std::max(next - x, 0), PixelAt(pixels + size_t(column) * 3));
        x = std::max(x, next);
    }
}

}  // namespace

const QImage& GridPicture::Make(const QImage& bitmap, int zoom, const QRect& area, QRgb line) {
    if (picture.width() < area.width() || picture.height() < area.height())
        picture = QImage(std::max(picture.width(), area.width()),
                         std::max(picture.height(), area.height()), QImage::Format_RGB32);
    const bool lined = HasLines(zoom);
    std::vector<QRgb> row(size_t(area.width()));
    int madeFor = -1;  // the glyph row the screen row in row shows
    for (int y = area.top(); y <= area.bottom(); ++y) {
        auto* out = reinterpret_cast<QRgb*>(picture.scanLine(y - area.top()));
        if (lined && y % zoom == 0) {
            std::fill_n(out, area.width(), line);
            continue;
        }
        if (y / zoom != madeFor) {
            madeFor = y / zoom;
            MakeRow(bitmap.constScanLine(madeFor), zoom, area, lined, line, row.data());
        }
        std::memcpy(out, row.data(), row.size() * sizeof(QRgb));
    }
    return picture;
}

}  // namespace views

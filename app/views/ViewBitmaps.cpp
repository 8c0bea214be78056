#include "views/ViewBitmaps.h"

#include <QPainter>
#include <cstring>
#include <memory>

#include "platform/PaintBox.h"
#include "runeset/EZEB.h"

namespace views {

namespace {

// Rows follow one another without padding, the layout of the font's drawing surface, so the
// font can draw straight into the bitmap.
QImage NewViewBitmap(int width, int height) {
    if (width <= 0 || height <= 0) return {};
    const qsizetype rowBytes = qsizetype(width) * 3;
    auto pixels = std::make_unique_for_overwrite<uchar[]>(size_t(rowBytes) * size_t(height));
    QImage bitmap(
        pixels.get(), width, height, rowBytes, QImage::Format_BGR888,
        [](void* owned) { delete[] static_cast<uchar*>(owned); }, pixels.get());
    if (!bitmap.isNull()) pixels.release();  // the bitmap frees them now
    return bitmap;
}

}  // namespace

void ResizeViewBitmap(QImage& bitmap, int width, int height) {
    if (bitmap.width() == width && bitmap.height() == height) return;  // keep the pixels
    bitmap = QImage();  // the old pixels go before the new ones are obtained
    bitmap = NewViewBitmap(width, height);
}

uint8_t* OwnPixels(QImage& bitmap) {
    if (!bitmap.isNull() && !bitmap.isDetached()) {
        QImage own = NewViewBitmap(bitmap.width(), bitmap.height());
        std::memcpy(own.bits(), bitmap.constBits(), size_t(bitmap.sizeInBytes()));
        bitmap = std::move(own);
    }
    return bitmap.bits();
}

void DrawInto(runeset::EZEB& font, QImage& bitmap, const std::function<void()>& draw) {
    if (bitmap.isNull()) return;
    font.SetSurfaceSize(bitmap.width(), bitmap.height());
    font.SetSurface(OwnPixels(bitmap));
    draw();
    // The font must never hold on to pixels a later resize may free.
    font.SetSurface(nullptr);
}

void DrawGlyph(runeset::EZEB& font, QImage& bitmap, int x, int code, uint8_t attribute) {
    DrawInto(font, bitmap, [&] {
        font.SetColorAttribute(attribute);
        font.DrawChar(x, 0, uint8_t(code));
    });
}

QRect PaintScaled(PaintBox& box, const QImage& bitmap, int factor) {
    return PaintScaled(*box.Canvas(), box.ClipRect(), bitmap, bitmap.rect(), QPoint(), factor);
}

QRect PaintScaled(QPainter& canvas, const QRect& exposed, const QImage& bitmap, const QRect& area,
                  QPoint origin, int factor) {
    const QRect seen = exposed.intersected(QRect(origin, area.size() * factor)).translated(-origin);
    if (seen.isEmpty()) return {};
    const QRect pixels = QRect(QPoint(seen.left() / factor, seen.top() / factor),
                               QPoint(seen.right() / factor, seen.bottom() / factor))
                             .translated(area.topLeft())
                             .intersected(bitmap.rect());
    if (pixels.isEmpty()) return {};
    // Qt scales 32-bit pixels on a fast path but 24-bit ones pixel by pixel, many times slower;
    // the exposed part is small enough to convert first.
    canvas.drawImage(
        QRect(origin + (pixels.topLeft() - area.topLeft()) * factor, pixels.size() * factor),
        bitmap.copy(pixels).convertToFormat(QImage::Format_RGB32));
    return pixels;
}

}  // namespace views

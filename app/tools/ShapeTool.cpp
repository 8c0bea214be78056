/*
 * Draws a line or rectangle by dragging: Press fixes the start and the button, Move shifts the
 * end, and Release commits the shape through ChangePixels under a stroke number of its own. While
 * the button is held, preview keeps the pixels that would change, and PaintOver lays them over the
 * grid without touching the glyph. Preview and release both get their points from Pixels and apply
 * the same filter.
 */
#include "tools/ShapeTool.h"

#include <QCoreApplication>
#include <QPainter>
#include <QRect>
#include <algorithm>

#include "commands/StrokeCommand.h"
#include "tools/PixelChange.h"
#include "tools/PixelLine.h"

namespace {

// The alpha tells a preview from finished pixels: this black over white paper shows as grey 95,
// and the white below over black ink as grey 190.
const QColor kInkPreview(0, 0, 0, 160);
const QColor kPaperPreview(255, 255, 255, 190);

QString UndoText(ShapeTool::Shape shape) {
    switch (shape) {
        case ShapeTool::Shape::Line:
            return QCoreApplication::translate("ShapeTool", "line");
        case ShapeTool::Shape::Rectangle:
            return QCoreApplication::translate("ShapeTool", "rectangle");
        case ShapeTool::Shape::FilledRectangle:
            break;
    }
    return QCoreApplication::translate("ShapeTool", "filled rectangle");
}

}  // namespace

ShapeTool::ShapeTool(FontDocument& document, Shape shape) : document(document), shape(shape) {}

std::vector<QPoint> ShapeTool::Pixels(Shape shape, QPoint from, QPoint to) {
    if (shape == Shape::Line) return PixelLine(from, to);
    const QRect box = SpannedRect(from, to);
    std::vector<QPoint> pixels;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x) {
            // Corners (1, 1) and (4, 3) span 12 pixels, 10 of them edge. A box one or two pixels
            // thick is all edge, so outline and filled come out alike.
            const bool edge =
                x == box.left() || x == box.right() || y == box.top() || y == box.bottom();
            if (edge || shape == Shape::FilledRectangle) pixels.emplace_back(x, y);
        }
    return pixels;
}

void ShapeTool::Press(Qt::MouseButton button, QPoint pixel) {
    // A second button pressed during a drag is ignored, and so is its release, which does not
    // match held.
    if (held != Qt::NoButton || (button != Qt::LeftButton && button != Qt::RightButton)) return;
    held = button;
    start = end = pixel;
    UpdatePreview();
}

void ShapeTool::Move(QPoint pixel) {
    // Moves within the same pixel would give the same preview, so they skip reading the glyph
    // again.
    if (held == Qt::NoButton || pixel == end) return;
    end = pixel;
    UpdatePreview();
}

void ShapeTool::UpdatePreview() {
    preview = ChangeablePixels(document, Pixels(shape, start, end), held == Qt::LeftButton);
}

void ShapeTool::Release(Qt::MouseButton button, QPoint pixel) {
    if (button != held) return;
    // held and preview are reset before the push, so a repaint it causes shows the new pixels
    // without the preview on top.
    held = Qt::NoButton;
    preview.clear();
    ChangePixels(document, StrokeCommand::NewStroke(), Pixels(shape, start, pixel),
                 button == Qt::LeftButton, UndoText(shape));
}

// Only the pixels the release would change are shown, in grey over their squares.
void ShapeTool::PaintOver(QPainter& canvas, int zoom) {
    if (held == Qt::NoButton) return;
    const bool ink = held == Qt::LeftButton;
    const int inset = zoom > 1 ? 1 : 0;  // the grid lines stay
    for (const QPoint& pixel : preview)
        canvas.fillRect(pixel.x() * zoom + inset, pixel.y() * zoom + inset, zoom - inset,
                        zoom - inset, ink ? kInkPreview : kPaperPreview);
}

QRect ShapeTool::PreviewArea() const {
    // Covers the whole span, including pixels that preview leaves out or that lie off the glyph.
    return held == Qt::NoButton ? QRect() : SpannedRect(start, end);
}

void ShapeTool::DrawPicture(QPainter& painter, Shape shape) {
    switch (shape) {
        case Shape::Line:
            painter.drawLine(QPointF(3, 13), QPointF(13, 3));
            break;
        case Shape::FilledRectangle:
            // The brush is the one difference between the two rectangle pictures; the outline is
            // shared.
            painter.setBrush(Qt::black);
            [[fallthrough]];
        case Shape::Rectangle:
            painter.drawRect(QRectF(3, 4, 10, 8));
            break;
    }
}

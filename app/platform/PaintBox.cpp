#include "platform/PaintBox.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QtMath>

namespace {

// Positions arrive in box coordinates, in fractions of a pixel under a fractional display
// scale; the handlers work in whole pixels, the one the pointer is on, so they are cut down
// rather than rounded.
QPoint BoxPosition(const QMouseEvent* event) {
    return {qFloor(event->position().x()), qFloor(event->position().y())};
}

}  // namespace

PaintBox::PaintBox(QWidget* parent) : QWidget(parent) {
    // Moves without a button held still reach OnMouseMove (the glyph editor's readout needs them).
    setMouseTracking(true);
}

void PaintBox::paintEvent(QPaintEvent* event) {
    if (!OnPaint) return;
    QPainter painter(this);
    canvas = &painter;
    clipRect = event->rect();
    OnPaint(this);
    canvas = nullptr;
    clipRect = QRect();
}

void PaintBox::mousePressEvent(QMouseEvent* event) {
    if (!OnMouseDown) return;
    const QPoint at = BoxPosition(event);
    OnMouseDown(event->button(), event->modifiers(), at.x(), at.y());
}

// While a button is held Qt keeps sending moves here, also from outside the box.
void PaintBox::mouseMoveEvent(QMouseEvent* event) {
    if (!OnMouseMove) return;
    const QPoint at = BoxPosition(event);
    OnMouseMove(event->modifiers(), at.x(), at.y());
}

void PaintBox::mouseReleaseEvent(QMouseEvent* event) {
    if (!OnMouseUp) return;
    const QPoint at = BoxPosition(event);
    OnMouseUp(event->button(), event->modifiers(), at.x(), at.y());
}

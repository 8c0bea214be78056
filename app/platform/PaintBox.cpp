#include "platform/PaintBox.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QtMath>

namespace {

constexpr int kFrameWidth = 2;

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
    if (hasFocus()) PaintFocus(painter);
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

// The style's own focus rectangle shows only after Tab; a click gives focus here too.
void PaintBox::PaintFocus(QPainter& painter) {
    const QColor highlight = palette().color(QPalette::Highlight);
    marked = FocusRegion();
    if (FocusMarks) {
        painter.setClipRegion(marked);
        painter.fillRect(marked.boundingRect(), highlight);
        return;
    }
    painter.setPen(QPen(highlight, kFrameWidth, Qt::DashLine));
    painter.setBrush(Qt::NoBrush);
    const int inset = kFrameWidth / 2;
    painter.drawRect(rect().adjusted(inset, inset, -inset, -inset));
}

void PaintBox::AcceptKeyboard() { setFocusPolicy(Qt::StrongFocus); }

QRegion PaintBox::FocusRegion() const { return FocusMarks ? FocusMarks() : QRegion(rect()); }

void PaintBox::MoveFocusMarks() {
    if (!hasFocus()) return;
    update(marked);
    update(FocusRegion());
}

void PaintBox::keyPressEvent(QKeyEvent* event) {
    if (!OnKeyDown || !OnKeyDown(event->key(), event->modifiers(), event->text()))
        QWidget::keyPressEvent(event);
}

void PaintBox::focusInEvent(QFocusEvent* event) {
    update(FocusRegion());
    QWidget::focusInEvent(event);
}

void PaintBox::focusOutEvent(QFocusEvent* event) {
    update(marked);
    QWidget::focusOutEvent(event);
}

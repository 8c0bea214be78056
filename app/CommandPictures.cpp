/*
 * Paints the program's command icons from lines and shapes instead of loading image files.
 * CommandPicture picks a drawing function by index and hands it to DrawnPicture, which runs it
 * once for each icon size on a new painter, so pens, brushes and transforms need no restoring.
 * Coordinates are those of a 16 x 16 canvas. Many edges lie on half units because a pen one unit
 * wide centred on 3.5 covers exactly 3 to 4, a whole pixel at the small size.
 */
#include "CommandPictures.h"

#include <QPainter>
#include <QPainterPath>

#include "DrawnPicture.h"

namespace {

const QColor kOutline(32, 32, 32);
const QColor kPaper(255, 255, 255);
const QColor kFolder(240, 200, 90);
const QColor kDisk(70, 110, 190);
const QColor kHint(40, 110, 200);
const QColor kExit(200, 60, 50);

// The width is in canvas units and grows with the painter's scale: 1.0 is one pixel at 16 and two
// at 32. The brush is left as it was.
void UsePen(QPainter& painter, const QColor& colour, qreal width = 1.0) {
    painter.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
}

// A sheet of paper with its top right corner folded.
void DrawNew(QPainter& painter) {
    UsePen(painter, kOutline);
    painter.setBrush(kPaper);
    painter.drawPolygon(
        QPolygonF({{3.5, 1.5}, {9.5, 1.5}, {12.5, 4.5}, {12.5, 14.5}, {3.5, 14.5}}));
    // Joins the two ends of the cut corner through (9.5, 4.5), which completes the triangle of the
    // fold.
    painter.drawPolyline(QPolygonF({{9.5, 1.5}, {9.5, 4.5}, {12.5, 4.5}}));
}

// A folder, its front flap open.
void DrawOpen(QPainter& painter) {
    UsePen(painter, kOutline);
    // The darker back goes first, so that the flap painted after it covers its lower part.
    painter.setBrush(kFolder.darker(115));
    painter.drawPolygon(
        QPolygonF({{1.5, 3.5}, {5.5, 3.5}, {7, 5}, {13.5, 5}, {13.5, 13.5}, {1.5, 13.5}}));
    painter.setBrush(kFolder);
    painter.drawPolygon(QPolygonF({{1.5, 13.5}, {4, 7.5}, {15.5, 7.5}, {13.5, 13.5}}));
}

// A diskette with its label and shutter.
void DrawSave(QPainter& painter) {
    UsePen(painter, kOutline);
    painter.setBrush(kDisk);
    painter.drawPolygon(
        QPolygonF({{1.5, 1.5}, {12.5, 1.5}, {14.5, 3.5}, {14.5, 14.5}, {1.5, 14.5}}));
    painter.setBrush(kPaper);
    painter.drawRect(QRectF(4.5, 1.5, 7, 5));
    painter.setBrush(QColor(200, 200, 200));
    painter.drawRect(QRectF(4.5, 9.5, 7, 5));
}

// A pencil, for the edit picture that no command shows today.
void DrawEdit(QPainter& painter) {
    UsePen(painter, kOutline);
    painter.setBrush(kFolder);
    painter.drawPolygon(QPolygonF({{2.5, 13.5}, {3.5, 10}, {11, 2.5}, {13.5, 5}, {6, 12.5}}));
}

// An "i" in a round sign.
void DrawAbout(QPainter& painter) {
    UsePen(painter, kHint.darker(130));
    painter.setBrush(kHint);
    painter.drawEllipse(QRectF(1.5, 1.5, 13, 13));
    // An outline would thicken these small shapes. Both span 7 to 9 and so sit on the disc's
    // centre line at 8.
    painter.setPen(Qt::NoPen);
    painter.setBrush(kPaper);
    painter.drawEllipse(QRectF(7, 3.5, 2, 2));
    painter.drawRect(QRectF(7, 6.5, 2, 6));
}

// An open door with an arrow leaving through it.
void DrawExit(QPainter& painter) {
    UsePen(painter, kOutline);
    painter.setBrush(QColor(190, 140, 90));
    painter.drawRect(QRectF(2.5, 1.5, 7, 13));
    UsePen(painter, kExit, 2.0);
    // Starts inside the door, whose right edge is at 9.5, and is painted over it.
    painter.drawLine(QPointF(6, 8), QPointF(14, 8));
    painter.drawPolyline(QPolygonF({{11, 5}, {14, 8}, {11, 11}}));
}

// A bent arrow turning back, to the left or (mirrored) to the right.
void DrawTurn(QPainter& painter, bool forward) {
    // Together these map x to 16 - x, so the arrow's tip moves from 4 to 12. In the opposite order
    // x would become -16 - x, off the canvas.
    if (forward) {
        painter.translate(16, 0);
        painter.scale(-1, 1);
    }
    UsePen(painter, kHint, 2.0);
    QPainterPath arrow;
    arrow.moveTo(13, 13);
    // The curve ends at (4, 6), the middle point of the arrowhead below. With no brush set, the
    // open path is stroked but not filled.
    arrow.cubicTo(14, 6, 9, 5, 4, 6);
    painter.drawPath(arrow);
    painter.drawPolyline(QPolygonF({{7, 3}, {4, 6}, {7, 9}}));
}

}  // namespace

QIcon CommandPicture(int index) {
    switch (index) {
        case 0:
            return DrawnPicture(DrawNew);
        case 1:
            return DrawnPicture(DrawOpen);
        case 2:
            return DrawnPicture(DrawSave);
        case 3:
            return DrawnPicture(DrawEdit);
        case 4:
            return DrawnPicture(DrawAbout);
        case 5:
            return DrawnPicture(DrawExit);
        case 6:
            // DrawnPicture passes only a painter, so a lambda supplies the direction.
            return DrawnPicture([](QPainter& painter) { DrawTurn(painter, false); });
        case 7:
            return DrawnPicture([](QPainter& painter) { DrawTurn(painter, true); });
        // An unknown index gives a null icon.
        default:
            return {};
    }
}

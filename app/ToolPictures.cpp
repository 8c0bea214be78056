#include "ToolPictures.h"

#include <QPainter>
#include <QPainterPath>

#include "DrawnPicture.h"
#include "views/GridTools.h"

namespace {

// Black round-ended lines, as every picture here draws.
void StartPicture(QPainter& painter) {
    painter.setPen(QPen(Qt::black, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
}

// Draws kind on a 16 x 16 canvas.
void DrawTool(QPainter& painter, GridToolKind kind) {
    StartPicture(painter);
    switch (kind) {
        case GridToolKind::Pen: {
            QPainterPath pencil;
            pencil.moveTo(3, 13);
            pencil.lineTo(4, 10);
            pencil.lineTo(11, 3);
            pencil.lineTo(13, 5);
            pencil.lineTo(6, 12);
            pencil.closeSubpath();
            painter.setBrush(QColor(250, 200, 60));
            painter.drawPath(pencil);
            break;
        }
        case GridToolKind::Line:
            painter.drawLine(QPointF(3, 13), QPointF(13, 3));
            break;
        case GridToolKind::Rectangle:
            painter.drawRect(QRectF(3, 4, 10, 8));
            break;
        case GridToolKind::FilledRectangle:
            painter.setBrush(Qt::black);
            painter.drawRect(QRectF(3, 4, 10, 8));
            break;
        case GridToolKind::Select:
            painter.setPen(QPen(Qt::black, 1.2, Qt::DashLine));
            painter.drawRect(QRectF(2.5, 3.5, 11, 9));
            break;
        case GridToolKind::Fill: {
            painter.setBrush(QColor(60, 120, 220));
            painter.drawPolygon(
                QPolygonF({QPointF(3, 8), QPointF(8, 3), QPointF(13, 8), QPointF(8, 13)}));
            painter.setBrush(Qt::NoBrush);
            painter.drawLine(QPointF(13, 8), QPointF(14, 13));
            break;
        }
    }
}

// A magnifying glass with a plus, a minus, or a frame for the zoom that fits.
void DrawZoom(QPainter& painter, ZoomStep step) {
    StartPicture(painter);
    painter.setBrush(QColor(220, 235, 255));
    painter.drawEllipse(QPointF(6.5, 6.5), 4.5, 4.5);
    painter.drawLine(QPointF(10, 10), QPointF(14, 14));
    switch (step) {
        case ZoomStep::In:
            painter.drawLine(QPointF(6.5, 4.5), QPointF(6.5, 8.5));
            [[fallthrough]];
        case ZoomStep::Out:
            painter.drawLine(QPointF(4.5, 6.5), QPointF(8.5, 6.5));
            break;
        case ZoomStep::Fit:
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(QRectF(4.5, 4.5, 4, 4));
            break;
    }
}

}  // namespace

QIcon ToolPicture(GridToolKind kind) {
    return DrawnPicture([kind](QPainter& painter) { DrawTool(painter, kind); });
}

QIcon ZoomPicture(ZoomStep step) {
    return DrawnPicture([step](QPainter& painter) { DrawZoom(painter, step); });
}

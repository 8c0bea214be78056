#include "ToolPictures.h"

#include <QPainter>
#include <QPainterPath>

#include "DrawnPicture.h"
#include "views/GridTools.h"

namespace {

void DrawTool(QPainter& painter, GridToolKind kind) {
    QPen pen(Qt::black, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(pen);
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

}  // namespace

QIcon ToolPicture(GridToolKind kind) {
    return DrawnPicture([kind](QPainter& painter) { DrawTool(painter, kind); });
}

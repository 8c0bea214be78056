#include "ToolPictures.h"

#include <QPainter>

#include "DrawnPicture.h"
#include "tools/GridTools.h"

namespace {

// Black round-ended lines, as every picture here draws.
void StartPicture(QPainter& painter) {
    painter.setPen(QPen(Qt::black, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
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

QIcon ToolPicture(const GridToolRow& tool) {
    return DrawnPicture([&tool](QPainter& painter) {
        StartPicture(painter);
        tool.drawPicture(painter);
    });
}

QIcon ZoomPicture(ZoomStep step) {
    return DrawnPicture([step](QPainter& painter) { DrawZoom(painter, step); });
}

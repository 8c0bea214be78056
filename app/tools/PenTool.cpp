/*
 * Draws or erases freehand: a press picks ink or paper by its button, and StrokeTo then joins each
 * reported position to the one before it through PixelLine and ChangePixels. The stroke number
 * taken in Press is what lets the commands of one drag merge into one undo step.
 */
#include "tools/PenTool.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPainterPath>

#include "commands/StrokeCommand.h"
#include "tools/PixelChange.h"
#include "tools/PixelLine.h"

PenTool::PenTool(FontDocument& document) : document(document) {}

void PenTool::Press(Qt::MouseButton button, QPoint pixel) {
    if (mode == Mode::Idle) {
        // Taken in Idle only: a second button pressed mid-stroke keeps the number and last, so its
        // line joins on from there.
        stroke = StrokeCommand::NewStroke();
        last = pixel;
    }
    mode = button == Qt::LeftButton    ? Mode::Drawing
           : button == Qt::RightButton ? Mode::Erasing
                                       : Mode::Idle;
    StrokeTo(pixel);
}

void PenTool::Move(QPoint pixel) { StrokeTo(pixel); }

void PenTool::Release(Qt::MouseButton, QPoint) { mode = Mode::Idle; }

void PenTool::StrokeTo(QPoint pixel) {
    const QPoint from = last;
    last = pixel;
    if (mode == Mode::Idle) return;
    const bool drawing = mode == Mode::Drawing;
    // The steps of one press merge into one.
    ChangePixels(document, stroke, PixelLine(from, pixel), drawing,
                 drawing ? QCoreApplication::translate("PenTool", "drawing")
                         : QCoreApplication::translate("PenTool", "erasing"));
}

void PenTool::DrawPicture(QPainter& painter) {
    QPainterPath pencil;
    pencil.moveTo(3, 13);
    pencil.lineTo(4, 10);
    pencil.lineTo(11, 3);
    pencil.lineTo(13, 5);
    pencil.lineTo(6, 12);
    pencil.closeSubpath();
    painter.setBrush(QColor(250, 200, 60));
    painter.drawPath(pencil);
}

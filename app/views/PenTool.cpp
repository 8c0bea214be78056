/*
 * Draws with the left button and erases with the right while the mouse is dragged. Press numbers
 * the stroke and sets the mode, Move carries on from the last pixel, and Release goes idle;
 * StrokeTo serves both Press and Move and pushes a command for the pixels that change.
 */
#include "views/PenTool.h"

#include <QCoreApplication>
#include <QUndoStack>
#include <vector>

#include "commands/StrokeCommand.h"
#include "document/FontDocument.h"
#include "views/PixelLine.h"

namespace {

constexpr uint8_t kInk = 255;
constexpr uint8_t kPaper = 0;

}  // namespace

PenTool::PenTool(FontDocument& document) : document(document) {}

void PenTool::Press(Qt::MouseButton button, QPoint pixel) {
    // A second button pressed during a stroke keeps its number and last pixel, so the line goes on
    // from there in the new mode.
    if (mode == Mode::Idle) {
        ++stroke;
        last = pixel;
    }
    mode = button == Qt::LeftButton    ? Mode::Drawing
           : button == Qt::RightButton ? Mode::Erasing
                                       : Mode::Idle;
    StrokeTo(pixel);
}

void PenTool::Move(QPoint pixel) { StrokeTo(pixel); }

// Letting go of either button ends the stroke, even while the other is held.
void PenTool::Release(Qt::MouseButton, QPoint) { mode = Mode::Idle; }

void PenTool::StrokeTo(QPoint pixel) {
    const QPoint from = last;
    last = pixel;
    runeset::EFontBaseService* service = document.Service();
    if (mode == Mode::Idle || !service) return;
    // A stroke only replaces the one value it is meant for, so other ink values survive it.
    const bool drawing = mode == Mode::Drawing;
    const uint8_t replaced = drawing ? kPaper : kInk;
    const auto code = uint8_t(document.Selected());
    const QRect glyph(0, 0, service->GetCharWidth(code), service->GetHeight());
    std::vector<QPoint> changed;
    for (const QPoint& point : PixelLine(from, pixel))
        if (glyph.contains(point) && service->GetPixel(code, point.x(), point.y(), 0) == replaced)
            changed.push_back(point);
    // Without this, passing over finished pixels would push commands that change nothing.
    if (changed.empty()) return;
    // Pushing sets the pixels and shows them; the steps of one press merge into one.
    const QString text = drawing ? QCoreApplication::translate("PenTool", "drawing")
                                 : QCoreApplication::translate("PenTool", "erasing");
    document.History()->push(
        new StrokeCommand(document, stroke, code, changed, drawing ? kInk : kPaper, text));
}

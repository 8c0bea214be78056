// The glyph editor: the selected glyph enlarged as far as its pane allows, under a blue grid; the
// left button draws, the right one erases. Also "Change..." for the width, "Clear character" and
// the labels at the top of the Edit page.

#include <QColor>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QUndoStack>
#include <algorithm>

#include "Unit1.h"
#include "ViewBitmaps.h"
#include "commands/ReplaceGlyphCommand.h"
#include "commands/StrokeCommand.h"
#include "platform/CaptionPanel.h"
#include "platform/DialogProvider.h"
#include "platform/PaintBox.h"
#include "platform/StrToInt.h"

namespace {

constexpr uint8_t kGlyphAttribute = 0xF0;  // white paper, black ink
constexpr uint8_t kInk = 255;
constexpr uint8_t kPaper = 0;
constexpr int kMaxWidth = 100;

// Values of FMouseMode.
enum MouseMode : int32_t { kIdle = 0, kDrawing = 1, kErasing = 2 };

}  // namespace

void TForm1::ComputeZoom() {
    if (!CurService) return;
    const int height = CurService->GetHeight();
    const int width = CurService->GetCharWidth(uint8_t(FSelectedChar));
    const int zoomY = height == 0 ? 0 : PanelEditor->height() / height;
    const int zoomX = width == 0 ? 0 : PanelEditor->width() / width;
    FZoom = std::max(1, std::min(zoomX, zoomY));
}

void TForm1::RenderEditor() {
    if (!CurService) return;
    const int width = CurService->GetCharWidth(uint8_t(FSelectedChar));
    const int height = CurService->GetHeight();
    views::ResizeViewBitmap(*EditorBitmap, width, height);
    EditorBox->resize(width * FZoom, height * FZoom);
    // With the background fill on the font writes every pixel, so nothing is cleared first.
    views::DrawGlyph(*CurFont, *EditorBitmap, 0, FSelectedChar, kGlyphAttribute);
    EditorBox->update();
}

// Leaves the bitmap exactly as RenderEditor would, as long as the glyph kept its width.
void TForm1::RedrawEditorGlyph(const QRect& changed) {
    views::DrawGlyph(*CurFont, *EditorBitmap, 0, FSelectedChar, kGlyphAttribute);
    EditorBox->update(QRect(changed.topLeft() * FZoom, changed.size() * FZoom));
}

void TForm1::EditorPaint(PaintBox* sender) {
    if (!FPaintReady || sender == nullptr || !EditorBitmap) return;
    const QRect pixels = views::PaintScaled(*sender, *EditorBitmap, FZoom);
    if (pixels.isEmpty()) return;
    // Lines along the left and top edge of each glyph pixel, over the exposed part only.
    const QRect exposed = sender->ClipRect();
    QPainter& canvas = *sender->Canvas();
    canvas.setPen(QColor(0, 0, 255));
    for (int column = pixels.left(); column <= pixels.right(); ++column)
        canvas.drawLine(column * FZoom, exposed.top(), column * FZoom, exposed.bottom());
    for (int row = pixels.top(); row <= pixels.bottom(); ++row)
        canvas.drawLine(exposed.left(), row * FZoom, exposed.right(), row * FZoom);
}

void TForm1::EditorMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y) {
    if (!CurService) return;
    if (FMouseMode == kIdle) ++FStroke;  // another button while one is held goes on with it
    FMouseMode = button == Qt::LeftButton ? kDrawing : button == Qt::RightButton ? kErasing : kIdle;
    EditorMouseMove(shift, x, y);
}

void TForm1::EditorMouseMove(Qt::KeyboardModifiers, int x, int y) {
    if (!CurService) return;
    const int column = x / FZoom;
    const int row = y / FZoom;
    Panel6->setCaption(QStringLiteral("X: %1, Y: %2").arg(column).arg(row));
    if (FMouseMode == kIdle) return;

    // A stroke only replaces the one value it is meant for, so other ink values survive it.
    const uint8_t replaced = FMouseMode == kDrawing ? kPaper : kInk;
    const uint8_t stroke = FMouseMode == kDrawing ? kInk : kPaper;
    const uint8_t code = uint8_t(FSelectedChar);
    // Off the glyph GetPixel reads paper, but nothing is there to change or to mark modified.
    const bool onGlyph = column >= 0 && row >= 0 && column < CurService->GetCharWidth(code) &&
                         row < CurService->GetHeight();
    if (!onGlyph || CurService->GetPixel(code, column, row, 0) != replaced) return;
    // Pushing sets the pixel and shows it; the pixels of one press merge into one step.
    UndoStack->push(new StrokeCommand(*this, FStroke, code, column, row, stroke,
                                      FMouseMode == kDrawing ? tr("drawing") : tr("erasing")));
}

void TForm1::EditorMouseUp(Qt::MouseButton, Qt::KeyboardModifiers, int, int) {
    if (!CurService) return;
    FMouseMode = kIdle;
}

void TForm1::PanelEditorResize() {
    if (!CurService) return;
    ComputeZoom();
    RenderEditor();
}

void TForm1::Button1Click() {
    if (!CurService) return;
    const uint8_t code = uint8_t(FSelectedChar);
    QString text = QString::number(CurService->GetCharWidth(code));
    if (!Dialogs->InputQuery(this, QStringLiteral("New width:"),
                             QStringLiteral("Change character width"), text))
        return;
    const int width = StrToIntDef(text, -1);
    if (width < 0 || width > kMaxWidth) {
        ShowError(QStringLiteral("Error - Size mismatch"),
                  QStringLiteral("Width must be between 0 and 100"));
        return;
    }
    // The glyph takes the new width as blank paper, also when the width stays the same.
    UndoStack->push(
        new ReplaceGlyphCommand(*this, code, PaperGlyph(*CurService, width), tr("change width")));
    UpdateInfo();  // the labels follow also when the width stayed as it was
}

void TForm1::Button2Click() {
    if (!CurService) return;
    ClearSelectedChar(tr("clear character"));
}

void TForm1::ClearSelectedChar(const QString& stepName) {
    const int width = CurService->GetCharWidth(uint8_t(FSelectedChar));
    UndoStack->push(
        new ReplaceGlyphCommand(*this, FSelectedChar, PaperGlyph(*CurService, width), stepName));
}

void TForm1::UpdateInfo() {
    if (!CurService) return;
    Label2->setText(QString::number(CurService->GetHeight()));
    Label4->setText(QString::number(FSelectedChar));
    Label6->setText(QString::number(CurService->GetCharWidth(uint8_t(FSelectedChar))));
    Panel6->setCaption(QString());
}

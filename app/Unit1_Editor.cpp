// The glyph editor's routines: the selected glyph enlarged as far as its pane allows, under a
// blue grid, where the mouse goes to the grid's tool; "Change..." for the width, "Clear
// character" and the labels at the top of the Edit page. The grid view does the drawing.

#include <QLabel>
#include <QScrollArea>
#include <QUndoStack>

#include "Unit1.h"
#include "commands/GlyphAccess.h"
#include "commands/ReplaceGlyphCommand.h"
#include "document/FontDocument.h"
#include "platform/CaptionPanel.h"
#include "platform/DialogProvider.h"
#include "platform/StrToInt.h"
#include "views/CharacterText.h"
#include "views/GlyphGrid.h"

using runeset::GlyphPixels;

namespace {

constexpr int kMaxWidth = 100;

// Values of FMouseMode.
enum MouseMode : int32_t { kIdle = 0, kDrawing = 1, kErasing = 2 };

}  // namespace

// The views exist from the moment the window follows an open font, a little after the mirrors.
void TForm1::ComputeZoom() {
    if (!EditorBox) return;
    EditorBox->FitZoom();
}

void TForm1::RenderEditor() {
    if (!EditorBox) return;
    EditorBox->Render();
}

void TForm1::EditorPaint(PaintBox* sender) {
    if (!FPaintReady || sender == nullptr || !EditorBox) return;
    EditorBox->Paint();
}

void TForm1::EditorMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y) {
    if (!CurService) return;
    FMouseMode = button == Qt::LeftButton ? kDrawing : button == Qt::RightButton ? kErasing : kIdle;
    EditorBox->Press(button, x, y);
    EditorMouseMove(shift, x, y);
}

void TForm1::EditorMouseMove(Qt::KeyboardModifiers, int x, int y) {
    if (!CurService) return;
    const QPoint pixel = EditorBox->PixelAt(x, y);
    Panel6->setCaption(QStringLiteral("X: %1, Y: %2").arg(pixel.x()).arg(pixel.y()));
    EditorBox->Move(x, y);
}

void TForm1::EditorMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers, int x, int y) {
    if (!CurService) return;
    FMouseMode = kIdle;
    EditorBox->Release(button, x, y);
}

void TForm1::PanelEditorResize() {
    if (EditorScroller) EditorScroller->setGeometry(PanelEditor->rect());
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
    // The glyph takes the new width as blank paper, also when the width stays the same, and
    // keeps its zoom: the grid would fit it again.
    const int zoom = FZoom;
    UndoStack->push(new ReplaceGlyphCommand(*Document, code, PaperGlyph(*CurService, width),
                                            tr("change width")));
    EditorBox->SetZoom(zoom);
    RenderEditor();
    UpdateInfo();  // the labels follow also when the width stayed as it was
}

void TForm1::Button2Click() {
    if (!CurService) return;
    ClearSelectedChar(tr("clear character"));
}

void TForm1::ClearSelectedChar(const QString& stepName) {
    if (Document->SelectedCount() > 1) {
        ReplaceSelectedGlyphs(
            [this](const GlyphPixels& glyph) { return PaperGlyph(*CurService, glyph.width); },
            stepName);
        return;
    }
    const int width = CurService->GetCharWidth(uint8_t(FSelectedChar));
    UndoStack->push(new ReplaceGlyphCommand(*Document, FSelectedChar,
                                            PaperGlyph(*CurService, width), stepName));
}

void TForm1::UpdateInfo() {
    if (!CurService) return;
    Label2->setText(QString::number(CurService->GetHeight()));
    Label4->setText(QString::number(FSelectedChar));
    Label6->setText(QString::number(CurService->GetCharWidth(uint8_t(FSelectedChar))));
    LabelCharacter->setText(views::CharacterText(Document->Characters(), uint8_t(FSelectedChar)));
    Panel6->setCaption(QString());
}

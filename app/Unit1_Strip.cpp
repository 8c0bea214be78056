// The character strip's routines: the views are made for each font, and the strip's handlers
// hand their work to the strip view.

#include <QImage>
#include <QScrollArea>
#include <memory>

#include "Unit1.h"
#include "document/FontDocument.h"
#include "platform/UpDown.h"
#include "tools/GridTools.h"
#include "views/GlyphChoice.h"
#include "views/GlyphGrid.h"
#include "views/StripView.h"

void TForm1::CreateViews() {
    StripBitmap = std::make_unique<QImage>();
    EditorBitmap = std::make_unique<QImage>();
    StripBox = new StripView(*Document, *StripBitmap, *ScrollBox2);
    StripBox->SetScale(PreviewScale());
    StripBox->OnPaint = [this](PaintBox* sender) { StripPaint(sender); };
    StripBox->OnMouseDown = [this](Qt::MouseButton button, Qt::KeyboardModifiers shift, int x,
                                   int y) { StripMouseDown(button, shift, x, y); };
    connect(StripBox, &StripView::Rendered, this,
            [this] { FStripWidth = StripBox->Geometry().Width(); });

    EditorBox = new GlyphGrid(*Document, *EditorBitmap, *PanelEditor);
    EditorBox->OnPaint = [this](PaintBox* sender) { EditorPaint(sender); };
    EditorBox->OnMouseDown = [this](Qt::MouseButton button, Qt::KeyboardModifiers shift, int x,
                                    int y) { EditorMouseDown(button, shift, x, y); };
    EditorBox->OnMouseMove = [this](Qt::KeyboardModifiers shift, int x, int y) {
        EditorMouseMove(shift, x, y);
    };
    EditorBox->OnMouseUp = [this](Qt::MouseButton button, Qt::KeyboardModifiers shift, int x,
                                  int y) { EditorMouseUp(button, shift, x, y); };
    connect(EditorBox, &GlyphGrid::ZoomChanged, this, [this](int zoom) { FZoom = zoom; });
    EditorBox->SetTool(FTool->make(*Document));
    EditorBox->SetZoom(FZoom);
    EditorScroller->setWidget(EditorBox);  // the scroller owns the grid and scrolls it
    // Ctrl with the wheel zooms; the grid's events reach its pane only when the system sent them.
    EditorBox->installEventFilter(this);
    EnableKeyboard();
    // The new views show the font at once.
    ComputeZoom();
    RenderStrip();
    RenderEditor();
}

int TForm1::PreviewScale() const { return ScalePreview->value(); }

void TForm1::RenderStrip() {
    if (!StripBox) return;
    FPaintReady = false;
    StripBox->SetScale(PreviewScale());
    StripBox->Render();
    EnablePainting();
}

void TForm1::EnablePainting() {
    if (FLoaded) FPaintReady = true;
}

void TForm1::StripPaint(PaintBox* sender) {
    if (!FPaintReady || sender == nullptr || !StripBox) return;
    StripBox->Paint();
}

void TForm1::StripMouseDown(Qt::MouseButton, Qt::KeyboardModifiers shift, int x, int) {
    if (!CurService) return;
    const FontDocument::Choice choice = views::ClickChoice(shift);
    if (choice == FontDocument::Choice::One)
        SelectChar(StripBox->CodeAt(x));
    else
        Document->Choose(StripBox->CodeAt(x), choice);
}

void TForm1::EditPreviewScaleChange() { RenderStrip(); }

void TForm1::ScrollBox2Resize() { EnablePainting(); }

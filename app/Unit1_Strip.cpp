// The character strip: every glyph of the font in one row at the preview scale, the selected one
// on cyan paper; a click selects a character. Also the objects both views are drawn with.

#include <QImage>
#include <QScrollArea>
#include <array>
#include <cstring>
#include <memory>

#include "Unit1.h"
#include "ViewBitmaps.h"
#include "platform/PaintBox.h"
#include "platform/UpDown.h"

namespace {

constexpr uint8_t kSeparator[3] = {0x00, 0x00, 0xF0};  // blue, green, red: a red column
constexpr uint8_t kPaperAttribute = 0xF0;              // white paper, black ink
constexpr uint8_t kSelectedAttribute = 0xB0;           // cyan paper, black ink

// Paints one separator column; the glyphs paint the rest of the strip.
void PaintSeparator(QImage& bitmap, int column) {
    if (bitmap.isNull()) return;
    uint8_t* pixel = views::OwnPixels(bitmap) + size_t(column) * 3;
    const size_t rowBytes = size_t(bitmap.width()) * 3;
    const int rows = bitmap.height();  // a call into Qt per row would cost as much as the stores
    for (int row = 0; row < rows; ++row, pixel += rowBytes) std::memcpy(pixel, kSeparator, 3);
}

uint8_t StripAttribute(int code, int selected) {
    return code == selected ? kSelectedAttribute : kPaperAttribute;
}

}  // namespace

void TForm1::CreateViews() {
    FSelectedChar = 0;

    StripBox = new PaintBox;
    StripBox->setObjectName("StripBox");
    StripBox->setGeometry(0, 0, 1, 1);
    StripBox->OnPaint = [this](PaintBox* sender) { StripPaint(sender); };
    StripBox->OnMouseDown = [this](Qt::MouseButton button, Qt::KeyboardModifiers shift, int x,
                                   int y) { StripMouseDown(button, shift, x, y); };
    StripBox->setCursor(Qt::CrossCursor);
    ScrollBox2->setWidget(StripBox);  // the scroll box owns it and scrolls it

    EditorBox = new PaintBox(PanelEditor);
    EditorBox->setObjectName("EditorBox");
    EditorBox->setGeometry(0, 0, 1, 1);
    EditorBox->OnPaint = [this](PaintBox* sender) { EditorPaint(sender); };
    EditorBox->OnMouseDown = [this](Qt::MouseButton button, Qt::KeyboardModifiers shift, int x,
                                    int y) { EditorMouseDown(button, shift, x, y); };
    EditorBox->OnMouseMove = [this](Qt::KeyboardModifiers shift, int x, int y) {
        EditorMouseMove(shift, x, y);
    };
    EditorBox->OnMouseUp = [this](Qt::MouseButton button, Qt::KeyboardModifiers shift, int x,
                                  int y) { EditorMouseUp(button, shift, x, y); };
    EditorBox->setCursor(Qt::CrossCursor);
    EditorBox->show();
    EnableKeyboard();

    StripBitmap = std::make_unique<QImage>();
    EditorBitmap = std::make_unique<QImage>();
}

int TForm1::PreviewScale() const { return ScalePreview->value(); }

void TForm1::RenderStrip() {
    if (!CurFont) return;
    std::array<uint8_t, 256> widths;
    for (int code = 0; code < 256; ++code) {
        uint8_t height = 0;
        CurFont->GetCharMetrics(widths[size_t(code)], height, uint8_t(code));
    }
    FStripGeometry = StripGeometry(widths);
    FStripWidth = FStripGeometry.Width();
    FPaintReady = false;
    const int height = CurService->GetHeight();
    views::ResizeViewBitmap(*StripBitmap, FStripWidth, height);
    const int scale = PreviewScale();
    StripBox->resize(scale * FStripWidth, scale * height);

    // With the background fill on a glyph paints its whole box, so only the separators need
    // painting besides: the strip's bytes are written once.
    for (int code = 0; code < 256; ++code) {
        views::DrawGlyph(*CurFont, *StripBitmap, FStripGeometry.Start(code), code,
                         StripAttribute(code, FSelectedChar));
        PaintSeparator(*StripBitmap, FStripGeometry.Separator(code));
    }
    EnablePainting();
    StripBox->update();
}

// Leaves the bitmap exactly as a full render would, as long as no width changed since then.
void TForm1::RedrawStripGlyph(int code) {
    const int x = FStripGeometry.Start(code);
    views::DrawGlyph(*CurFont, *StripBitmap, x, code, StripAttribute(code, FSelectedChar));
    const int scale = PreviewScale();
    StripBox->update(x * scale, 0, FStripGeometry.GlyphWidth(code) * scale,
                     StripBitmap->height() * scale);
}

void TForm1::EnablePainting() {
    if (FLoaded) FPaintReady = true;
}

void TForm1::StripPaint(PaintBox* sender) {
    if (!FPaintReady || sender == nullptr || !StripBitmap) return;
    views::PaintScaled(*sender, *StripBitmap, PreviewScale());
}

void TForm1::StripMouseDown(Qt::MouseButton, Qt::KeyboardModifiers, int x, int) {
    if (!CurService) return;
    SelectChar(FStripGeometry.CodeAt(x / PreviewScale()));
}

void TForm1::EditPreviewScaleChange() { RenderStrip(); }

void TForm1::ScrollBox2Resize() { EnablePainting(); }

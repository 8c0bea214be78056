// The character strip: every glyph of the font in one row at the preview scale, the selected one
// on cyan paper; a click selects a character. Also the bitmaps both views are drawn into.

#include <QImage>
#include <QPainter>
#include <QScrollArea>
#include <cstring>
#include <memory>

#include "Unit1.h"
#include "platform/PaintBox.h"
#include "platform/UpDown.h"

namespace {

constexpr uint8_t kSeparator[3] = {0x00, 0x00, 0xF0};  // blue, green, red: a red column
constexpr uint8_t kPaperAttribute = 0xF0;              // white paper, black ink
constexpr uint8_t kSelectedAttribute = 0xB0;           // cyan paper, black ink

// A 24-bit bitmap whose rows follow one another without padding, the layout of the font's
// drawing surface, so the font can draw straight into it. Null when either side is 0.
QImage NewViewBitmap(int width, int height) {
    if (width <= 0 || height <= 0) return {};
    const qsizetype rowBytes = qsizetype(width) * 3;
    auto pixels = std::make_unique_for_overwrite<uchar[]>(size_t(rowBytes) * size_t(height));
    QImage bitmap(
        pixels.get(), width, height, rowBytes, QImage::Format_BGR888,
        [](void* owned) { delete[] static_cast<uchar*>(owned); }, pixels.get());
    if (!bitmap.isNull()) pixels.release();  // the bitmap frees them now
    return bitmap;
}

// The pixels of a view bitmap, ready for writing. A copy that still shares them (a snapshot
// someone took) keeps the old contents: the bitmap first moves to pixels of its own.
uint8_t* OwnPixels(QImage& bitmap) {
    if (!bitmap.isNull() && !bitmap.isDetached()) {
        QImage own = NewViewBitmap(bitmap.width(), bitmap.height());
        std::memcpy(own.bits(), bitmap.constBits(), size_t(bitmap.sizeInBytes()));
        bitmap = std::move(own);
    }
    return bitmap.bits();
}

// Paints one separator column; the glyphs paint the rest of the strip.
void PaintSeparator(QImage& bitmap, int column) {
    if (bitmap.isNull()) return;
    uint8_t* pixel = OwnPixels(bitmap) + size_t(column) * 3;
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
    StripBox->setGeometry(0, 0, 1, 1);
    StripBox->OnPaint = [this](PaintBox* sender) { StripPaint(sender); };
    StripBox->OnMouseDown = [this](Qt::MouseButton button, Qt::KeyboardModifiers shift, int x,
                                   int y) { StripMouseDown(button, shift, x, y); };
    StripBox->setCursor(Qt::CrossCursor);
    ScrollBox2->setWidget(StripBox);  // the scroll box owns it and scrolls it

    EditorBox = new PaintBox(PanelEditor);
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

    StripBitmap = std::make_unique<QImage>();
    EditorBitmap = std::make_unique<QImage>();
}

void TForm1::ResizeViewBitmap(QImage& bitmap, int width, int height) {
    if (bitmap.width() == width && bitmap.height() == height) return;  // keep the pixels
    bitmap = QImage();  // the old pixels go before the new ones are obtained
    bitmap = NewViewBitmap(width, height);
}

void TForm1::DrawGlyph(QImage& bitmap, int x, int code, uint8_t attribute) {
    if (bitmap.isNull()) return;
    CurFont->SetSurfaceSize(bitmap.width(), bitmap.height());
    CurFont->SetSurface(OwnPixels(bitmap));
    CurFont->SetColorAttribute(attribute);
    CurFont->DrawChar(x, 0, uint8_t(code));
    // The font must never hold on to pixels a later resize may free.
    CurFont->SetSurface(nullptr);
}

QRect TForm1::PaintScaled(PaintBox& box, const QImage& bitmap, int factor) {
    const QRect exposed = box.ClipRect();
    const QRect pixels = QRect(QPoint(exposed.left() / factor, exposed.top() / factor),
                               QPoint(exposed.right() / factor, exposed.bottom() / factor))
                             .intersected(bitmap.rect());
    if (!pixels.isEmpty())
        // Qt scales 32-bit pixels on a fast path but 24-bit ones pixel by pixel, many times
        // slower; the exposed part is small enough to convert first.
        box.Canvas()->drawImage(QRect(pixels.topLeft() * factor, pixels.size() * factor),
                                bitmap.copy(pixels).convertToFormat(QImage::Format_RGB32));
    return pixels;
}

int TForm1::PreviewScale() const { return ScalePreview->value(); }

int TForm1::StripColumnOf(int code) const {
    int column = 0;
    for (int before = 0; before < code; ++before)
        column += CurService->GetCharWidth(uint8_t(before)) + 1;
    return column;
}

void TForm1::RenderStrip() {
    if (!CurFont) return;
    FStripWidth = 0;
    for (int code = 0; code < 256; ++code) {
        uint8_t width = 0, height = 0;
        CurFont->GetCharMetrics(width, height, uint8_t(code));
        FStripWidth += width + 1;
    }
    FPaintReady = false;
    const int height = CurService->GetHeight();
    ResizeViewBitmap(*StripBitmap, FStripWidth, height);
    const int scale = PreviewScale();
    StripBox->resize(scale * FStripWidth, scale * height);

    // With the background fill on a glyph paints its whole box, so only the separators need
    // painting besides: the strip's bytes are written once.
    for (int code = 0, x = 0; code < 256; ++code) {
        const int width = CurService->GetCharWidth(uint8_t(code));
        DrawGlyph(*StripBitmap, x, code, StripAttribute(code, FSelectedChar));
        PaintSeparator(*StripBitmap, x + width);
        x += width + 1;
    }
    EnablePainting();
    StripBox->update();
}

// Leaves the bitmap exactly as a full render would, as long as no width changed since then.
void TForm1::RedrawStripGlyph(int code) {
    const int x = StripColumnOf(code);
    DrawGlyph(*StripBitmap, x, code, StripAttribute(code, FSelectedChar));
    const int scale = PreviewScale();
    StripBox->update(x * scale, 0, CurService->GetCharWidth(uint8_t(code)) * scale,
                     StripBitmap->height() * scale);
}

void TForm1::EnablePainting() {
    if (FLoaded) FPaintReady = true;
}

void TForm1::StripPaint(PaintBox* sender) {
    if (!FPaintReady || sender == nullptr || !StripBitmap) return;
    PaintScaled(*sender, *StripBitmap, PreviewScale());
}

void TForm1::StripMouseDown(Qt::MouseButton, Qt::KeyboardModifiers, int x, int) {
    if (!CurService) return;
    int code = 0;
    const int column = x / PreviewScale();
    // A separator counts as part of the glyph to its left; a width-0 glyph is its separator.
    if (column > 0) {
        int sum = 0;
        do {
            sum += CurService->GetCharWidth(uint8_t(code)) + 1;
            if (sum <= column) ++code;
            if (code == 255) break;
        } while (sum < column);
    }
    SelectChar(code);
}

void TForm1::EditPreviewScaleChange() { RenderStrip(); }

void TForm1::ScrollBox2Resize() { EnablePainting(); }

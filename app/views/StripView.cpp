#include "views/StripView.h"

#include <QScrollArea>
#include <algorithm>
#include <array>
#include <cstring>

#include "document/FontDocument.h"
#include "views/GlyphChoice.h"
#include "views/ViewBitmaps.h"

namespace {

constexpr uint8_t kSeparator[3] = {0x00, 0x00, 0xF0};  // blue, green, red: a red column
constexpr uint8_t kPaperAttribute = 0xF0;              // white paper, black ink
constexpr uint8_t kSelectedAttribute = 0xB0;           // cyan paper, black ink
constexpr uint8_t kAlsoSelectedAttribute = 0x30;       // dark cyan paper, black ink

// Paints one separator column; the glyphs paint the rest of the strip.
void PaintSeparator(QImage& bitmap, int column) {
    if (bitmap.isNull()) return;
    uint8_t* pixel = views::OwnPixels(bitmap) + size_t(column) * 3;
    const size_t rowBytes = size_t(bitmap.width()) * 3;
    const int rows = bitmap.height();  // a call into Qt per row would cost as much as the stores
    for (int row = 0; row < rows; ++row, pixel += rowBytes) std::memcpy(pixel, kSeparator, 3);
}

}  // namespace

StripView::StripView(FontDocument& document, QImage& bitmap, QScrollArea& scroller)
    : document(document), bitmap(bitmap), scroller(scroller) {
    setObjectName("StripBox");
    setGeometry(0, 0, 1, 1);
    setCursor(Qt::CrossCursor);
    OnPaint = [this](PaintBox*) { Paint(); };
    AcceptKeyboard();
    OnKeyDown = [this](int key, Qt::KeyboardModifiers shift, const QString& text) {
        return views::ChooseByKey(this->document, key, shift, text);
    };
    FocusMarks = [this] { return SelectedSeparators(); };
    connect(&document, &FontDocument::GlyphChanged, this, &StripView::RedrawGlyph);
    connect(&document, &FontDocument::LayoutChanged, this, &StripView::Render);
    connect(&document, &FontDocument::SelectionChanged, this, &StripView::MoveSelection);
    connect(&document, &FontDocument::Revealed, this, &StripView::ScrollToSelected);
    scroller.setWidget(this);  // the scroll box owns the strip and scrolls it
}

void StripView::SetScale(int factor) { scale = std::max(1, factor); }

void StripView::Render() {
    runeset::EZEB* font = document.Font();
    if (!font) return;
    std::array<uint8_t, 256> widths;
    uint8_t height = 0;
    for (int code = 0; code < 256; ++code)
        font->GetCharMetrics(widths[size_t(code)], height, uint8_t(code));
    geometry = StripGeometry(widths);
    highlighted = document.Selected();
    for (int code = 0; code < 256; ++code) marked[size_t(code)] = document.IsSelected(code);
    views::ResizeViewBitmap(bitmap, geometry.Width(), height);
    resize(scale * geometry.Width(), scale * height);
    // With the background fill on a glyph paints its whole box, so only the separators need
    // painting besides: the strip's bytes are written once.
    for (int code = 0; code < 256; ++code) {
        views::DrawGlyph(*font, bitmap, geometry.Start(code), code, Attribute(code));
        PaintSeparator(bitmap, geometry.Separator(code));
    }
    emit Rendered();
    update();
}

// Leaves the bitmap exactly as a full render would, as long as no width changed since then.
void StripView::RedrawGlyph(int code) {
    runeset::EZEB* font = document.Font();
    if (!font || bitmap.isNull()) return;
    const int x = geometry.Start(code);
    views::DrawGlyph(*font, bitmap, x, code, Attribute(code));
    update(x * scale, 0, geometry.GlyphWidth(code) * scale, bitmap.height() * scale);
}

uint8_t StripView::Attribute(int code) const {
    if (code == highlighted) return kSelectedAttribute;
    return marked.test(size_t(code)) ? kAlsoSelectedAttribute : kPaperAttribute;
}

// No width changed, so only the glyphs whose highlight changed are drawn anew.
void StripView::MoveSelection(int code) {
    const int previous = highlighted;
    highlighted = code;
    for (int glyph = 0; glyph < 256; ++glyph) {
        const bool selected = document.IsSelected(glyph);
        if (selected == marked.test(size_t(glyph)) && glyph != previous && glyph != code) continue;
        marked[size_t(glyph)] = selected;
        RedrawGlyph(glyph);
    }
    MoveFocusMarks();
}

void StripView::Paint() {
    if (bitmap.isNull() || !Canvas()) return;
    views::PaintScaled(*this, bitmap, scale);
}

void StripView::ScrollToSelected() {
    const int selected = document.Selected();
    const int left = geometry.Start(selected) * scale;
    const int right = (geometry.Separator(selected) + 1) * scale - 1;
    // The left edge last, so a glyph wider than the pane shows its start.
    scroller.ensureVisible(right, 0, 0, 0);
    scroller.ensureVisible(left, 0, 0, 0);
}

QRegion StripView::SelectedSeparators() const {
    if (bitmap.isNull()) return {};
    const int selected = document.Selected();
    const auto column = [&](int x) { return QRect(x * scale, 0, scale, bitmap.height() * scale); };
    QRegion separators = column(geometry.Separator(selected));
    if (selected > 0) separators += column(geometry.Separator(selected - 1));
    return separators;
}

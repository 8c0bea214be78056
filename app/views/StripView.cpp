#include "views/StripView.h"

#include <QScrollArea>
#include <algorithm>
#include <array>
#include <cstring>

#include "document/FontDocument.h"
#include "views/ViewBitmaps.h"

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

}  // namespace

StripView::StripView(FontDocument& document, QImage& bitmap, QScrollArea& scroller)
    : document(document), bitmap(bitmap), scroller(scroller) {
    setObjectName("StripBox");
    setGeometry(0, 0, 1, 1);
    setCursor(Qt::CrossCursor);
    OnPaint = [this](PaintBox*) { Paint(); };
    AcceptKeyboard();
    OnKeyDown = [this](int key, Qt::KeyboardModifiers shift, const QString& text) {
        return KeyDown(key, shift, text);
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
    views::ResizeViewBitmap(bitmap, geometry.Width(), height);
    resize(scale * geometry.Width(), scale * height);
    // With the background fill on a glyph paints its whole box, so only the separators need
    // painting besides: the strip's bytes are written once.
    for (int code = 0; code < 256; ++code) {
        views::DrawGlyph(*font, bitmap, geometry.Start(code), code,
                         code == highlighted ? kSelectedAttribute : kPaperAttribute);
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
    views::DrawGlyph(*font, bitmap, x, code,
                     code == highlighted ? kSelectedAttribute : kPaperAttribute);
    update(x * scale, 0, geometry.GlyphWidth(code) * scale, bitmap.height() * scale);
}

// No width changed, so only the old and the new selection change their paper.
void StripView::MoveSelection(int code) {
    const int previous = highlighted;
    highlighted = code;
    RedrawGlyph(previous);
    RedrawGlyph(code);
    MoveFocusMarks();
}

void StripView::Paint() {
    if (bitmap.isNull() || !Canvas()) return;
    views::PaintScaled(*this, bitmap, scale);
}

bool StripView::KeyDown(int key, Qt::KeyboardModifiers shift, const QString& text) {
    if (!document.IsOpen()) return false;
    if (shift & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
    const int selected = document.Selected();
    int code = -1;
    if (key == Qt::Key_Left)
        code = std::max(selected - 1, 0);
    else if (key == Qt::Key_Right)
        code = std::min(selected + 1, 255);
    else if (key == Qt::Key_Home)
        code = 0;
    else if (key == Qt::Key_End)
        code = 255;
    else if (const auto typed = TypedCode(text))
        code = *typed;
    if (code < 0) return false;
    document.Reveal(code);
    return true;
}

std::optional<int> StripView::TypedCode(const QString& text) const {
    const QList<uint> characters = text.toUcs4();
    if (characters.size() != 1 || !QChar::isPrint(characters[0])) return std::nullopt;
    const auto code = document.Characters().Code(char32_t(characters[0]));
    return code ? std::optional<int>(*code) : std::nullopt;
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

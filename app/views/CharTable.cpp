/*
 * Shows the 256 codes of the font as a 16 x 16 table of labelled, enlarged glyphs and lets mouse
 * and keys choose among them. RenderTable measures the font and labels, fixes the cell size and
 * draws each glyph once, unscaled, into sheet; TablePaint then copies from sheet, enlarged,
 * whatever is exposed. Document signals keep it current: a changed glyph redraws its own place in
 * sheet, a new selection repaints a few cells, and new metrics or characters rebuild everything. A
 * click only tells the document, whose signal brings the new marks back.
 */
#include "views/CharTable.h"

#include <QPainter>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

#include "document/FontDocument.h"
#include "platform/PaintBox.h"
#include "platform/WindowPlacement.h"
#include "views/CharacterText.h"
#include "views/GlyphChoice.h"
#include "views/ViewBitmaps.h"

namespace {

constexpr int kCodesPerRow = 16;
constexpr int kReadablePixels = 32;  // glyphs are enlarged up to this height or width
constexpr int kMaxScale = 4;
constexpr int kPadding = 3;
constexpr uint8_t kGlyphAttribute = 0xF0;  // black on white, as in the glyph editor
constexpr int kCurrentFrame = 2;           // within the padding, so it hides no glyph pixel
constexpr int kLabelLines = 2;             // the code, then its character

// Decimal, then at least two hexadecimal digits: 10 becomes "10 0x0A".
QString CodeLabel(int code) {
    return QStringLiteral("%1 0x%2").arg(code).arg(
        QString::number(code, 16).toUpper().rightJustified(2, QLatin1Char('0')));
}

}  // namespace

TCharTable::TCharTable(FontDocument& document, QWidget* parent)
    : QWidget(parent, Qt::Window), document(document) {
    setObjectName("CharTable");
    setWindowTitle("Character table");
    scroller = new QScrollArea(this);
    box = new PaintBox;
    box->setObjectName("TableBox");
    box->OnPaint = [this](PaintBox* sender) { TablePaint(sender); };
    box->OnMouseDown = [this](Qt::MouseButton, Qt::KeyboardModifiers modifiers, int x, int y) {
        TableMouseDown(modifiers, x, y);
    };
    box->AcceptKeyboard();
    box->OnKeyDown = [this](int key, Qt::KeyboardModifiers modifiers, const QString& text) {
        return views::ChooseByKey(this->document, key, modifiers, text);
    };
    // The scroll area takes ownership of box, which was created without a parent.
    scroller->setWidget(box);
    auto* frame = new QVBoxLayout(this);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->addWidget(scroller);
    connect(&document, &FontDocument::GlyphChanged, this, &TCharTable::RedrawGlyph);
    connect(&document, &FontDocument::LayoutChanged, this, &TCharTable::RenderTable);
    // New characters need the full rebuild, not just a repaint, since a wider label can widen
    // every cell.
    connect(&document, &FontDocument::CharactersChanged, this, &TCharTable::RenderTable);
    connect(&document, &FontDocument::SelectionChanged, this, &TCharTable::MoveSelection);
    // Has to come before the window is sized, because it gives box the size that is read below.
    RenderTable();
    // The whole table in its frame, with room for the scroll bars, as far as the screen's free
    // area holds it with the window's own frame around it; the scroll bars reach the rest.
    const int border = 2 * scroller->frameWidth();
    const QSize whole =
        box->size() + QSize(scroller->verticalScrollBar()->sizeHint().width() + border,
                            scroller->horizontalScrollBar()->sizeHint().height() + border);
    resize(whole.boundedTo(screen()->availableGeometry().size().shrunkBy(FrameMargins(*this))));
}

QRect TCharTable::CellRect(int code) const {
    // Code 65 is in column 65 % 16 = 1 and row 65 / 16 = 4. TableMouseDown does the reverse.
    return QRect(QPoint(code % kCodesPerRow * cell.width(), code / kCodesPerRow * cell.height()),
                 cell);
}

QRect TCharTable::GlyphRect(int code) const {
    // Without a font the width stays 0 and the rectangle is empty.
    uint8_t width = 0, ignored = 0;
    if (runeset::EZEB* font = document.Font()) font->GetCharMetrics(width, ignored, uint8_t(code));
    const QRect around = CellRect(code);
    const int labelHeight = kLabelLines * fontMetrics().height();
    return QRect(around.left() + kPadding, around.top() + kPadding + labelHeight, width * scale,
                 height * scale);
}

QRect TCharTable::SheetRect(int code) const {
    // Places in sheet are unscaled and spaced by the widest glyph, while the rectangle has the
    // glyph's own width. Dividing by scale is exact, as GlyphRect multiplied by it.
    return QRect(code % kCodesPerRow * widest, code / kCodesPerRow * height,
                 GlyphRect(code).width() / scale, height);
}

// The order matters: scale follows from the font's metrics, cell from scale and the labels, and
// the sizes of box and sheet from those. CellRect, GlyphRect and SheetRect rely on these values
// until the next call.
void TCharTable::RenderTable() {
    runeset::EZEB* font = document.Font();
    widest = 0;
    height = 0;
    for (int code = 0; font && code < 256; ++code) {
        uint8_t width = 0, fontHeight = 0;
        font->GetCharMetrics(width, fontHeight, uint8_t(code));
        widest = std::max(widest, int(width));
        height = fontHeight;
    }
    // A font 8 x 16 gets 32 / 16 = 2 and one 5 x 7 gets 32 / 7 = 4. A font 40 high would get 0 and
    // is raised to 1; the 1 in the maximum avoids a division by zero without a font.
    scale = std::clamp(kReadablePixels / std::max({widest, height, 1}), 1, kMaxScale);
    int labelWidth = 0;
    // Each line is measured by itself, because the label's two lines are drawn one above the
    // other.
    for (int code = 0; code < 256; ++code)
        for (const QString& line : CellLabel(code).split(QLatin1Char('\n')))
            labelWidth = std::max(labelWidth, fontMetrics().horizontalAdvance(line));
    // Of the three paddings in the height, one is above the label and two are left under the
    // glyph.
    cell = QSize(std::max(labelWidth, widest * scale) + 2 * kPadding,
                 kLabelLines * fontMetrics().height() + height * scale + 3 * kPadding);
    // 256 codes at 16 a row make 16 rows, so one factor serves both width and height.
    box->resize(cell * kCodesPerRow);
    views::ResizeViewBitmap(sheet, widest * kCodesPerRow, height * kCodesPerRow);
    if (font)
        views::DrawInto(*font, sheet, [&] {
            font->SetColorAttribute(kGlyphAttribute);
            for (int code = 0; code < 256; ++code)
                font->DrawChar(code % kCodesPerRow * widest, code / kCodesPerRow * height,
                               uint8_t(code));
        });
    // -1 stands for no current glyph, which MoveSelection checks before it repaints the old cell.
    marked = document.Font() ? document.Selected() : -1;
    // A copy of the selection, kept so that MoveSelection can tell which cells differ from what
    // was last shown.
    for (int code = 0; code < 256; ++code)
        markedCodes[size_t(code)] = document.Font() && document.IsSelected(code);
    box->update();
}

void TCharTable::RedrawGlyph(int code, const QRect& changed) {
    runeset::EZEB* font = document.Font();
    if (!font) return;
    const QRect glyph = SheetRect(code);
    views::DrawInto(*font, sheet, [&] {
        // The colour is a setting of the font object, so it is set before each drawing into sheet,
        // here as in RenderTable.
        font->SetColorAttribute(kGlyphAttribute);
        font->DrawChar(glyph.left(), glyph.top(), uint8_t(code));
    });
    // changed is in glyph pixels: at scale 2, the single pixel (3, 5) repaints 2 x 2 screen
    // pixels, 6 right of and 10 below the glyph's corner.
    box->update(
        QRect(GlyphRect(code).topLeft() + changed.topLeft() * scale, changed.size() * scale));
}

void TCharTable::MoveSelection(int code) {
    // The old and new current cells are repainted even if both stay selected, since the frame in
    // PaintCell depends on marked and on how many are selected. The loop below adds just the cells
    // whose selection flipped.
    if (marked >= 0) box->update(CellRect(marked));
    marked = code;
    box->update(CellRect(code));
    for (int glyph = 0; glyph < 256; ++glyph) {
        const bool selected = document.IsSelected(glyph);
        if (selected == markedCodes.test(size_t(glyph))) continue;
        markedCodes[size_t(glyph)] = selected;
        box->update(CellRect(glyph));
    }
}

void TCharTable::TablePaint(PaintBox* sender) {
    QPainter& canvas = *sender->Canvas();
    const QRect exposed = sender->ClipRect();
    for (int code = 0; code < 256; ++code) {
        const QRect around = CellRect(code);
        if (!around.intersects(exposed)) continue;
        const QRect glyph = GlyphRect(code);
        // A pen step exposes a few glyph pixels only: those need neither paper nor label.
        if (!glyph.contains(exposed)) PaintCell(canvas, code);
        // Comes after PaintCell, whose paper would otherwise cover the glyph.
        views::PaintScaled(canvas, exposed, sheet, SheetRect(code), glyph.topLeft(), scale);
    }
}

void TCharTable::PaintCell(QPainter& canvas, int code) {
    const QRect around = CellRect(code);
    const bool selected = markedCodes.test(size_t(code));
    const QColor paper = palette().color(selected ? QPalette::Highlight : QPalette::Base);
    // Among several selected glyphs the current one is framed in the text colour.
    if (code == marked && markedCodes.count() > 1) {
        // Filling the cell with the text colour and then a smaller rectangle with paper leaves a
        // ring two pixels wide.
        canvas.fillRect(around, palette().color(QPalette::Text));
        canvas.fillRect(
            around.adjusted(kCurrentFrame, kCurrentFrame, -kCurrentFrame, -kCurrentFrame), paper);
    } else {
        canvas.fillRect(around, paper);
        canvas.setPen(palette().color(QPalette::Mid));
        // A one-pixel outline reaches one pixel beyond its rectangle's width and height, so it is
        // drawn one smaller to stay out of the neighbouring cells.
        canvas.drawRect(around.adjusted(0, 0, -1, -1));
    }
    canvas.setPen(palette().color(selected ? QPalette::HighlightedText : QPalette::Text));
    canvas.drawText(around.adjusted(kPadding, kPadding, -kPadding, 0), Qt::AlignLeft | Qt::AlignTop,
                    CellLabel(code));
}

QString TCharTable::CellLabel(int code) const {
    return CodeLabel(code) + QLatin1Char('\n') +
           views::CharacterText(document.Characters(), uint8_t(code));
}

void TCharTable::TableMouseDown(Qt::KeyboardModifiers modifiers, int x, int y) {
    // An empty cell size would make the divisions below divide by zero.
    if (!document.Font() || cell.isEmpty()) return;
    const int column = x / cell.width(), row = y / cell.height();
    if (column < 0 || row < 0 || column >= kCodesPerRow || row >= kCodesPerRow) return;
    // Column 1 of row 4 gives 4 * 16 + 1 = 65. The table's own marks are not touched here;
    // MoveSelection and RenderTable set them.
    document.Choose(row * kCodesPerRow + column, views::ClickChoice(modifiers));
}

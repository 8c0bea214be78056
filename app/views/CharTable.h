#pragma once

#include <QImage>
#include <QWidget>
#include <bitset>

class PaintBox;
class QPainter;
class QScrollArea;
class FontDocument;

// The character table: all 256 glyphs of the open font in 16 rows of 16 cells, each labelled
// with its code in decimal and hex and its character under the font's code page, the selected ones
// on the highlight colour and the current one framed besides. A click selects a glyph, glyphs of
// width 0 included; Shift+click selects a range, Ctrl+click adds or removes a glyph, and the keys
// choose as in the strip. A window of its own beside the main one; it follows every change of the
// font and of the selection.
class TCharTable : public QWidget {
    Q_OBJECT
    friend class TCharTableTestAccess;

public:
    // A window of parent (its owner) showing document.
    TCharTable(FontDocument& document, QWidget* parent);

    // Where the cell of code lies in the table's box.
    QRect CellRect(int code) const;
    // The label over the glyph of code: its code in decimal and hex, and on a line of its own
    // its character under the font's code page.
    QString CellLabel(int code) const;

private:
    // Lays the cells out and draws every glyph anew: the font, a width or the height changed.
    void RenderTable();
    // Draws glyph code anew and repaints its pixels in changed; its width stayed.
    void RedrawGlyph(int code, const QRect& changed);
    void MoveSelection(int code);
    void TablePaint(PaintBox* sender);
    // The cell's paper, frame and label.
    void PaintCell(QPainter& canvas, int code);
    void TableMouseDown(Qt::KeyboardModifiers modifiers, int x, int y);
    // The glyph's box inside its cell.
    QRect GlyphRect(int code) const;
    // Where glyph code lies in the sheet.
    QRect SheetRect(int code) const;

    FontDocument& document;
    QScrollArea* scroller;
    PaintBox* box;
    QImage sheet;  // the glyphs at 1:1, 16 x 16 boxes each as wide as the widest glyph
    int widest = 0;
    int height = 0;
    int scale = 1;
    QSize cell;
    int marked = -1;               // the current code as last painted
    std::bitset<256> markedCodes;  // the selected codes as last painted
};

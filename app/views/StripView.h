#pragma once

#include <QImage>
#include <bitset>

#include "platform/PaintBox.h"
#include "views/StripGeometry.h"

class FontDocument;
class QScrollArea;

// The character strip: every glyph of the open font in one row at the preview scale, each
// followed by a red separator column, the current glyph on cyan paper and the other selected ones
// on dark cyan. Draws into a bitmap the
// window owns and paints the part of it that is exposed, enlarged; follows the document: an edit
// redraws its glyph, a change of widths or of the font the whole strip, a new selection moves the
// highlights. Takes the keyboard: arrows, Home, End and typed characters select glyphs, Shift
// with the arrows, Home and End a range.
class StripView : public PaintBox {
    Q_OBJECT

public:
    // bitmap (the window's) must outlive the view; the view lives in scroller, which scrolls it.
    StripView(FontDocument& document, QImage& bitmap, QScrollArea& scroller);

    // The preview scale: screen pixels a side per glyph pixel.
    void SetScale(int factor);
    int Scale() const { return scale; }
    // Draws the whole strip anew and sizes the box to it.
    void Render();
    const StripGeometry& Geometry() const { return geometry; }
    // The glyph a click at x in the box chooses.
    int CodeAt(int x) const { return geometry.CodeAt(x / scale); }
    // Scrolls until the selected glyph shows, its start first.
    void ScrollToSelected();
    // Paints the exposed part of the bitmap; what OnPaint does unless it is given another task.
    void Paint();

signals:
    // The strip was drawn anew, possibly with a new geometry.
    void Rendered();

private:
    // Draws glyph code anew and repaints it; no width changed since the last Render.
    void RedrawGlyph(int code);
    // Redraws the glyphs whose highlight changed.
    void MoveSelection(int code);
    // The colours glyph code is drawn in: as the current, a selected or any other glyph.
    uint8_t Attribute(int code) const;
    // The separators on both sides of the selected glyph: the focus shows there, hiding no pixel.
    QRegion SelectedSeparators() const;

    FontDocument& document;
    QImage& bitmap;
    QScrollArea& scroller;
    StripGeometry geometry;
    int scale = 1;
    int highlighted = 0;          // the code drawn as the current glyph
    std::bitset<256> marked = 1;  // the codes drawn as selected ones
};

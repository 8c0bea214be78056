#pragma once

#include <QImage>
#include <optional>

#include "platform/PaintBox.h"
#include "views/StripGeometry.h"

class FontDocument;
class QScrollArea;

// The character strip: every glyph of the open font in one row at the preview scale, each
// followed by a red separator column, the selected one on cyan paper. Draws into a bitmap the
// window owns and paints the part of it that is exposed, enlarged; follows the document: an edit
// redraws its glyph, a change of widths or of the font the whole strip, a new selection moves the
// highlight. Takes the keyboard: arrows, Home, End and typed characters select glyphs.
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
    // The glyph a click at x in the box selects.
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
    void MoveSelection(int code);
    bool KeyDown(int key, Qt::KeyboardModifiers shift, const QString& text);
    // The code of the one printable character text holds under the font's code page; nothing
    // for other text or a character the page lacks.
    std::optional<int> TypedCode(const QString& text) const;
    // The separators on both sides of the selected glyph: the focus shows there, hiding no pixel.
    QRegion SelectedSeparators() const;

    FontDocument& document;
    QImage& bitmap;
    QScrollArea& scroller;
    StripGeometry geometry;
    int scale = 1;
    int highlighted = 0;  // the code drawn on cyan paper
};

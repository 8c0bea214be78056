#pragma once

#include <QPoint>
#include <QRect>
#include <QString>
#include <Qt>
#include <optional>

#include "runeset/GlyphTransforms.h"

class QPainter;

// What the glyph grid does with the mouse: a tool turns presses, moves and releases over the
// grid into commands on the document, and may draw over the grid while it works. Positions are
// glyph pixels, and may lie outside the glyph while a button is held.
class GridTool {
public:
    virtual ~GridTool() = default;

    virtual void Press(Qt::MouseButton button, QPoint pixel) = 0;
    virtual void Move(QPoint pixel) = 0;
    virtual void Release(Qt::MouseButton button, QPoint pixel) = 0;
    // Draws over the grid, each glyph pixel zoom screen pixels a side; most tools draw nothing.
    virtual void PaintOver(QPainter& canvas, int zoom) {
        (void)canvas;
        (void)zoom;
    }
    // The glyph pixels PaintOver draws over now, to be repainted when they change.
    virtual QRect PreviewArea() const { return {}; }
    // A key pressed while the grid has the focus; true when the tool used it, otherwise it goes
    // on to the grid's parents.
    virtual bool Key(int key, Qt::KeyboardModifiers modifiers) {
        (void)key;
        (void)modifiers;
        return false;
    }
    // Ends what the tool holds unfinished, before another tool, glyph or command takes over.
    virtual void Finish() {}

    // A tool may mark a part of the glyph, which Copy and Cut then take instead of the glyph:
    // the marked pixels, or nothing where the tool marks none.
    virtual std::optional<runeset::GlyphPixels> MarkedPixels() const { return std::nullopt; }
    // Clears the marked part as one undo step named text.
    virtual void ClearMarked(const QString& text) { (void)text; }
    // Whether Paste hands the pasted glyph to the tool as a part to place, rather than putting
    // it in place of the current glyph.
    virtual bool TakesPaste() const { return false; }
    // Takes the pasted pixels, where TakesPaste says so.
    virtual void Paste(runeset::GlyphPixels pixels) { (void)pixels; }
};

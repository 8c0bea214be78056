#pragma once

#include <QPoint>
#include <QRect>
#include <Qt>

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
};

#pragma once

#include <QPoint>
#include <vector>

#include "tools/GridTool.h"

class FontDocument;

// Line, rectangle and filled rectangle: the shape from the pixel pressed to the pixel under the
// pointer, shown over the grid while the button is held and drawn when it is released, as one
// undo step. The left button draws ink, the right one paper, as the pen does.
class ShapeTool : public GridTool {
public:
    enum class Shape { Line, Rectangle, FilledRectangle };

    ShapeTool(FontDocument& document, Shape shape);

    // The pixels of shape between two pixels: the line the pen draws between them, or the
    // rectangle with them as opposite corners, its outline or all of it.
    static std::vector<QPoint> Pixels(Shape shape, QPoint from, QPoint to);
    // The shape itself, the picture of the tool.
    static void DrawPicture(QPainter& painter, Shape shape);

    void Press(Qt::MouseButton button, QPoint pixel) override;
    void Move(QPoint pixel) override;
    void Release(Qt::MouseButton button, QPoint pixel) override;
    void PaintOver(QPainter& canvas, int zoom) override;
    QRect PreviewArea() const override;

private:
    // Works out the pixels the release would change now, once per move rather than per paint.
    void UpdatePreview();

    FontDocument& document;
    Shape shape;
    Qt::MouseButton held = Qt::NoButton;
    QPoint start, end;
    std::vector<QPoint> preview;  // the pixels the release would change, while a button is held
};

#pragma once

#include <QPoint>

#include "tools/GridTool.h"

class FontDocument;

// The pen: the left button inks (255) and the right one erases (0) every pixel of the pointer's
// path, joining each position to the last one with a straight line, so a fast drag leaves no
// gaps. Only paper becomes ink and only ink 255 becomes paper; other values and pixels off the
// glyph stay. From press to release is one undo step; another button pressed meanwhile goes on
// with the same step, a middle button pauses it.
class PenTool : public GridTool {
public:
    explicit PenTool(FontDocument& document);

    void Press(Qt::MouseButton button, QPoint pixel) override;
    void Move(QPoint pixel) override;
    void Release(Qt::MouseButton button, QPoint pixel) override;

    // A pencil, the picture of the tool.
    static void DrawPicture(QPainter& painter);

private:
    enum class Mode { Idle, Drawing, Erasing };

    // Changes the pixels of the line from the last position to pixel, as one command.
    void StrokeTo(QPoint pixel);

    FontDocument& document;
    Mode mode = Mode::Idle;
    int stroke = 0;  // counts presses: the commands of one merge into one step
    QPoint last;
};

#pragma once

#include <QRect>
#include <QWidget>
#include <functional>

class QPainter;

// A plain drawing area that hands its paint and mouse events to the window's handlers, as a
// paint box does: the handler paints through Canvas() and may limit itself to ClipRect().
class PaintBox : public QWidget {
    Q_OBJECT

public:
    using PaintHandler = std::function<void(PaintBox* sender)>;
    using MouseButtonHandler =
        std::function<void(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y)>;
    using MouseMoveHandler = std::function<void(Qt::KeyboardModifiers shift, int x, int y)>;

    explicit PaintBox(QWidget* parent = nullptr);

    PaintHandler OnPaint;
    MouseButtonHandler OnMouseDown;
    MouseMoveHandler OnMouseMove;
    MouseButtonHandler OnMouseUp;

    // Valid only while OnPaint runs.
    QPainter* Canvas() const { return canvas; }
    // The part of the box being repainted, in box coordinates.
    QRect ClipRect() const { return clipRect; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QPainter* canvas = nullptr;
    QRect clipRect;
};

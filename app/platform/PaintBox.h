#pragma once

#include <QRect>
#include <QRegion>
#include <QWidget>
#include <functional>

class QPainter;

// A plain drawing area that hands its paint and mouse events to the window's handlers, as a
// paint box does: the handler paints through Canvas() and may limit itself to ClipRect(). A box
// given a key handler also takes the keyboard focus, and shows it with focus marks.
class PaintBox : public QWidget {
    Q_OBJECT

public:
    using PaintHandler = std::function<void(PaintBox* sender)>;
    using MouseButtonHandler =
        std::function<void(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y)>;
    using MouseMoveHandler = std::function<void(Qt::KeyboardModifiers shift, int x, int y)>;
    // Gives whether it used the key; keys it leaves go on to the parent.
    using KeyHandler =
        std::function<bool(int key, Qt::KeyboardModifiers shift, const QString& text)>;

    explicit PaintBox(QWidget* parent = nullptr);

    PaintHandler OnPaint;
    MouseButtonHandler OnMouseDown;
    MouseMoveHandler OnMouseMove;
    MouseButtonHandler OnMouseUp;
    KeyHandler OnKeyDown;
    // Where the focus shows while the box has the keyboard focus, filled in the highlight colour:
    // a box that shows pixels puts the marks where they hide none. A dashed frame along the
    // box's edges if unset.
    std::function<QRegion()> FocusMarks;

    // Takes the keyboard focus by click and Tab and hands keys to OnKeyDown.
    void AcceptKeyboard();
    // Repaints where the focus marks were and where they go now, after FocusMarks moved.
    void MoveFocusMarks();

    // Valid only while OnPaint runs.
    QPainter* Canvas() const { return canvas; }
    // The part of the box being repainted, in box coordinates.
    QRect ClipRect() const { return clipRect; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    QPainter* canvas = nullptr;
    QRect clipRect;
    QRegion marked;  // where the focus marks were last painted
    QRegion FocusRegion() const;
    void PaintFocus(QPainter& painter);
};

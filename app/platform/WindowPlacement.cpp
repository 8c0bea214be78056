#include "platform/WindowPlacement.h"

#include <QWidget>
#include <algorithm>

QPoint PlaceBeside(const QRect& beside, const QSize& size, const QRect& screen) {
    const int roomRight = screen.right() - beside.right();
    const int roomLeft = beside.left() - screen.left();
    const bool right = roomRight >= size.width() || roomRight >= roomLeft;
    const int x = right ? beside.right() + 1 : beside.left() - size.width();
    // Clamping the far side first keeps a window wider than the screen at its left edge.
    const auto keep = [](int at, int length, int first, int last) {
        return std::max(first, std::min(at, last + 1 - length));
    };
    return {keep(x, size.width(), screen.left(), screen.right()),
            keep(beside.top(), size.height(), screen.top(), screen.bottom())};
}

QMargins FrameMargins(const QWidget& window) {
    const auto around = [](const QWidget& framed) {
        const QRect outer = framed.frameGeometry(), inner = framed.geometry();
        return QMargins(inner.left() - outer.left(), inner.top() - outer.top(),
                        outer.right() - inner.right(), outer.bottom() - inner.bottom());
    };
    // Qt's frame of a window not shown yet is no measure, not even an empty one.
    if (window.isVisible() || !window.parentWidget()) return around(window);
    return around(*window.parentWidget()->window());
}

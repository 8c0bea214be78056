#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// Where a window of size goes next to the window framed by beside: to its right, or to its left
// when only that side has room, and kept on the screen's free area either way. A window too large
// for the room on both sides goes on the side with more room, as far from beside as the screen
// lets it.
QPoint PlaceBeside(const QRect& beside, const QSize& size, const QRect& screen);

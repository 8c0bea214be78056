#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

// Where a window of size goes next to the window framed by beside: to its right, or to its left
// when only that side has room, and kept on the screen's free area either way. A window too large
// for the room on both sides goes on the side with more room, as far from beside as the screen
// lets it.
QPoint PlaceBeside(const QRect& beside, const QSize& size, const QRect& screen);

// The frame the window system puts around window. While a window is not showing, its frame is not
// known: its owner's (the window of its parent) stands in for it, as the program's windows are
// framed alike.
QMargins FrameMargins(const QWidget& window);

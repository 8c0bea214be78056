#pragma once

#include <QPoint>
#include <QRect>
#include <vector>

// The pixels of the straight line from one pixel to another, both ends included: for each step
// along the longer axis, the pixel nearest the ideal line (halves rounded up). A line of one
// point when both are the same.
std::vector<QPoint> PixelLine(QPoint from, QPoint to);

// The rectangle with a and b as opposite corners, both inside it (QRect::normalized would leave
// out a corner of a rectangle given backwards).
QRect SpannedRect(QPoint a, QPoint b);

#pragma once

#include <QIcon>
#include <functional>

class QPainter;

// An icon drawn by draw on a 16 x 16 canvas, at 16 and at 32 pixels, so that it stays crisp on a
// screen scaled twice: a larger pixmap scales the painter, not the pixels.
QIcon DrawnPicture(const std::function<void(QPainter&)>& draw);

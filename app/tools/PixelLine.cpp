/*
 * Works out lines and rectangles in whole pixels, with integer arithmetic alone.
 */
#include "tools/PixelLine.h"

#include <algorithm>
#include <cstdlib>

namespace {

// numerator / denominator rounded to the nearest whole number, halves up; denominator > 0.
int RoundedQuotient(long long numerator, long long denominator) {
    // Adding half the denominator and then flooring rounds to nearest: for -2 / 3, twice is -1,
    // which divides to 0 with remainder -1, so the result is -1.
    const long long twice = 2 * numerator + denominator;
    const long long quotient = twice / (2 * denominator);
    return int(twice % (2 * denominator) < 0 ? quotient - 1 : quotient);  // floor, not toward 0
}

}  // namespace

std::vector<QPoint> PixelLine(QPoint from, QPoint to) {
    const QPoint delta = to - from;
    const int steps = std::max(std::abs(delta.x()), std::abs(delta.y()));
    std::vector<QPoint> line;
    line.reserve(size_t(steps) + 1);
    // steps is the divisor below, so a line of one point has to leave here.
    if (steps == 0) {
        line.push_back(from);
        return line;
    }
    for (int step = 0; step <= steps; ++step)
        line.emplace_back(from.x() + RoundedQuotient((long long)step * delta.x(), steps),
                          from.y() + RoundedQuotient((long long)step * delta.y(), steps));
    return line;
}

QRect SpannedRect(QPoint a, QPoint b) {
    return QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                 QPoint(std::max(a.x(), b.x()), std::max(a.y(), b.y())));
}

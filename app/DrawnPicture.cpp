/*
 * Runs one drawing function at two pixel sizes and gathers the results in a single icon.
 */
#include "DrawnPicture.h"

#include <QPainter>
#include <QPixmap>

QIcon DrawnPicture(const std::function<void(QPainter&)>& draw) {
    QIcon icon;
    for (const int side : {16, 32}) {
        QPixmap picture(side, side);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(side / 16.0, side / 16.0);
        draw(painter);
        // Painting has to end before the pixmap is handed to the icon.
        painter.end();
        icon.addPixmap(picture);
    }
    return icon;
}

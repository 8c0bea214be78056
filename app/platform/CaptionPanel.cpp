/*
 * Keeps a caption, asks for a repaint only when it changes, and draws it centred after QFrame has
 * painted.
 */
#include "platform/CaptionPanel.h"

#include <QPainter>

CaptionPanel::CaptionPanel(QWidget* parent) : QFrame(parent) {}

void CaptionPanel::setCaption(const QString& caption) {
    if (caption == text) return;
    text = caption;
    update();
}

void CaptionPanel::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    QPainter painter(this);
    painter.drawText(contentsRect(), Qt::AlignCenter, text);
}

// The keyboard and the wheel: the strip and the glyph editor take the focus and show it (the
// strip view selects glyphs by key), and the wheel scrolls the strip sideways when it cannot
// scroll up or down.

#include <QApplication>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>

#include "Unit1.h"
#include "views/GlyphGrid.h"
#include "views/StripView.h"

void TForm1::EnableKeyboard() {
    // Tab walks the Edit page from top to bottom.
    QWidget::setTabOrder(Button1, StripBox);
    QWidget::setTabOrder(StripBox, EditorBox);
    QWidget::setTabOrder(EditorBox, Button2);
}

bool TForm1::StripWheel(QWheelEvent* event) {
    QScrollBar* across = ScrollBox2->horizontalScrollBar();
    const bool upOrDown = event->angleDelta().y() != 0 && event->angleDelta().x() == 0;
    if (!upOrDown || ScrollBox2->verticalScrollBar()->maximum() > 0 || across->maximum() == 0)
        return false;
    // The scroll bar turns a wheel's steps into its own steps as it does for Alt+wheel.
    QApplication::sendEvent(across, event);
    return true;
}

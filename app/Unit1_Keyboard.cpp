// The keyboard and the wheel: the strip and the glyph editor take the focus and show it, the
// strip's keys select glyphs, and the wheel scrolls the strip sideways when it cannot scroll up
// or down.

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>

#include "Unit1.h"
#include "platform/PaintBox.h"

void TForm1::EnableKeyboard() {
    StripBox->AcceptKeyboard();
    StripBox->OnKeyDown = [this](int key, Qt::KeyboardModifiers shift, const QString& text) {
        return StripKeyDown(key, shift, text);
    };
    StripBox->FocusFrame = [this] { return StripFrame(); };
    EditorBox->AcceptKeyboard();
    // Tab walks the Edit page from top to bottom.
    QWidget::setTabOrder(Button1, StripBox);
    QWidget::setTabOrder(StripBox, EditorBox);
    QWidget::setTabOrder(EditorBox, Button2);
}

bool TForm1::StripKeyDown(int key, Qt::KeyboardModifiers shift, const QString& text) {
    if (!CurService) return false;
    if (shift & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
    int code = -1;
    if (key == Qt::Key_Left)
        code = std::max(FSelectedChar - 1, 0);
    else if (key == Qt::Key_Right)
        code = std::min(FSelectedChar + 1, 255);
    else if (key == Qt::Key_Home)
        code = 0;
    else if (key == Qt::Key_End)
        code = 255;
    else if (text.size() == 1 && text[0].isPrint() && text[0].unicode() <= 0xFF)
        code = text[0].unicode();  // the character's Latin-1 byte
    if (code < 0) return false;
    RevealChar(code);
    return true;
}

void TForm1::ScrollToSelected() {
    const int scale = PreviewScale();
    const int left = FStripGeometry.Start(FSelectedChar) * scale;
    const int right = (FStripGeometry.Separator(FSelectedChar) + 1) * scale - 1;
    // The left edge last, so a glyph wider than the pane shows its start.
    ScrollBox2->ensureVisible(right, 0, 0, 0);
    ScrollBox2->ensureVisible(left, 0, 0, 0);
}

QRect TForm1::StripFrame() const {
    if (!CurService) return {};
    const int scale = PreviewScale();
    const int start = FStripGeometry.Start(FSelectedChar);
    const int columns = FStripGeometry.Separator(FSelectedChar) + 1 - start;  // with separator
    return QRect(start * scale, 0, columns * scale, CurService->GetHeight() * scale);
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

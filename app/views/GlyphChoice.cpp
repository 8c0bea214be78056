#include "views/GlyphChoice.h"

#include <algorithm>

namespace views {

FontDocument::Choice ClickChoice(Qt::KeyboardModifiers modifiers) {
    if (modifiers & Qt::ShiftModifier) return FontDocument::Choice::Range;
    if (modifiers & Qt::ControlModifier) return FontDocument::Choice::Toggle;
    return FontDocument::Choice::One;
}

bool ChooseByKey(FontDocument& document, int key, Qt::KeyboardModifiers modifiers,
                 const QString& text) {
    if (!document.IsOpen()) return false;
    if (modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
    const int selected = document.Selected();
    int code = -1;
    if (key == Qt::Key_Left)
        code = std::max(selected - 1, 0);
    else if (key == Qt::Key_Right)
        code = std::min(selected + 1, 255);
    else if (key == Qt::Key_Home)
        code = 0;
    else if (key == Qt::Key_End)
        code = 255;
    else if (text.size() == 1 && text[0].isPrint() && text[0].unicode() <= 0xFF) {
        // A typed character (Shift gives capitals) selects its Latin-1 byte alone.
        document.Reveal(text[0].unicode());
        return true;
    }
    if (code < 0) return false;
    document.Choose(code, modifiers & Qt::ShiftModifier ? FontDocument::Choice::Range
                                                        : FontDocument::Choice::One);
    return true;
}

}  // namespace views

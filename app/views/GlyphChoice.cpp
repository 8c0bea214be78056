#include "views/GlyphChoice.h"

#include <algorithm>
#include <optional>

namespace views {

namespace {

// The code of the one printable character text holds under the font's code page; nothing for
// other text or a character the page lacks.
std::optional<int> TypedCode(const FontDocument& document, const QString& text) {
    const QList<uint> characters = text.toUcs4();
    if (characters.size() != 1 || !QChar::isPrint(characters[0])) return std::nullopt;
    const auto code = document.Characters().Code(char32_t(characters[0]));
    return code ? std::optional<int>(*code) : std::nullopt;
}

}  // namespace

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
    else if (const auto typed = TypedCode(document, text)) {
        // A typed character (Shift gives capitals) selects its code alone.
        document.Reveal(*typed);
        return true;
    }
    if (code < 0) return false;
    document.Choose(code, modifiers & Qt::ShiftModifier ? FontDocument::Choice::Range
                                                        : FontDocument::Choice::One);
    return true;
}

}  // namespace views

/*
 * Looks a code up in a code page and words the result for display.
 */
#include "views/CharacterText.h"

#include "runeset/CodePage.h"

namespace views {

QString ShownCharacter(char32_t character) {
    // Beyond U+FFFF the first unit is a surrogate, not Other_Control, so such a character is kept.
    const QString text = QString::fromUcs4(&character, 1);
    return text.at(0).category() == QChar::Other_Control ? QString() : text;
}

QString CharacterText(const runeset::CodePage& page, uint8_t code) {
    const auto character = page.Character(code);
    if (!character) return QStringLiteral("no character");
    // Pads to four digits, so 7 gives U+0007.
    const QString number =
        QStringLiteral("U+%1").arg(uint32_t(*character), 4, 16, QLatin1Char('0')).toUpper();
    const QString shown = ShownCharacter(*character);
    return shown.isEmpty() ? number : shown + QLatin1Char(' ') + number;
}

}  // namespace views

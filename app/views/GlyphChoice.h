#pragma once

#include <QString>
#include <Qt>

#include "document/FontDocument.h"

// How the strip and the character table turn clicks and keys into selected glyphs.
namespace views {

// The choice a click makes: with Shift a range from the anchor, with Ctrl one glyph added or
// taken away, otherwise one glyph alone.
FontDocument::Choice ClickChoice(Qt::KeyboardModifiers modifiers);

// Left, Right, Home and End move the current glyph, with Shift extending the range from the
// anchor; a typed character selects its code under the font's code page alone. False, choosing
// nothing, for any other key, with Ctrl, Alt or Meta held, or while no font is open.
bool ChooseByKey(FontDocument& document, int key, Qt::KeyboardModifiers modifiers,
                 const QString& text);

}  // namespace views

#pragma once

#include <QString>
#include <cstdint>

namespace runeset {
class CodePage;
}

namespace views {

// The character code shows under page as a user reads it: the character and its Unicode number
// ("é U+00E9"), only the number for a control character ("U+0007"), and "no character" where the
// page leaves code unused.
QString CharacterText(const runeset::CodePage& page, uint8_t code);

// The character as text, for a character Unicode can show; empty for a control character.
QString ShownCharacter(char32_t character);

}  // namespace views

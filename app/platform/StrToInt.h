#pragma once

#include <QString>

// The whole-number conversion the window's dialogs use: leading blanks and a sign are accepted,
// digits are decimal or, after "$", "0x" or "0X", hexadecimal; nothing may follow the digits.
// Returns fallback for any other text and for numbers outside the range of int.
int StrToIntDef(const QString& text, int fallback);

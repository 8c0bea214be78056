#pragma once

#include <cstdint>

namespace runeset {

class CodePage;
class EFontBaseService;

// The baseline as the ink shows it, as the number of rows above it (the ascent, 0 to the
// height): just below the bottom row that most of the letters and digits that sit on the line
// share (capitals but Q and J, lowercase letters without descenders, digits), so a tail or an
// old-style figure does not pull it down. Their glyphs are found through codePage, or by their
// ASCII codes when it is null. A font where none of them has ink gets its height, the baseline
// under the bottom row.
uint8_t GuessBaseline(EFontBaseService& service, const CodePage* codePage);

}  // namespace runeset

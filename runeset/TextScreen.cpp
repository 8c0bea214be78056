#include "runeset/TextScreen.h"

#include "runeset/EFontBase.h"

namespace runeset {

bool TextScreenCuts(EFontBase& font, const char* text) {
    uint8_t widest = 0, height = 0;
    font.MeasureText(widest, height, text);
    return widest > kTextCellWidth || height > kTextCellHeight;
}

}  // namespace runeset

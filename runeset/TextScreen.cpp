/*
 * Looks up glyph sizes code by code, stopping at the first too large; no codes gives false.
 */
#include "runeset/TextScreen.h"

#include "runeset/EFontBase.h"

namespace runeset {

bool TextScreenCuts(EFontBase& font, std::string_view codes) {
    for (const char code : codes) {
        uint8_t width = 0, height = 0;
        // Where char is signed, the cast keeps codes from 128 up from turning negative.
        font.GetCharMetrics(width, height, uint8_t(code));
        if (width > kTextCellWidth || height > kTextCellHeight) return true;
    }
    return false;
}

}  // namespace runeset

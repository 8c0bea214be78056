#pragma once

#include <QRect>

namespace runeset {
class EFontBaseService;
}

// What the commands need of the window: the open font's editing service, through which every
// change goes, and the routines that show a change in the views.
class EditTarget {
public:
    // The service of the open font; commands exist only while a font is open.
    virtual runeset::EFontBaseService& EditService() = 0;
    // Glyph code has new pixels in changed (all of them when empty) and kept its width.
    virtual void ShowGlyphChange(int code, const QRect& changed = {}) = 0;
    // Widths or more changed.
    virtual void ShowLayoutChange() = 0;
    // Selects code and scrolls the strip so that the glyph shows.
    virtual void RevealChar(int code) = 0;

protected:
    ~EditTarget() = default;
};

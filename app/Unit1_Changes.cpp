// Showing changes of the open font: every edit reaches the views, the modified state and anyone
// listening through these few routines, so each kind of change is redrawn one way only.

#include <algorithm>

#include "Unit1.h"

void TForm1::ShowGlyphChange(int code, const QRect& changed) {
    if (!CurService) return;
    SetModified(true);
    const auto glyph = uint8_t(code);
    const QRect pixels = changed.isEmpty()
                             ? QRect(0, 0, CurService->GetCharWidth(glyph), CurService->GetHeight())
                             : changed;
    RedrawStripGlyph(code);
    if (code == FSelectedChar) RedrawEditorGlyph(pixels);
    emit GlyphChanged(code, pixels);
}

void TForm1::ShowLayoutChange() {
    if (!CurService) return;
    SetModified(true);
    RedrawAll();
}

void TForm1::RedrawAll() {
    RenderStrip();
    RenderEditor();
    UpdateInfo();
    emit LayoutChanged();
}

void TForm1::SelectChar(int code) {
    if (!CurService) return;
    const int previous = FSelectedChar;
    FSelectedChar = std::clamp(code, 0, 255);
    ComputeZoom();
    // No width changed, so only the old and the new selection change their paper.
    RedrawStripGlyph(previous);
    RedrawStripGlyph(FSelectedChar);
    RenderEditor();
    UpdateInfo();
    emit SelectionChanged(FSelectedChar);
}

void TForm1::RevealChar(int code) {
    if (!CurService) return;
    if (code != FSelectedChar) SelectChar(code);
    ScrollToSelected();
}

runeset::EFontBaseService& TForm1::EditService() { return *CurService; }

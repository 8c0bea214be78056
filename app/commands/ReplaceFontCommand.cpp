/*
 * Compares a full set of 256 glyphs with the font, keeps those that differ and swaps them with the
 * font on each step.
 */
#include "commands/ReplaceFontCommand.h"

#include "commands/EditTarget.h"

ReplaceFontCommand::ReplaceFontCommand(EditTarget& target,
                                       const std::array<runeset::GlyphPixels, 256>& replacement,
                                       const QString& text)
    : FontCommand(target, -1, text) {
    for (int code = 0; code < 256; ++code)
        if (replacement[size_t(code)] != ReadGlyph(target.EditService(), code))
            kept.emplace_back(code, replacement[size_t(code)]);
}

void ReplaceFontCommand::Apply() {
    bool widthChanged = false;
    for (auto& [code, glyph] : kept)
        widthChanged |= ExchangeGlyph(target.EditService(), code, glyph);
    // One layout change covers all the glyphs, so they are shown singly only when each kept its
    // width.
    if (widthChanged) {
        target.ShowLayoutChange();
        return;
    }
    for (const auto& [code, glyph] : kept) target.ShowGlyphChange(code);
}

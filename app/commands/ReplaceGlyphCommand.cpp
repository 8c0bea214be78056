#include "commands/ReplaceGlyphCommand.h"

#include <utility>

#include "commands/EditTarget.h"

ReplaceGlyphCommand::ReplaceGlyphCommand(EditTarget& target, int code,
                                         runeset::GlyphPixels replacement, const QString& text)
    : FontCommand(target, code, text), code(code), kept(std::move(replacement)) {}

void ReplaceGlyphCommand::Apply() {
    if (ExchangeGlyph(target.EditService(), code, kept))
        target.ShowLayoutChange();
    else
        target.ShowGlyphChange(code);
}

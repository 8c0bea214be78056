/*
 * Swaps one glyph between font and command on each step. A changed width is announced as a layout
 * change, since other glyphs may move, otherwise just the glyph is.
 */
#include "commands/ReplaceGlyphCommand.h"

#include <utility>

#include "document/FontDocument.h"

ReplaceGlyphCommand::ReplaceGlyphCommand(FontDocument& document, int code,
                                         runeset::GlyphPixels replacement, const QString& text)
    : FontCommand(document, code, text), code(code), kept(std::move(replacement)) {}

void ReplaceGlyphCommand::Apply() {
    if (ExchangeGlyph(*document.Service(), code, kept))
        document.LayoutEdited();
    else
        document.GlyphEdited(code);
}

/*
 * Swaps a list of glyphs with the font. Codes must be distinct: undo runs in the same order, so a
 * repeated one would not come back.
 */
#include "commands/ReplaceGlyphsCommand.h"

#include "document/FontDocument.h"

ReplaceGlyphsCommand::ReplaceGlyphsCommand(FontDocument& document,
                                           std::vector<CodedGlyph> replacements,
                                           const QString& text)
    : FontCommand(document, -1, text), kept(std::move(replacements)) {}

void ReplaceGlyphsCommand::Apply() {
    ExchangeGlyphs(*document.Service(), kept);
    document.LayoutEdited();
}

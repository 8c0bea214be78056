/*
 * Sends redo and undo alike through Apply, which must be its own inverse, and then reveals the
 * glyph where asked.
 */
#include "commands/FontCommand.h"

#include "document/FontDocument.h"

FontCommand::FontCommand(FontDocument& document, int revealed, const QString& text)
    : QUndoCommand(text), document(document), revealed(revealed) {}

void FontCommand::redo() {
    Apply();
    if (done) Reveal();
    done = true;
}

void FontCommand::undo() {
    Apply();
    Reveal();
}

void FontCommand::Reveal() {
    if (revealed >= 0) document.Reveal(revealed);
}

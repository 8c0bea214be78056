#include "commands/FontCommand.h"

#include "commands/EditTarget.h"

FontCommand::FontCommand(EditTarget& target, int revealed, const QString& text)
    : QUndoCommand(text), target(target), revealed(revealed) {}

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
    if (revealed >= 0) target.RevealChar(revealed);
}

#pragma once

#include <QUndoCommand>

class FontDocument;

// One change of the open font that undo takes back. Redo and undo both exchange what the command
// keeps with what the font holds and end in the document's signals for the change; undo and
// every redo after the first also select the changed glyph and bring it into sight, so the user
// sees what happened. The first redo, when the command is pushed, is the edit itself.
class FontCommand : public QUndoCommand {
public:
    void redo() final;
    void undo() final;

protected:
    // revealed is the glyph to select after undo and redo, or -1 to keep the selection.
    FontCommand(FontDocument& document, int revealed, const QString& text);
    // Exchanges the kept state with the font's and tells the document what changed.
    virtual void Apply() = 0;

    FontDocument& document;

private:
    void Reveal();

    int revealed;
    bool done = false;
};

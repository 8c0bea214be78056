#pragma once

#include <QUndoCommand>

class EditTarget;

// One change of the open font that undo takes back. Redo and undo both exchange what the command
// keeps with what the font holds and end in the window's routines that show a change; undo and
// every redo after the first also select the changed glyph and scroll the strip to it, so the
// user sees what happened. The first redo, when the command is pushed, is the edit itself.
class FontCommand : public QUndoCommand {
public:
    void redo() final;
    void undo() final;

protected:
    // revealed is the glyph to select after undo and redo, or -1 to keep the selection.
    FontCommand(EditTarget& target, int revealed, const QString& text);
    // Exchanges the kept state with the font's and shows the change.
    virtual void Apply() = 0;

    EditTarget& target;

private:
    void Reveal();

    int revealed;
    bool done = false;
};

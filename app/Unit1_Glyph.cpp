// The Glyph menu: the selected glyphs shifted, flipped, rotated, inverted, made bold or given a
// new width with their pixels kept, and the shifts and Invert for every glyph at once. Each is
// one step of the undo history, however many glyphs it changes.

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QUndoStack>

#include "Unit1.h"
#include "commands/GlyphAccess.h"
#include "commands/ReplaceGlyphCommand.h"
#include "commands/ReplaceGlyphsCommand.h"
#include "commands/TransformFontCommand.h"
#include "document/FontDocument.h"
#include "platform/CountedText.h"
#include "platform/DialogProvider.h"
#include "platform/StrToInt.h"

using runeset::GlyphPixels;
using runeset::GlyphTransform;

namespace {

// Turns tables of transforms into menu actions and sends each triggered action down one of two
// paths. With one glyph selected, the new pixels are worked out here and pushed as a replacement
// of that glyph; with several selected, or for all glyphs, one command covers the whole list of
// codes. Setting a width follows the same split but builds its replacements from the pixels
// directly. On all these paths a change that would alter nothing leaves the undo history as it
// was. The handlers use CurService without checking it and rely on UpdateGlyphActions to disable
// the actions while no font is open.
constexpr int kMaxWidth = 255;  // what a ZEB font can hold

// One menu entry. The name ends up in the action's object name, behind a prefix, and is not shown;
// the caption is shown and, in lower case, also names the undo step.
struct TransformItem {
    const char* name;
    const char* caption;
    GlyphTransform transform;
    const char* statusTip;
};

// The shifts, with their shortcuts; Ctrl+Left and Ctrl+Right move by words in Qt's standard
// keys, and Alt+Left and Alt+Right go back and forward, so Alt+Shift with the arrows is free.
const TransformItem kShifts[] = {
    {"ShiftLeft", "Shift left", GlyphTransform::ShiftLeft,
     "Move every pixel one column left; the left column comes in at the right"},
    {"ShiftRight", "Shift right", GlyphTransform::ShiftRight,
     "Move every pixel one column right; the right column comes in at the left"},
    {"ShiftUp", "Shift up", GlyphTransform::ShiftUp,
     "Move every pixel one row up; the top row comes in at the bottom"},
    {"ShiftDown", "Shift down", GlyphTransform::ShiftDown,
     "Move every pixel one row down; the bottom row comes in at the top"},
};
// Matched to kShifts by position. The loop in CreateGlyphMenu runs over the length of kShifts, so
// a shift added there needs a key here at the same index.
const QKeySequence kShiftKeys[] = {QKeySequence("Alt+Shift+Left"), QKeySequence("Alt+Shift+Right"),
                                   QKeySequence("Alt+Shift+Up"), QKeySequence("Alt+Shift+Down")};

// Invert has to stay last, because the "All glyphs" menu picks it by its position at the end. The
// names of the two rotations are also used by UpdateGlyphActions to find their actions.
const TransformItem kOthers[] = {
    {"FlipHorizontally", "Flip horizontally", GlyphTransform::FlipHorizontally,
     "Mirror the character left to right"},
    {"FlipVertically", "Flip vertically", GlyphTransform::FlipVertically,
     "Mirror the character top to bottom"},
    {"RotateClockwise", "Rotate clockwise", GlyphTransform::RotateClockwise,
     "Turn a square character a quarter turn clockwise"},
    {"RotateCounterClockwise", "Rotate counter-clockwise", GlyphTransform::RotateCounterClockwise,
     "Turn a square character a quarter turn counter-clockwise"},
    {"Invert", "Invert", GlyphTransform::Invert, "Make ink paper and paper ink"},
};
// Kept apart from kOthers so that "Set width, keeping pixels..." can stand between the two groups
// in the menu.
const TransformItem kWidthAndWeight[] = {
    {"TrimWidth", "Trim width to ink", GlyphTransform::TrimWidthToInk,
     "Remove the empty columns at the right edge"},
    {"Bold", "Bold", GlyphTransform::Bold, "Ink the right neighbour of every ink pixel"},
};

// The transform that takes transform back. The flips and Invert take themselves back (Invert only
// for glyphs of paper 0 and ink 255, which the command checks glyph by glyph).
GlyphTransform Reverse(GlyphTransform transform) {
    // The shifts can be paired because they wrap around and lose no pixel: a row 1100 shifted left
    // is 1001, and shifted right again it is 1100. A new transform that does not take itself back
    // needs a case of its own, or the default returns it unchanged.
    switch (transform) {
        case GlyphTransform::ShiftLeft:
            return GlyphTransform::ShiftRight;
        case GlyphTransform::ShiftRight:
            return GlyphTransform::ShiftLeft;
        case GlyphTransform::ShiftUp:
            return GlyphTransform::ShiftDown;
        case GlyphTransform::ShiftDown:
            return GlyphTransform::ShiftUp;
        case GlyphTransform::RotateClockwise:
            return GlyphTransform::RotateCounterClockwise;
        case GlyphTransform::RotateCounterClockwise:
            return GlyphTransform::RotateClockwise;
        default:
            return transform;
    }
}

}  // namespace

// Needs MainMenu1, Help1 and View_CharTable to exist: the first two place the menu, and the
// closing call to UpdateGlyphActions enables or disables the third.
void TForm1::CreateGlyphMenu() {
    Glyph1 = new QMenu("Glyph", MainMenu1);
    Glyph1->setObjectName("Glyph1");
    MainMenu1->insertMenu(Help1->menuAction(), Glyph1);
    // Makes, connects and lists one action. The flag all decides both the wording of the status
    // tip and which method the action calls.
    const auto add = [this](QMenu* menu, const char* prefix, const TransformItem& item, bool all) {
        auto* action = new QAction(item.caption, this);
        action->setObjectName(QStringLiteral("%1_%2").arg(prefix, item.name));
        action->setStatusTip(all ? QStringLiteral("%1, in every character").arg(item.statusTip)
                                 : QString(item.statusTip));
        const GlyphTransform transform = item.transform;
        // "Shift left" becomes "shift left", to which the methods called may add how many glyphs
        // were changed.
        const QString undoText = QString(item.caption).toLower();
        connect(action, &QAction::triggered, this, [this, transform, undoText, all] {
            if (all)
                TransformAllGlyphs(transform, undoText);
            else
                TransformGlyph(transform, undoText);
        });
        menu->addAction(action);
        // Actions in this list are switched on and off together by UpdateGlyphActions; one left
        // out would stay enabled without a font.
        GlyphActions.push_back(action);
        return action;
    };
    // Only these entries get the keys. The same shifts under "All glyphs" have none, since Qt
    // triggers neither of two enabled actions that share a shortcut in one window.
    for (size_t shift = 0; shift < std::size(kShifts); ++shift)
        add(Glyph1, "Glyph", kShifts[shift], false)->setShortcut(kShiftKeys[shift]);
    Glyph1->addSeparator();
    for (const TransformItem& item : kOthers) add(Glyph1, "Glyph", item, false);
    Glyph1->addSeparator();
    // Built by hand because it asks for a number instead of applying a fixed transform, so it also
    // has to be added to GlyphActions here.
    Glyph_SetWidth = new QAction("Set width, keeping pixels...", this);
    Glyph_SetWidth->setObjectName("Glyph_SetWidth");
    Glyph_SetWidth->setStatusTip(
        "Give the character a new width, cropping or padding at the right");
    connect(Glyph_SetWidth, &QAction::triggered, this, &TForm1::Glyph_SetWidthExecute);
    Glyph1->addAction(Glyph_SetWidth);
    GlyphActions.push_back(Glyph_SetWidth);
    for (const TransformItem& item : kWidthAndWeight) add(Glyph1, "Glyph", item, false);
    Glyph1->addSeparator();
    AllGlyphs1 = Glyph1->addMenu("All glyphs");
    AllGlyphs1->setObjectName("AllGlyphs1");
    for (const TransformItem& item : kShifts) add(AllGlyphs1, "AllGlyphs", item, true);
    add(AllGlyphs1, "AllGlyphs", kOthers[std::size(kOthers) - 1], true);  // Invert

    // Sets the starting state, and must come last because it looks up actions and the submenu made
    // above.
    UpdateGlyphActions();
}

// Has to run again whenever a font is opened or closed, another glyph is selected or the glyph's
// size changes, since the rotations depend on the selected glyph's shape.
void TForm1::UpdateGlyphActions() {
    const bool open = CurService != nullptr;
    for (QAction* action : GlyphActions) action->setEnabled(open);
    AllGlyphs1->menuAction()->setEnabled(open);
    View_CharTable->setEnabled(open);
    // Without a font the rotations were already disabled by the loop above, and there is no glyph
    // to read.
    if (!open) return;
    const GlyphPixels glyph = ReadGlyph(*CurService, FSelectedChar);
    // The names are the prefix "Glyph", an underscore and the name from kOthers. A mismatch would
    // make findChild return null. One check serves both directions, as either turn needs a square
    // glyph: 8 by 8 can be turned, 8 by 16 cannot.
    for (const char* rotation : {"Glyph_RotateClockwise", "Glyph_RotateCounterClockwise"})
        findChild<QAction*>(rotation)->setEnabled(
            runeset::CanApply(GlyphTransform::RotateClockwise, glyph));
}

// With several glyphs selected the work goes to the command for lists of codes, and the step's
// name tells how many. Otherwise only FSelectedChar is changed.
void TForm1::TransformGlyph(GlyphTransform transform, const QString& undoText) {
    if (Document->SelectedCount() > 1) {
        TransformGlyphs(Document->SelectedCodes(), transform, SelectionStep(undoText));
        return;
    }
    // The glyph is read once and serves both as the source of the transform and as the state
    // ReplaceGlyph compares the result with.
    const GlyphPixels glyph = ReadGlyph(*CurService, FSelectedChar);
    ReplaceGlyph(runeset::Transformed(transform, glyph), glyph, undoText);
}

// The glyph passed in must be the present state of FSelectedChar, because that is the code the
// command replaces. Shifting a blank glyph, for example, gives an equal one and adds no step.
void TForm1::ReplaceGlyph(GlyphPixels replacement, const GlyphPixels& glyph,
                          const QString& undoText) {
    if (replacement == glyph) return;  // nothing to take back
    UndoStack->push(
        new ReplaceGlyphCommand(*Document, FSelectedChar, std::move(replacement), undoText));
}

// Calls replace once for each selected code with that glyph's current pixels, so the result can
// depend on the glyph, such as blank paper of its own width. All replacements are computed before
// anything is pushed.
void TForm1::ReplaceSelectedGlyphs(const std::function<GlyphPixels(const GlyphPixels&)>& replace,
                                   const QString& undoText) {
    std::vector<CodedGlyph> replacements;
    for (const int code : Document->SelectedCodes())
        replacements.emplace_back(code, replace(ReadGlyph(*CurService, code)));
    PushReplacements(std::move(replacements), SelectionStep(undoText));
}

// Takes pairs of code and new glyph. The step's name is made by the caller before unchanged glyphs
// are dropped, so it counts the selected glyphs: with five selected and two already as wanted,
// three are replaced and the name still says five.
void TForm1::PushReplacements(std::vector<CodedGlyph> replacements, const QString& stepName) {
    // The comparison is with the font as it is now, so this must happen before the push, which
    // applies the replacements.
    std::erase_if(replacements, [this](const CodedGlyph& replacement) {
        return replacement.second == ReadGlyph(*CurService, replacement.first);
    });
    if (replacements.empty()) return;  // nothing to take back
    UndoStack->push(new ReplaceGlyphsCommand(*Document, std::move(replacements), stepName));
}

QString TForm1::SelectionStep(const QString& undoText) const {
    // Both values are filled in by a single arg call, so a percent sign in the first text is not
    // mistaken for a place to fill.
    return tr("%1 of %2").arg(undoText, CountedText(uint64_t(Document->SelectedCount()), "glyph"));
}

// Ignores the selection and passes all codes. "shift left" gives a step named "shift left of all
// glyphs".
void TForm1::TransformAllGlyphs(GlyphTransform transform, const QString& undoText) {
    TransformGlyphs(AllCodes(), transform, tr("%1 of all glyphs").arg(undoText));
}

void TForm1::TransformGlyphs(const std::vector<int>& codes, GlyphTransform transform,
                             const QString& stepName) {
    // The command receives the transform together with the one that undoes it. It is held by a
    // unique_ptr until it is known to be wanted, so a command that changes nothing is deleted on
    // return.
    auto command = std::make_unique<TransformFontCommand>(*Document, codes, transform,
                                                          Reverse(transform), stepName);
    // release hands ownership to the undo stack, which from then on deletes the command itself.
    if (command->Changes()) UndoStack->push(command.release());
}

// The question proposes the width of FSelectedChar, but with several glyphs selected the answer
// applies to all of them. With glyphs 8 and 10 wide and the answer 9, the first gains an empty
// column at the right and the second loses its rightmost one.
void TForm1::Glyph_SetWidthExecute() {
    const GlyphPixels glyph = ReadGlyph(*CurService, FSelectedChar);
    QString text = QString::number(glyph.width);
    if (!Dialogs->InputQuery(this, QStringLiteral("New width:"),
                             QStringLiteral("Set width, keeping pixels"), text))
        return;
    // Text that is not a number becomes -1 and is refused like a negative width. 0 is a valid
    // width, and the limit here is wider than the 100 that "Change..." on the Edit page allows.
    const int width = StrToIntDef(text, -1);
    if (width < 0 || width > kMaxWidth) {
        ShowError("Error - Size mismatch", "Width must be between 0 and 255");
        return;
    }
    // Both branches give the same plain step name; ReplaceSelectedGlyphs adds the number of glyphs
    // itself.
    if (Document->SelectedCount() > 1)
        ReplaceSelectedGlyphs(
            [width](const GlyphPixels& each) { return runeset::WithWidth(each, width); },
            tr("set width"));
    else
        ReplaceGlyph(runeset::WithWidth(glyph, width), glyph, tr("set width"));
}

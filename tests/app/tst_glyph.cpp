// The Glyph menu in the window: each command changes the selected glyph as the pixel transforms
// do, or several selected glyphs, or every glyph, in one undo step that gives the font back byte
// for byte.

#include <QAction>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMetaEnum>
#include <QSignalSpy>
#include <QTest>
#include <QUndoStack>
#include <array>

#include "FontWindow.h"
#include "commands/GlyphAccess.h"
#include "document/FontDocument.h"
#include "runeset/GlyphTransforms.h"
#include "views/StripView.h"

namespace {

using runeset::GlyphPixels;
using runeset::GlyphTransform;

// Every glyph of the open font with its width: the font's contents, byte for byte.
std::array<GlyphPixels, 256> Contents(TForm1TestAccess& access) {
    std::array<GlyphPixels, 256> glyphs;
    // Reads all 256 codes, not just the selected ones, so that comparing two results also catches
    // a change to a glyph the command had no business touching.
    for (int code = 0; code < 256; ++code)
        glyphs[size_t(code)] = ReadGlyph(*access.Service(), code);
    return glyphs;
}

// Widths 0 to 6 in turn, 5 high, with pixel values 0, 255 and 7.
// With evenTwoTone, the even codes hold paper 0 and ink 255 only, which Invert brings back.
fixture::FontRecipe VariedFont(uint8_t height = 5, bool evenTwoTone = false) {
    // The recipe sets out heights, widths and a pixel function. Code 7 comes out 0 wide, 8 comes
    // out 1 wide, and 13 and 20 come out 6 wide, which the tests below rely on when they name
    // these codes.
    fixture::FontRecipe recipe;
    recipe.height = height;
    for (int code = 0; code < 256; ++code) recipe.widths[size_t(code)] = uint8_t(code % 7);
    // Has to follow the loop: 'S' is 83 and 83 % 7 is 6, so the loop leaves it 6 wide and 5 high,
    // and no rotation test would have its square glyph.
    recipe.widths['S'] = height;  // a square glyph
    recipe.pixel = [evenTwoTone](int code, int x, int y) {
        // Mixes code, column and row so that neighbouring pixels and glyphs differ. For code 13
        // the top row starts 39 % 4 = 3, 44 % 4 = 0, 49 % 4 = 1, which gives the values 0, 255 and
        // 7.
        const int mark = (code * 3 + x * 5 + y * 7) % 4;
        // Odd codes keep the value 7 even with evenTwoTone, so that font is half two-tone glyphs
        // and half glyphs with a third value.
        const uint8_t faint = evenTwoTone && code % 2 == 0 ? 255 : 7;
        return uint8_t(mark == 0 ? 255 : mark == 1 ? faint : 0);
    };
    return recipe;
}

// Pairs the object name a QAction is found by with the library transform that gives its expected
// result.
struct Command {
    const char* action;
    GlyphTransform transform;
};

// Test rows hold an index into this table, and the selection test takes its undo texts from the
// same entries, so a command added here is tested by both without further rows.
const Command kCommands[] = {
    {"Glyph_ShiftLeft", GlyphTransform::ShiftLeft},
    {"Glyph_ShiftRight", GlyphTransform::ShiftRight},
    {"Glyph_ShiftUp", GlyphTransform::ShiftUp},
    {"Glyph_ShiftDown", GlyphTransform::ShiftDown},
    {"Glyph_FlipHorizontally", GlyphTransform::FlipHorizontally},
    {"Glyph_FlipVertically", GlyphTransform::FlipVertically},
    {"Glyph_RotateClockwise", GlyphTransform::RotateClockwise},
    {"Glyph_RotateCounterClockwise", GlyphTransform::RotateCounterClockwise},
    {"Glyph_Invert", GlyphTransform::Invert},
    {"Glyph_TrimWidth", GlyphTransform::TrimWidthToInk},
    {"Glyph_Bold", GlyphTransform::Bold},
};

// The stack is found by object name, and findChild gives null when no child of that name and type
// exists.
QUndoStack* History(TForm1& form) { return form.findChild<QUndoStack*>("UndoStack"); }

// The menu text of the Glyph menu's action name.
QString CaptionOf(const char* name) {
    // A window without a font is enough, as only the action's text is read. It lives just for this
    // call, which is why the text is returned by value and not the action.
    FontWindow window;
    return window.form.findChild<QAction*>(name)->text();
}

}  // namespace

// Each test builds a FontWindow of its own, so selection, undo history and scripted dialog answers
// do not carry over from one row to the next.
class GlyphTest : public QObject {
    Q_OBJECT

private slots:
    void commandsTransformAndUndo_data();
    void commandsTransformAndUndo();
    void rotationsOnlyForSquareGlyphs();
    void selectedGlyphsInOneStep_data();
    void selectedGlyphsInOneStep();
    void everySelectedGlyphRedrawsOnce();
    void allGlyphsMatchEachGlyph_data();
    void allGlyphsMatchEachGlyph();
    void setWidthKeepsPixels_data();
    void setWidthKeepsPixels();
    void shiftShortcutsAreFreeStandardKeys();
    void menuSitsBeforeHelp();
    void disabledWithoutFont();
};

// Makes six rows for each command: four glyph shapes in a font 5 high and two in a font 1 high.
// The index is passed rather than the name, so the test can reach the action and the transform
// together.
void GlyphTest::commandsTransformAndUndo_data() {
    QTest::addColumn<int>("command");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("code");
    for (size_t command = 0; command < std::size(kCommands); ++command) {
        const char* name = kCommands[command].action;
        // 'S' is square; 7 has width 0, 8 width 1, 13 width 6; a 1-high font has rows of one.
        for (const int code : {int('S'), 7, 8, 13})
            QTest::addRow("%s, code %d", name, code) << int(command) << 5 << code;
        // Code 13 is 6 wide, so the glyph is a single row of six pixels and there is no other row
        // for a vertical flip to swap it with.
        QTest::addRow("%s, height 1", name) << int(command) << 1 << 13;
        // Code 8 is 1 wide, so at height 1 the glyph is one pixel and counts as square for the
        // rotations.
        QTest::addRow("%s, height 1, square", name) << int(command) << 1 << 8;
    }
}

void GlyphTest::commandsTransformAndUndo() {
    QFETCH(int, command);
    QFETCH(int, height);
    QFETCH(int, code);
    FontWindow window(VariedFont(uint8_t(height)));
    window.form.SelectChar(code);
    // Taken after the selection and before the trigger, so that what differs later is due to the
    // command alone.
    const auto before = Contents(window.access);
    const Command& tested = kCommands[command];
    auto* action = window.form.findChild<QAction*>(tested.action);
    QVERIFY(action);
    const GlyphPixels glyph = before[size_t(code)];
    // The window's enabling is held to the library's own rule. The trigger follows even where the
    // command does not apply, and the font must then still match what Transformed gives.
    QCOMPARE(action->isEnabled(), runeset::CanApply(tested.transform, glyph));
    action->trigger();
    auto expected = before;
    // Only this entry is replaced, so the comparison of the whole array also proves that the other
    // 255 glyphs kept their pixels.
    expected[size_t(code)] = runeset::Transformed(tested.transform, glyph);
    QVERIFY(Contents(window.access) == expected);
    // Some rows change nothing: flipping glyph 7, which is 0 wide, has no pixel to move. Such a
    // command must leave no undo step and must not mark the font as modified.
    const bool changed = expected != before;
    QCOMPARE(History(window.form)->count(), changed ? 1 : 0);
    QCOMPARE(window.access.Modified(), changed);
    // Without a step on the stack there is nothing to undo or redo.
    if (!changed) return;
    window.form.Edit_Undo->trigger();
    QVERIFY(Contents(window.access) == before);
    // Undoing the only step must bring back the unmodified state as well as the pixels.
    QVERIFY(!window.access.Modified());
    window.form.Edit_Redo->trigger();
    QVERIFY(Contents(window.access) == expected);
}

void GlyphTest::rotationsOnlyForSquareGlyphs() {
    FontWindow window(VariedFont());
    QAction* clockwise = window.form.findChild<QAction*>("Glyph_RotateClockwise");
    QAction* counter = window.form.findChild<QAction*>("Glyph_RotateCounterClockwise");
    // 'S' is 5 wide and 5 high, while glyph 13, selected next, is 6 wide and 5 high. Both
    // rotations must follow the selection at once.
    window.form.SelectChar('S');
    QVERIFY(clockwise->isEnabled() && counter->isEnabled());
    window.form.SelectChar(13);
    QVERIFY(!clockwise->isEnabled() && !counter->isEnabled());
    // A width made square enables them.
    window.dialogs.Text("5");
    // Glyph 13 stays selected while its width goes from 6 to 5, the font's height. The enabling
    // must therefore be worked out again after an edit, not just when the selection moves.
    window.form.findChild<QAction*>("Glyph_SetWidth")->trigger();
    QVERIFY(clockwise->isEnabled() && counter->isEnabled());
}

void GlyphTest::selectedGlyphsInOneStep_data() {
    QTest::addColumn<QString>("action");  // or "Button2", Clear character
    // The test tells a transform from the other two actions by this sign, so -1 must stay outside
    // the values of GlyphTransform.
    QTest::addColumn<int>("transform");   // for a transform, else -1
    QTest::addColumn<QString>("undoText");
    for (const Command& command : kCommands) {
        // The undo text repeats the menu caption in lower case, so a caption "Bold" would give
        // "Undo bold of 5 glyphs". Reading the caption keeps the rows right when a menu text
        // changes.
        const QString caption = CaptionOf(command.action).toLower();
        QTest::newRow(command.action) << command.action << int(command.transform)
                                      << QStringLiteral("Undo %1 of 5 glyphs").arg(caption);
    }
    QTest::newRow("set width") << "Glyph_SetWidth" << -1 << "Undo set width of 5 glyphs";
    QTest::newRow("clear character") << "Button2" << -1 << "Undo clear character of 5 glyphs";
}

// Glyphs 7 (width 0), 8, 13, 20 and the square 'S', current, change each as the command changes
// one glyph, the rest of the font stays; one step takes it all back byte for byte.
void GlyphTest::selectedGlyphsInOneStep() {
    QFETCH(QString, action);
    QFETCH(int, transform);
    QFETCH(QString, undoText);
    FontWindow window(VariedFont());
    FontDocument& document = *window.form.Document;
    // Select starts the selection and the toggles add to it. The last one toggled is the current
    // glyph, so 'S' must come last: it is square and lets the rotations be tried on a mixed
    // selection.
    document.Select(7);
    document.Choose(8, FontDocument::Choice::Toggle);
    document.Choose(13, FontDocument::Choice::Toggle);
    document.Choose(20, FontDocument::Choice::Toggle);
    document.Choose('S', FontDocument::Choice::Toggle);
    const auto before = Contents(window.access);
    // Compared after the undo, while the comparison after the redo works on glyph contents.
    const QByteArray bytes = FontBytes(window);
    auto expected = before;
    for (const int code : {7, 8, 13, 20, int('S')}) {
        const GlyphPixels& glyph = before[size_t(code)];
        // Picks the expected glyph by row: the transform where there is one, width 3 for
        // Glyph_SetWidth, which pads glyph 7 from 0 and crops glyph 13 from 6, and otherwise a
        // glyph of paper that keeps its own width.
        expected[size_t(code)] =
            transform >= 0               ? runeset::Transformed(GlyphTransform(transform), glyph)
            : action == "Glyph_SetWidth" ? runeset::WithWidth(glyph, 3)
                                         : PaperGlyph(*window.access.Service(), glyph.width);
    }
    // The answer has to be waiting before the command runs, and must be the same 3 that the
    // expected glyphs were made with.
    window.dialogs.Text("3");

    // Clear character is reached through a button of the form rather than a menu action, so it is
    // clicked as a user would.
    if (action == "Button2")
        QTest::mouseClick(window.form.Button2, Qt::LeftButton);
    else
        window.form.findChild<QAction*>(action)->trigger();

    QVERIFY(Contents(window.access) == expected);
    // The command must leave the whole selection and the current glyph as they were, so that a
    // second command can follow on the same glyphs.
    QCOMPARE(document.SelectedCodes(), (std::vector<int>{7, 8, 13, 20, 'S'}));
    QCOMPARE(window.access.SelectedChar(), int('S'));
    const bool changed = expected != before;
    QCOMPARE(History(window.form)->count(), changed ? 1 : 0);
    if (!changed) return;
    QCOMPARE(window.form.Edit_Undo->text(), undoText);
    window.form.Edit_Undo->trigger();
    QCOMPARE(FontBytes(window), bytes);
    QVERIFY(!window.access.Modified());
    window.form.Edit_Redo->trigger();
    QVERIFY(Contents(window.access) == expected);
}

// A command over all 256 selected glyphs tells the views once: the strip draws itself once.
void GlyphTest::everySelectedGlyphRedrawsOnce() {
    FontWindow window(VariedFont());
    FontDocument& document = *window.form.Document;
    // Selecting 0 and then extending as a range to 255 covers all 256 codes.
    document.Select(0);
    document.Choose(255, FontDocument::Choice::Range);
    // The spies are made after the selection, so signals sent while selecting are not counted.
    QSignalSpy layouts(&document, &FontDocument::LayoutChanged);
    QSignalSpy glyphs(&document, &FontDocument::GlyphChanged);
    QSignalSpy renders(window.access.StripBox(), &StripView::Rendered);

    window.form.findChild<QAction*>("Glyph_Invert")->trigger();
    QCOMPARE(layouts.count(), 1);
    // No glyph is announced singly: one LayoutChanged stands for the whole change, where a signal
    // for each glyph would redraw the strip 256 times.
    QCOMPARE(glyphs.count(), 0);
    QCOMPARE(renders.count(), 1);
    window.form.Edit_Undo->trigger();
    // The counts run on from the command, so 2 means that the undo told the views once more.
    QCOMPARE(layouts.count(), 2);
    QCOMPARE(renders.count(), 2);
}

void GlyphTest::allGlyphsMatchEachGlyph_data() {
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("transform");
    QTest::addColumn<bool>("evenTwoTone");
    QTest::newRow("shift left") << "AllGlyphs_ShiftLeft" << int(GlyphTransform::ShiftLeft) << false;
    QTest::newRow("shift right") << "AllGlyphs_ShiftRight" << int(GlyphTransform::ShiftRight)
                                 << false;
    QTest::newRow("shift up") << "AllGlyphs_ShiftUp" << int(GlyphTransform::ShiftUp) << false;
    QTest::newRow("shift down") << "AllGlyphs_ShiftDown" << int(GlyphTransform::ShiftDown) << false;
    QTest::newRow("invert") << "AllGlyphs_Invert" << int(GlyphTransform::Invert) << false;
    QTest::newRow("invert, half two-tone")
        << "AllGlyphs_Invert" << int(GlyphTransform::Invert) << true;
}

void GlyphTest::allGlyphsMatchEachGlyph() {
    QFETCH(QString, action);
    QFETCH(int, transform);
    QFETCH(bool, evenTwoTone);
    FontWindow window(VariedFont(5, evenTwoTone));
    const auto before = Contents(window.access);
    window.form.findChild<QAction*>(action)->trigger();
    // One undo step holds the change to the whole font, so a single undo further down can restore
    // it.
    QCOMPARE(History(window.form)->count(), 1);
    // Each glyph as the same command for that glyph alone leaves it.
    FontWindow single(VariedFont(5, evenTwoTone));
    // Turns "AllGlyphs_Invert" into "Glyph_Invert". The copy is needed because replace changes the
    // string it is called on.
    const QString glyphAction = QString(action).replace("AllGlyphs_", "Glyph_");
    // The second font starts out the same and gets the command glyph by glyph, which makes it the
    // reference for the command on all glyphs.
    for (int code = 0; code < 256; ++code) {
        single.form.SelectChar(code);
        single.form.findChild<QAction*>(glyphAction)->trigger();
    }
    QVERIFY(Contents(window.access) == Contents(single.access));
    // The two windows could agree and both be wrong, so the result is also held against the
    // library's transform of the original glyphs.
    for (int code = 0; code < 256; ++code)
        QVERIFY(Contents(window.access)[size_t(code)] ==
                runeset::Transformed(GlyphTransform(transform), before[size_t(code)]));
    window.form.Edit_Undo->trigger();
    QVERIFY(Contents(window.access) == before);
}

void GlyphTest::setWidthKeepsPixels_data() {
    QTest::addColumn<QString>("typed");
    // The negative value serves only as a mark for refused input and is not passed to WithWidth.
    QTest::addColumn<int>("width");  // -1: refused
    QTest::newRow("narrower crops") << "2" << 2;
    QTest::newRow("wider pads") << "9" << 9;
    QTest::newRow("zero") << "0" << 0;
    QTest::newRow("the format's most") << "255" << 255;
    QTest::newRow("too wide") << "256" << -1;
    QTest::newRow("negative") << "-1" << -1;
    QTest::newRow("not a number") << "x" << -1;
}

void GlyphTest::setWidthKeepsPixels() {
    QFETCH(QString, typed);
    QFETCH(int, width);
    FontWindow window(VariedFont());
    // Code 13 is 6 wide and 5 high, so 2 crops it, 9 and 255 pad it, and the question must start
    // out with the text "6".
    window.form.SelectChar(13);
    const auto before = Contents(window.access);
    window.dialogs.Text(typed);
    window.form.Glyph_SetWidth->trigger();
    QCOMPARE(window.dialogs.Calls().front().initialText, QStringLiteral("6"));
    // Numbers out of range and text that is no number get the same message, and the font must stay
    // as it was.
    if (width < 0) {
        QCOMPARE(window.dialogs.Messages(), QStringList{"Width must be between 0 and 255"});
        QVERIFY(Contents(window.access) == before);
        return;
    }
    auto expected = before;
    expected[13] = runeset::WithWidth(before[13], width);
    QVERIFY(Contents(window.access) == expected);
    // Label6 shows the current glyph's width and must follow the edit without a new selection.
    QCOMPARE(window.form.Label6->text(), QString::number(width));
    window.form.Edit_Undo->trigger();
    QVERIFY(Contents(window.access) == before);
}

void GlyphTest::shiftShortcutsAreFreeStandardKeys() {
    FontWindow window(VariedFont());
    const QMetaEnum standard = QMetaEnum::fromType<QKeySequence::StandardKey>();
    for (const char* name :
         {"Glyph_ShiftLeft", "Glyph_ShiftRight", "Glyph_ShiftUp", "Glyph_ShiftDown"}) {
        const QKeySequence keys = window.form.findChild<QAction*>(name)->shortcut();
        QVERIFY2(!keys.isEmpty(), name);
        // Goes through the platform's key bindings for all of Qt's standard keys, so a shift
        // shortcut cannot take over a key for copying, moving by words or the like. The message
        // names the standard key it clashes with.
        for (int key = 0; key < standard.keyCount(); ++key)
            QVERIFY2(!QKeySequence::keyBindings(QKeySequence::StandardKey(standard.value(key)))
                          .contains(keys),
                     qPrintable(QStringLiteral("%1 is %2").arg(name, standard.key(key))));
    }
    // The shortcut works from the strip.
    window.form.show();
    // Qt delivers shortcuts only in the active window, so the key press must wait for this.
    QVERIFY(QTest::qWaitForWindowActive(&window.form));
    window.form.SelectChar(13);
    const auto before = Contents(window.access);
    window.access.StripBox()->setFocus();
    QTest::keyClick(window.access.StripBox(), Qt::Key_Left, Qt::AltModifier | Qt::ShiftModifier);
    QVERIFY(Contents(window.access)[13] ==
            runeset::Transformed(GlyphTransform::ShiftLeft, before[13]));
    // The arrow key must be taken by the shortcut and not also move the selection in the strip,
    // which has the focus.
    QCOMPARE(window.access.SelectedChar(), 13);
}

void GlyphTest::menuSitsBeforeHelp() {
    FontWindow window;
    QStringList titles;
    // The texts are read in menu order, so the comparison checks the place of Glyph as well as its
    // presence.
    for (const QAction* menu : window.form.MainMenu1->actions()) titles << menu->text();
    QCOMPARE(titles, (QStringList{"File", "Edit", "View", "Glyph", "Tools", "Font", "Help"}));
    QStringList all;
    // The submenu offers just the commands that allGlyphsMatchEachGlyph tries, so a new entry here
    // needs a row there.
    for (const QAction* item : window.form.AllGlyphs1->actions()) all << item->text();
    QCOMPARE(all, (QStringList{"Shift left", "Shift right", "Shift up", "Shift down", "Invert"}));
}

// Without a font the Glyph menu, its All glyphs submenu and View, Character table offer nothing.
void GlyphTest::disabledWithoutFont() {
    FontWindow window;
    TForm1& form = window.form;
    // Gives the texts of the enabled items rather than a yes or no, so a failure names the items
    // that should have been disabled. Separators are passed over because they offer no command.
    const auto offeredWithoutFont = [&] {
        QStringList offered;
        for (QAction* action : form.Glyph1->actions() + QList{form.View_CharTable, form.CharTable1})
            if (!action->isSeparator() && action->isEnabled()) offered << action->text();
        return offered;
    };
    QCOMPARE(offeredWithoutFont(), QStringList());
    QVERIFY(!form.AllGlyphs1->menuAction()->isEnabled());
    // The rotation enabled below also shows that the new font's current glyph is as wide as it is
    // high.
    window.access.CreateFont(4);
    QVERIFY(form.findChild<QAction*>("Glyph_Bold")->isEnabled());
    QVERIFY(form.findChild<QAction*>("Glyph_RotateClockwise")->isEnabled());
    QVERIFY(form.AllGlyphs1->menuAction()->isEnabled());
    QVERIFY(form.CharTable1->isEnabled());
    window.access.CloseFont();
    // Closing must bring back the state of a window that had no font, although the actions were
    // enabled in between.
    QCOMPARE(offeredWithoutFont(), QStringList());
    QVERIFY(!form.findChild<QAction*>("AllGlyphs_Invert")->isEnabled());
}

QTEST_MAIN(GlyphTest)
#include "tst_glyph.moc"

// The Font menu in the window: Set height moves every glyph's rows as asked, in one undo step
// that gives the font back byte for byte, and the labels and views follow; the code page names
// each code's character, and it, the baseline (drawn across the grid) and the family name are
// remembered for the font's file; Install for this user puts the font where fontconfig finds it,
// and Uninstall takes it away.

#include <QAction>
#include <QColor>
#include <QImage>
#include <QLabel>
#include <QList>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QTest>
#include <QUndoStack>
#include <algorithm>

#include "FontWindow.h"
#include "PlainViews.h"
#include "views/GlyphGrid.h"

namespace {

// The three answers the tests pick when asked which edge gains or loses rows. Going from 6 rows to
// 9, the split puts one row at the top and two at the bottom; going from 6 to 3, it takes one from
// the top and two from the bottom.
const QString kTop = "At the top";
const QString kBottom = "At the bottom";
const QString kBoth = "Split between top and bottom (the odd row at the bottom)";

// Widths 0 to 6 in turn, with pixel values 0, 255 and 7 that tell glyphs and rows apart.
fixture::FontRecipe VariedFont() {
    fixture::FontRecipe recipe;
    recipe.height = 6;
    // Codes 0, 7, 14 and so on are zero pixels wide, so the height tests also cover glyphs with no
    // pixels at all.
    for (int code = 0; code < 256; ++code) recipe.widths[size_t(code)] = uint8_t(code % 7);
    recipe.pixel = [](int code, int x, int y) {
        // Glyph 13 shows all three values in its top row: x 0 gives 39 % 4 = 3, so 0; x 1 gives 44
        // % 4 = 0, so 255; x 2 gives 49 % 4 = 1, so 7. The value 7 shows that pixels are kept
        // exactly, not just as ink or blank.
        const int mark = (code * 3 + x * 5 + y * 7) % 4;
        return uint8_t(mark == 0 ? 255 : mark == 1 ? 7 : 0);
    };
    return recipe;
}

// Where the open font differs from recipe's font with its rows moved down by shift (up when
// negative) in glyphs height high, or nothing.
QString Difference(runeset::EFontBaseService& service, const fixture::FontRecipe& recipe,
                   int height, int shift) {
    // Height is checked first, since the loops below read rows 0 to height - 1 of the open font.
    if (service.GetHeight() != height) return QString("height %1").arg(service.GetHeight());
    for (int code = 0; code < 256; ++code) {
        const auto glyph = uint8_t(code);
        if (service.GetCharWidth(glyph) != recipe.widths[size_t(code)])
            return QString("glyph %1 is %2 wide").arg(code).arg(service.GetCharWidth(glyph));
        for (int y = 0; y < height; ++y) {
            // With shift 3 and height 9, row 3 must hold old row 0, while rows 0 to 2 come from
            // below zero and must be blank. With shift -2 and height 4, row 0 must hold old row 2.
            const int from = y - shift;
            for (int x = 0; x < recipe.widths[size_t(code)]; ++x) {
                // The range check has to stand before the call, because the recipe's formula gives
                // a value for any y, even one outside the font, where a blank 0 is expected.
                const uint8_t expected =
                    from >= 0 && from < recipe.height ? recipe.pixel(code, x, from) : 0;
                if (service.GetPixel(glyph, x, y, 0) != expected)
                    return QString("glyph %1 differs at %2,%3").arg(code).arg(x).arg(y);
            }
        }
    }
    return {};
}

// The open font as its file would hold it.
std::vector<uint8_t> Saved(FontWindow& window) {
    // Saves through the font object itself into a file of its own, leaving the file the font was
    // opened from as it was. Each call overwrites the last one. A failed save gives an empty
    // vector, which cannot equal the bytes of a real font.
    const auto path = window.dir / "saved.zeb";
    if (!window.access.Font()->Save(path.c_str())) return {};
    return fixture::ReadBytes(path);
}

// Finds the stack by its object name, so renaming that object breaks every history check here. The
// result is null if no child has the name.
QUndoStack* History(TForm1& form) { return form.findChild<QUndoStack*>("UndoStack"); }

}  // namespace

// Each test builds its own FontWindow, queues the answers the coming dialogs will need, triggers a
// menu action, and then reads back both the recorded dialogs and the state of the font, document
// and views. The answers must be queued before the trigger, in the order the questions come. Qt
// Test calls a slot ending in _data first and then runs the test of the same name once for each
// row it added.
class FontTest : public QObject {
    Q_OBJECT

private slots:
    void setHeightMovesRowsAndUndoes_data();
    void setHeightMovesRowsAndUndoes();
    void badHeightChangesNothing_data();
    void badHeightChangesNothing();
    void cancelOrSameHeightChangesNothing_data();
    void cancelOrSameHeightChangesNothing();
    void menuSitsAfterGlyphAndNeedsAFont();
    void codePageNamesEachCodesCharacter();
    void codePageIsRememberedForItsFile();
    void baselineIsGuessedDrawnSetAndRemembered();
    void wrongBaselineIsRefused_data();
    void wrongBaselineIsRefused();
    void nameDefaultsToTheFileAndIsRemembered();
    void installIsFoundByFontconfigAndUninstallRemovesIt();
    void installRefusesANameItCannotInstallUnder();
    void installNamesTheHeightInPixels_data();
    void installNamesTheHeightInPixels();
};

void FontTest::setHeightMovesRowsAndUndoes_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("edge");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("shift");
    // The shift is how far old row 0 moves down: all 3 new rows go above it, so 3. At the bottom
    // it would stay put, which is 0.
    QTest::newRow("grow at the top") << "9" << kTop << 9 << 3;
    QTest::newRow("grow at the bottom") << "9" << kBottom << 9 << 0;
    QTest::newRow("grow both, odd") << "9" << kBoth << 9 << 1;
    QTest::newRow("grow both, even") << "10" << kBoth << 10 << 2;
    QTest::newRow("shrink at the top") << "4" << kTop << 4 << -2;
    QTest::newRow("shrink at the bottom") << "4" << kBottom << 4 << 0;
    // Three rows go, and 3 / 2 rounds down to one at the top, so the shift is -1. The same
    // rounding gives -2 for the five rows lost on the way to height 1.
    QTest::newRow("shrink both, odd") << "3" << kBoth << 3 << -1;
    QTest::newRow("shrink both, even") << "2" << kBoth << 2 << -2;
    QTest::newRow("to 1") << "1" << kBoth << 1 << -2;
    QTest::newRow("to 255") << "255" << kTop << 255 << 249;
}

void FontTest::setHeightMovesRowsAndUndoes() {
    QFETCH(QString, typed);
    QFETCH(QString, edge);
    QFETCH(int, height);
    QFETCH(int, shift);
    const fixture::FontRecipe recipe = VariedFont();
    FontWindow window(recipe);
    TForm1& form = window.form;
    // Glyph 13 is 13 % 7 = 6 pixels wide, the widest in the recipe, so the editor has something to
    // show. The selection must outlast the change.
    form.SelectChar(13);
    const std::vector<uint8_t> before = Saved(window);
    // Proves that saving the untouched font yields the recipe's own bytes, so the comparison after
    // the undo is made with real contents and not with two empty results.
    QCOMPARE(before, fixture::ZebBytes(recipe));
    // The baseline moves with the rows at the top, and back.
    form.Document->SetBaseline(3);

    // The height question comes first and the edge question second, which is why front() and
    // back() are checked for the one and the other below.
    window.dialogs.Text(typed).Item(edge);
    form.Font_SetHeight->trigger();
    QVERIFY(window.dialogs.AllScripted());
    QCOMPARE(window.dialogs.Calls().front().initialText, QStringLiteral("6"));
    QCOMPARE(window.dialogs.Calls().back().text,
             height > recipe.height ? QStringLiteral("Add rows:") : QStringLiteral("Remove rows:"));
    // Run once after the change and again after the redo, so that both must lead to exactly the
    // same state in the font, label, bitmaps, selection and baseline.
    const auto expectChanged = [&] {
        QCOMPARE(Difference(*window.access.Service(), recipe, height, shift), QString());
        QCOMPARE(form.Label2->text(), QString::number(height));
        QCOMPARE(window.access.StripBitmap()->height(), height);
        // The window's bitmaps follow the change by themselves; the expected ones are made
        // separately from the font as it is now, so a part left stale shows up as a difference.
        QCOMPARE(*window.access.StripBitmap(), PlainStrip(window.access));
        QCOMPARE(*window.access.EditorBitmap(), PlainEditor(window.access));
        QCOMPARE(window.access.SelectedChar(), 13);
        // The baseline counts rows from the top, so it takes the same shift as the pixels: 3
        // becomes 6 when three rows are added at the top, and stays 3 when they are added at the
        // bottom.
        QCOMPARE(form.Document->Baseline(), std::clamp(3 + shift, 0, height));
    };
    expectChanged();
    // One step for all 256 glyphs. The count also shows that the SetBaseline call above left
    // nothing on the history.
    QCOMPARE(History(form)->count(), 1);
    QVERIFY(window.access.Modified());
    QCOMPARE(form.Edit_Undo->text(), QStringLiteral("Undo set height"));

    form.Edit_Undo->trigger();
    QCOMPARE(Saved(window), before);
    QCOMPARE(form.Document->Baseline(), 3);
    QCOMPARE(form.Label2->text(), QStringLiteral("6"));
    QCOMPARE(*window.access.StripBitmap(), PlainStrip(window.access));
    QCOMPARE(*window.access.EditorBitmap(), PlainEditor(window.access));
    // Undoing the only step brings the history back to where the font was opened, so the font no
    // longer counts as changed.
    QVERIFY(!window.access.Modified());
    form.Edit_Redo->trigger();
    expectChanged();
}

void FontTest::badHeightChangesNothing_data() {
    QTest::addColumn<QString>("typed");
    // 0 and 256 lie just outside the range on either side; the heights 1 and 255, which must work,
    // are rows of the test above.
    QTest::newRow("zero") << "0";
    QTest::newRow("past the format's most") << "256";
    QTest::newRow("negative") << "-4";
    QTest::newRow("not a number") << "tall";
    QTest::newRow("empty") << "";
}

void FontTest::badHeightChangesNothing() {
    QFETCH(QString, typed);
    FontWindow window(VariedFont());
    const std::vector<uint8_t> before = Saved(window);
    // The button answers the error box that follows the height question.
    window.dialogs.Text(typed).Button(QMessageBox::Ok);
    window.form.Font_SetHeight->trigger();
    ExpectErrorBox(window.dialogs, "Error - Size mismatch", "Height must be between 1 and 255");
    QCOMPARE(window.dialogs.Calls().size(), size_t(2));  // no question where rows go
    QCOMPARE(Saved(window), before);
    QCOMPARE(History(window.form)->count(), 0);
}

void FontTest::cancelOrSameHeightChangesNothing_data() {
    QTest::addColumn<QString>("typed");  // null: the height question is cancelled
    QTest::addColumn<bool>("edgeCancelled");
    QTest::addColumn<int>("questions");
    // A null string stands for cancelling, which differs from the empty but non-null answer that
    // the bad height test types.
    QTest::newRow("height cancelled") << QString() << false << 1;
    QTest::newRow("edge cancelled") << "8" << true << 2;
    QTest::newRow("same height") << "6" << false << 1;
    // The typed text is compared as a number: "06" is 6, the present height, so the edge question
    // never comes.
    QTest::newRow("same height, leading zero") << "06" << false << 1;
}

void FontTest::cancelOrSameHeightChangesNothing() {
    QFETCH(QString, typed);
    QFETCH(bool, edgeCancelled);
    QFETCH(int, questions);
    FontWindow window(VariedFont());
    const std::vector<uint8_t> before = Saved(window);
    if (typed.isNull())
        window.dialogs.Cancel();
    else
        window.dialogs.Text(typed);
    if (edgeCancelled) window.dialogs.Cancel();
    window.form.Font_SetHeight->trigger();
    QCOMPARE(window.dialogs.Calls().size(), size_t(questions));
    // No answer may be left over, since one still waiting would mean that an expected question was
    // not asked.
    QCOMPARE(window.dialogs.Pending(), 0);
    QCOMPARE(Saved(window), before);
    QCOMPARE(History(window.form)->count(), 0);
    QVERIFY(!window.access.Modified());
}

void FontTest::menuSitsAfterGlyphAndNeedsAFont() {
    FontWindow window;
    TForm1& form = window.form;
    const QList<QAction*> menus = form.MainMenu1->actions();
    const qsizetype font = menus.indexOf(form.Font1->menuAction());
    // indexOf gives -1 for a menu that is not in the bar. A missing Font menu would therefore fail
    // this check, as no index is below -1.
    QVERIFY(menus.indexOf(form.Glyph1->menuAction()) < font);
    QVERIFY(font < menus.indexOf(form.Help1->menuAction()));
    QList<QAction*> items = form.Font1->actions();
    // The size is tested before index 4 is read. The separator is then taken out, so the rest can
    // be compared as one list in menu order.
    QVERIFY(items.size() > 4 && items[4]->isSeparator());
    items.removeAt(4);
    QCOMPARE(items, (QList<QAction*>{form.Font_SetHeight, form.Font_Baseline, form.Font_Name,
                                     form.Font_CodePage->menuAction(), form.Font_Install,
                                     form.Font_Uninstall}));
    // Uninstall acts on fonts installed earlier and needs none open, so it is left out of the
    // disabled actions checked next.
    QVERIFY(form.Font_Uninstall->isEnabled());
    for (QAction* action :
         {form.Font_SetHeight, form.Font_Baseline, form.Font_Name, form.Font_Install}) {
        QVERIFY(!action->statusTip().isEmpty());
        QVERIFY(!action->isEnabled());
        action->trigger();  // does nothing without a font
    }
    QVERIFY(window.dialogs.Calls().empty());
    QVERIFY(!form.Font_CodePage->isEnabled());
    // The items must follow the font as it comes and goes: enabled once one is created, disabled
    // again once it is closed.
    window.access.CreateFont(4);
    QVERIFY(form.Font_SetHeight->isEnabled());
    QVERIFY(form.Font_Baseline->isEnabled());
    QVERIFY(form.Font_Name->isEnabled());
    QVERIFY(form.Font_Install->isEnabled());
    QVERIFY(form.Font_CodePage->isEnabled());
    window.access.CloseFont();
    QVERIFY(!form.Font_SetHeight->isEnabled());
    QVERIFY(!form.Font_CodePage->isEnabled());
}

namespace {

// The page a code page's item says is checked, or empty.
QString CheckedCodePage(const TForm1& form) {
    // Gives the first checked item's text, which is enough as long as the pages exclude one
    // another.
    for (const QAction* item : form.Font_CodePage->actions())
        if (item->isChecked()) return item->text();
    return {};
}

void ChooseCodePage(TForm1& form, const QString& name) {
    QAction* item = form.Font_CodePage->findChild<QAction*>("CodePage_" + name);
    // A failed check returns from this helper only, before the null item is used. The calling test
    // carries on and fails in its own later checks as well.
    QVERIFY2(item, qPrintable(name));
    item->trigger();
}

}  // namespace

void FontTest::codePageNamesEachCodesCharacter() {
    FontWindow window(VariedFont());
    TForm1& form = window.form;
    QCOMPARE(form.Font_CodePage->actions().size(), 24);
    QCOMPARE(CheckedCodePage(form), QString("iso-8859-1"));
    form.SelectChar(0xE9);
    QCOMPARE(form.LabelCharacter->text(), QString("\u00E9 U+00E9"));
    QCOMPARE(form.Label4->text(), QString("233"));  // the code stays a number

    // Code 0xE9 stays selected while the page changes, so the label must be refreshed by the page
    // alone, without a new selection.
    ChooseCodePage(form, "koi8-r");
    QCOMPARE(CheckedCodePage(form), QString("koi8-r"));
    QCOMPARE(form.LabelCharacter->text(), QString("\u0418 U+0418"));
    // Not a change of the font: nothing to undo or save.
    QCOMPARE(History(form)->count(), 0);
    QVERIFY(!window.access.Modified());

    // Three kinds of code: a control code for which cp437 has a picture, a control code with a
    // number but nothing to draw, and a code to which cp1252 gives no character.
    const struct {
        const char* page;
        int code;
        QString text;
    } shown[] = {{"cp437", 0x01, "\u263A U+263A"},
                 {"iso-8859-1", 0x07, "U+0007"},
                 {"cp1252", 0x81, "no character"}};
    for (const auto& expected : shown) {
        ChooseCodePage(form, expected.page);
        form.SelectChar(expected.code);
        QCOMPARE(form.LabelCharacter->text(), expected.text);
    }
}

void FontTest::codePageIsRememberedForItsFile() {
    FontWindow window;
    const QString path = window.Open(VariedFont(), "remembered.zeb");
    ChooseCodePage(window.form, "cp866");
    // The second file holds the same glyphs as the first, so the default page here shows that the
    // choice is kept by path and not by contents.
    window.Open(VariedFont(), "other.zeb");
    QCOMPARE(CheckedCodePage(window.form), QString("iso-8859-1"));
    window.access.OpenFont(path);
    QCOMPARE(CheckedCodePage(window.form), QString("cp866"));

    // A new font's page is kept for the file it is first saved to.
    window.access.CreateFont(4);
    QCOMPARE(CheckedCodePage(window.form), QString("iso-8859-1"));
    ChooseCodePage(window.form, "koi8-u");
    const QString saved = PathOf(window.dir / "new.zeb");
    window.dialogs.File(saved);
    window.form.File_Save->trigger();
    QCOMPARE(window.access.FileName(), saved);
    // Closing first means that the page checked below must come from what was remembered for the
    // file, not from the document still open.
    window.access.CloseFont();
    window.access.OpenFont(saved);
    QCOMPARE(CheckedCodePage(window.form), QString("koi8-u"));
}

namespace {

// Height 12; the digit 1 has ink down to row 8, a small g down to row 11 (a descender).
fixture::FontRecipe LetteredFont() {
    fixture::FontRecipe recipe;
    // Ink lies in column 3 alone, so column 0 stays blank and nothing there can cover the baseline
    // that ShownBaseline looks for.
    recipe.pixel = [](int code, int x, int y) {
        const bool ink = (code == '1' && y >= 2 && y <= 8) || (code == 'g' && y >= 5);
        return uint8_t(ink && x == 3 ? 255 : 0);
    };
    return recipe;
}

// The rows of the grid box drawn in the baseline's colour, in the middle column of pixel 0, and
// the zoom the box shows the 12 rows at.
struct BaselineShown {
    QList<int> rows;
    int zoom = 0;
};

// Grabs the box as drawn on screen, since the line may be missing from the editor's bitmap. The
// divisor 12 ties this helper to LetteredFont's height; another height would give a wrong zoom.
BaselineShown ShownBaseline(TForm1TestAccess& access) {
    const QImage shown = access.EditorBox()->grab().toImage();
    BaselineShown baseline{{}, shown.height() / 12};
    for (int y = 0; y < shown.height(); ++y)
        if (shown.pixelColor(baseline.zoom / 2, y) == QColor(GlyphGrid::kBaselineColour))
            baseline.rows << y;
    return baseline;
}

}  // namespace

void FontTest::baselineIsGuessedDrawnSetAndRemembered() {
    FontWindow window;
    const QString path = window.Open(LetteredFont(), "lettered.zeb");
    TForm1& form = window.form;
    // The digit's last ink is in row 8, which leaves 9 rows above the baseline. The g reaches row
    // 11 and must not pull the guess down.
    QCOMPARE(form.Document->Baseline(), 9);
    BaselineShown shown = ShownBaseline(window.access);
    QCOMPARE(shown.rows, QList<int>{9 * shown.zoom});

    // The guess says so until the user keeps it or chooses another, and only then is remembered.
    QVERIFY(form.Document->BaselineGuessed());
    // Typing the guessed value itself changes no number, yet it turns the guess into the user's
    // choice.
    window.dialogs.Text("9");
    form.Font_Baseline->trigger();
    QVERIFY(
        window.dialogs.Calls().back().text.startsWith(QStringLiteral("Guessed from the glyphs")));
    QVERIFY(!form.Document->BaselineGuessed());

    window.dialogs.Text("4");
    form.Font_Baseline->trigger();
    QVERIFY(window.dialogs.AllScripted());
    QCOMPARE(window.dialogs.Calls().back().initialText, QStringLiteral("9"));
    // Compared in full, so the words about guessing must be gone now that the user has confirmed
    // the 9.
    QCOMPARE(window.dialogs.Calls().back().text,
             QStringLiteral("Rows above the baseline (0 to 12):"));
    QCOMPARE(form.Document->Baseline(), 4);
    shown = ShownBaseline(window.access);
    QCOMPARE(shown.rows, QList<int>{4 * shown.zoom});
    // Like the code page, not a change of the font's pixels: nothing to undo or save.
    QCOMPARE(History(form)->count(), 0);
    QVERIFY(!window.access.Modified());

    // Under the bottom row it still shows, on the last row of the box.
    window.dialogs.Text("12");
    form.Font_Baseline->trigger();
    shown = ShownBaseline(window.access);
    QCOMPARE(shown.rows, QList<int>{12 * shown.zoom - 1});

    window.Open(LetteredFont(), "other.zeb");
    // Same glyphs under another name: the guess is made afresh at 9, while the 12 chosen for the
    // first file comes back on reopening it.
    QCOMPARE(form.Document->Baseline(), 9);
    window.access.OpenFont(path);
    QCOMPARE(form.Document->Baseline(), 12);
}

void FontTest::wrongBaselineIsRefused_data() {
    QTest::addColumn<QString>("typed");
    // 12 is still allowed, as it puts the baseline under the bottom row; 13 is the first value
    // past the end.
    QTest::newRow("below the font") << "13";
    QTest::newRow("negative") << "-1";
    QTest::newRow("not a number") << "low";
}

void FontTest::wrongBaselineIsRefused() {
    QFETCH(QString, typed);
    FontWindow window(LetteredFont());
    window.dialogs.Text(typed).Button(QMessageBox::Ok);
    window.form.Font_Baseline->trigger();
    ExpectErrorBox(window.dialogs, "Error",
                   "The baseline must lie between 0 and 12 rows from the top");
    // A refusal leaves the guessed 9 in place.
    QCOMPARE(window.form.Document->Baseline(), 9);
}

void FontTest::nameDefaultsToTheFileAndIsRemembered() {
    FontWindow window;
    const QString path = window.Open(LetteredFont(), "Fixed 6x13.zeb");
    TForm1& form = window.form;
    QCOMPARE(form.Document->FamilyName(), QStringLiteral("Fixed 6x13"));

    // Three answers for two triggers: the first takes the name, the second takes the empty text
    // and then the button of the error box. The spaces around the name must be trimmed off.
    window.dialogs.Text(QStringLiteral("  Gr\u00FCn Mono ")).Text("").Button(QMessageBox::Ok);
    form.Font_Name->trigger();
    QCOMPARE(form.Document->FamilyName(), QStringLiteral("Gr\u00FCn Mono"));
    form.Font_Name->trigger();
    ExpectErrorBox(window.dialogs, "Error", "The family name cannot be empty");
    // Call 1 is the second name question. It must offer the trimmed name, not the text as it was
    // typed.
    QCOMPARE(window.dialogs.Calls()[1].initialText, QStringLiteral("Gr\u00FCn Mono"));
    QCOMPARE(form.Document->FamilyName(), QStringLiteral("Gr\u00FCn Mono"));

    window.Open(LetteredFont(), "other.zeb");
    QCOMPARE(form.Document->FamilyName(), QStringLiteral("other"));
    window.access.OpenFont(path);
    QCOMPARE(form.Document->FamilyName(), QStringLiteral("Gr\u00FCn Mono"));
}

namespace {

// Fontconfig's folders in the test's own folder while it lives, so nothing of the real user's
// is read or changed.
class OwnFontFolders {
public:
    // Only the variables are set; the folders are not created. A test can therefore tell that
    // nothing was installed by the data folder not existing. The fc-list process started later
    // inherits these values.
    explicit OwnFontFolders(const std::filesystem::path& home) {
        for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"}) {
            saved.append({name, qgetenv(name), qEnvironmentVariableIsSet(name)});
            qputenv(name, QByteArray::fromStdString((home / name).string()));
        }
    }
    // Puts the variables back for the tests that follow. Declare the object after the FontWindow,
    // so that it is destroyed first and the variables never point into a folder already removed.
    ~OwnFontFolders() {
        for (const Saved& variable : saved)
            variable.set ? qputenv(variable.name, variable.value) : qunsetenv(variable.name);
    }

private:
    // Inside this class the name means this struct and hides the function Saved above. The name
    // pointer stays valid because it points to a string literal.
    struct Saved {
        const char* name;
        QByteArray value;
        // qgetenv gives an empty value both for an unset variable and for one set to nothing; this
        // flag lets the destructor restore the right one of the two.
        bool set;
    };
    QList<Saved> saved;
};

// The files fontconfig lists under family, one a line.
QString FontconfigFiles(const QString& family) {
    QProcess list;
    // fc-list reads family as a fontconfig pattern, in which characters such as - and : have a
    // meaning of their own, so keep to plain names here. If the program cannot be started, the
    // result is an empty string.
    list.start("fc-list", {"-f", "%{file}\n", family});
    list.waitForFinished();
    return QString::fromUtf8(list.readAllStandardOutput());
}

}  // namespace

void FontTest::installIsFoundByFontconfigAndUninstallRemovesIt() {
    FontWindow window;
    const OwnFontFolders folders(window.dir.path());
    window.Open(LetteredFont(), "Zeb Window Test.zeb");
    TForm1& form = window.form;
    const QString fonts = PathOf(window.dir / "XDG_DATA_HOME" / "fonts");

    window.dialogs
        .Item(
            "TrueType outlines: any size, pixel for pixel at 12 pixels and its "
            "multiples")
        .Button(QMessageBox::Ok);
    form.Font_Install->trigger();
    QVERIFY(window.dialogs.AllScripted());
    QCOMPARE(window.dialogs.Calls()[0].text,
             QStringLiteral("Install \"Zeb Window Test\" for this user as:"));
    QVERIFY2(
        window.dialogs.Messages().last().contains("pick \"Zeb Window Test\" in other programs"),
        qPrintable(window.dialogs.Messages().last()));
    // The whole output is compared, so exactly one file may be listed. In its name each space is
    // written as _20, the hexadecimal code of a space.
    QCOMPARE(FontconfigFiles("Zeb Window Test"), fonts + "/zebfont-Zeb_20Window_20Test.ttf\n");
    // Installed again as a bitmap font, it replaces the outlines.
    window.dialogs.Clear();
    window.dialogs.Item("OpenType bitmap font: pixel for pixel at 12 pixels")
        .Button(QMessageBox::Ok);
    form.Font_Install->trigger();
    // Only the .otb may be listed now; an outline file left behind would add a second line.
    QCOMPARE(FontconfigFiles("Zeb Window Test"), fonts + "/zebfont-Zeb_20Window_20Test.otb\n");

    // Clearing drops the earlier calls, so that index 0 below is the uninstall question.
    window.dialogs.Clear();
    window.dialogs.Item("Zeb Window Test").Button(QMessageBox::Ok);
    form.Font_Uninstall->trigger();
    QVERIFY(window.dialogs.AllScripted());
    QCOMPARE(window.dialogs.Calls()[0].items, QStringList{"Zeb Window Test"});
    QCOMPARE(window.dialogs.Messages().last(),
             QStringLiteral("Uninstalled \"Zeb Window Test\" for this user."));
    QCOMPARE(FontconfigFiles("Zeb Window Test"), QString());
    window.dialogs.Clear();
    // With nothing installed there is no list to choose from: a message box is the only dialog,
    // and a button the only answer needed.
    window.dialogs.Button(QMessageBox::Ok);
    form.Font_Uninstall->trigger();
    QCOMPARE(window.dialogs.Messages(),
             QStringList{"No font is installed for this user from this editor or zebtool."});
}

void FontTest::installRefusesANameItCannotInstallUnder() {
    FontWindow window;
    const OwnFontFolders folders(window.dir.path());
    window.Open(LetteredFont());
    // 64 characters is one more than the limit named in the message. Setting the name on the
    // document skips the name dialog.
    window.form.Document->SetFamilyName(QString(64, u'a'));
    // Only a button is queued, because the refusal must come before the user is asked for a
    // format.
    window.dialogs.Button(QMessageBox::Ok);
    window.form.Font_Install->trigger();
    ExpectErrorBox(window.dialogs, "Error", QString());
    QVERIFY2(window.dialogs.Messages().last().endsWith(
                 "a font installs under at most 63.\nChoose another with Font, Name..."),
             qPrintable(window.dialogs.Messages().last()));
    QVERIFY(!std::filesystem::exists(window.dir / "XDG_DATA_HOME"));
}

void FontTest::installNamesTheHeightInPixels_data() {
    QTest::addColumn<int>("height");
    QTest::addColumn<QString>("pixels");
    // Height 1 is the case that needs the singular; 2 is the first that needs the plural.
    QTest::newRow("one row") << 1 << "1 pixel";
    QTest::newRow("two rows") << 2 << "2 pixels";
}

void FontTest::installNamesTheHeightInPixels() {
    QFETCH(int, height);
    QFETCH(QString, pixels);
    FontWindow window;
    const OwnFontFolders folders(window.dir.path());
    fixture::FontRecipe recipe;
    recipe.height = uint8_t(height);
    window.Open(recipe);
    // Cancelling is enough here, since the texts are already recorded when the question is put. It
    // also lets the test check that a cancelled install shows no further dialog and writes
    // nothing.
    window.dialogs.Cancel();
    window.form.Font_Install->trigger();
    QCOMPARE(window.dialogs.Calls().size(), size_t(1));
    QCOMPARE(window.dialogs.Calls()[0].items,
             (QStringList{"OpenType bitmap font: pixel for pixel at " + pixels,
                          "TrueType outlines: any size, pixel for pixel at " + pixels +
                              " and its multiples"}));
    QVERIFY(!std::filesystem::exists(window.dir / "XDG_DATA_HOME"));
}

// Supplies main() with the application object that the widgets need. The moc file is included
// below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(FontTest)
#include "tst_font.moc"

// The document commands: New with its height dialog, Open, Save, Save as, the unsaved-changes
// question in front of New and Open, and what a failed save tells the user.

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "FontWindow.h"
#include "document/FontDocument.h"
#include "platform/UpDown.h"
#include "runeset/formats/Formats.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Two tests compare the whole message with this text, so any change of wording in the editor has
// to be repeated here.
const QString kBadHeight = "Invalid height argument.\n\nFont height MUST be between 1 and 100!";

// Counts the direct entries of the folder, subfolders included but not what lies inside them. An
// unexpected file left behind by a save shows up as a higher count.
int FilesIn(const fixture::TempDir& dir) {
    const std::filesystem::directory_iterator files(dir.path());
    return int(std::distance(begin(files), end(files)));
}

// A font whose pixels tell glyphs and rows apart, with widths from 0 to 7 (code 0 is 3 wide).
fixture::FontRecipe PatternRecipe() {
    // Width is (code + 3) % 8: code 0 gives 3, code 4 gives 7 and code 5 gives 0, so glyphs
    // without pixels occur too. Ink is where (code + 3x + 7y) % 5 is 0: glyph 0 has it at 0,0 and
    // at 1,1 (3 + 7 = 10), but not at 1,0. Clearing glyph 0 is therefore a visible change.
    fixture::FontRecipe recipe;
    recipe.height = 5;
    for (int code = 0; code < 256; ++code) recipe.widths[size_t(code)] = uint8_t((code + 3) % 8);
    recipe.pixel = [](int code, int x, int y) { return uint8_t((code + x * 3 + y * 7) % 5 == 0); };
    return recipe;
}

// The sample after MakeAChange: glyph 0, selected when a font opens, cleared.
fixture::FontRecipe ChangedRecipe() {
    fixture::FontRecipe recipe = PatternRecipe();
    // The capture copies the pattern function before the assignment replaces it. Reading
    // recipe.pixel inside the lambda instead would reach the new function, not the pattern. Widths
    // stay as they were, so glyph 0 is still 3 wide and only its ink is gone.
    recipe.pixel = [pattern = recipe.pixel](int code, int x, int y) {
        return code == 0 ? uint8_t(0) : pattern(code, x, y);
    };
    return recipe;
}

// Where service's font differs from recipe, or nothing.
QString Difference(runeset::EFontBaseService& service, const fixture::FontRecipe& recipe) {
    // The checks go from height to widths to pixels and stop at the first difference. The order
    // matters: once height and width agree, the pixel loops stay inside the glyph on both sides.
    if (service.GetHeight() != recipe.height) return QString("height %1").arg(service.GetHeight());
    for (int code = 0; code < 256; ++code) {
        if (service.GetCharWidth(uint8_t(code)) != recipe.widths[size_t(code)])
            return QString("glyph %1 is %2 wide")
                .arg(code)
                .arg(service.GetCharWidth(uint8_t(code)));
        for (int y = 0; y < recipe.height; ++y)
            for (int x = 0; x < recipe.widths[size_t(code)]; ++x)
                if (service.GetPixel(uint8_t(code), x, y, 0) != recipe.pixel(code, x, y))
                    return QString("glyph %1 differs at %2,%3").arg(code).arg(x).arg(y);
    }
    // An empty string means equal. Callers compare with QString(), so a failing test prints where
    // the fonts part instead of a bare false.
    return {};
}

// Opens the pattern font from sample.zeb in the window's folder; gives its path.
QString OpenSample(FontWindow& editor) { return editor.Open(PatternRecipe(), "sample.zeb"); }

}  // namespace

// QTest::addColumn and QFETCH carry values through the meta-type system, which has to know Bytes
// before a data function uses it as a column.
Q_DECLARE_METATYPE(Bytes)

class TestDocument : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs the private slots as tests; a slot ending in _data fills the table for the slot
    // of the same name without the ending, which then runs once per row. Each test builds its own
    // FontWindow, so none depends on the font another one left open.
    void NewAsksForTheHeight_data();
    void NewAsksForTheHeight();
    void NewCancelledKeepsTheFont();
    void OpenShowsTheFont();
    void OpenFailureLeavesNoFont_data();
    void OpenFailureLeavesNoFont();
    void OpenCancelledKeepsTheFont();
    void UnsavedChangesAreOffered_data();
    void UnsavedChangesAreOffered();
    void ReplacingTheFontSelectsCodeZero_data();
    void ReplacingTheFontSelectsCodeZero();
    void SaveWritesTheExactBytes_data();
    void SaveWritesTheExactBytes();
    void NewFontSavesUnderTheChosenName();
    void SaveAsCancelledWritesNothing();
    void WindowFollowsEveryWayAFontArrives_data();
    void WindowFollowsEveryWayAFontArrives();
    void SaveAsWithoutFontDoesNothing();
    void FailedSaveTellsWhyAndKeepsTheChanges_data();
    void FailedSaveTellsWhyAndKeepsTheChanges();
    void UndoBackToTheOpenedFileIsUnmodified_data();
    void UndoBackToTheOpenedFileIsUnmodified();
};

// 0 can stand for refusal because valid heights start at 1. The rows pin down the number syntax as
// well as the range: a blank before the digits is accepted and one after them is not, and both $C
// and 0xC read as 12. The last row does not fit a 32-bit int and has to be refused, not wrapped
// into some valid height.
void TestDocument::NewAsksForTheHeight_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("height");  // 0: the bad-height message
    QTest::newRow("default") << "12" << 12;
    QTest::newRow("smallest") << "1" << 1;
    QTest::newRow("largest") << "100" << 100;
    QTest::newRow("leading blank") << " 12" << 12;
    QTest::newRow("dollar hex") << "$C" << 12;
    QTest::newRow("0x hex") << "0xC" << 12;
    QTest::newRow("plus sign") << "+7" << 7;
    QTest::newRow("zero") << "0" << 0;
    QTest::newRow("too high") << "101" << 0;
    QTest::newRow("negative") << "-12" << 0;
    QTest::newRow("letters") << "abc" << 0;
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("trailing blank") << "12 " << 0;
    QTest::newRow("out of int") << "99999999999" << 0;
}

// Answers are queued before the click, because the dialogs come up while the click is being
// handled. A font is opened first so that a refused height can be shown to leave it in place.
void TestDocument::NewAsksForTheHeight() {
    QFETCH(QString, typed);
    QFETCH(int, height);
    FontWindow editor;
    const QString oldPath = OpenSample(editor);
    editor.dialogs.Text(typed);
    // A refused height brings up a second dialog, the error box, which needs an answer of its own.
    if (height == 0) editor.dialogs.Button(QMessageBox::Ok);
    QTest::mouseClick(editor.form.ToolButton1, Qt::LeftButton);

    QVERIFY(editor.dialogs.AllScripted());
    const DialogCall& input = editor.dialogs.Calls().front();
    QCOMPARE(input.caption, QString("New font's height"));
    QCOMPARE(input.text, QString("Please enter HEIGHT of new font"));
    QCOMPARE(input.initialText, QString("12"));
    runeset::EFontBaseService* service = editor.access.Service();
    QVERIFY(service);
    QCOMPARE(CurrentPage(editor.form), QString("Edit"));
    if (height == 0) {
        QCOMPARE(editor.dialogs.Calls().size(), size_t(2));
        ExpectErrorBox(editor.dialogs, "Size mismatch", kBadHeight);
        // Still having the old path, the old height and nothing to save shows that the refused New
        // did not touch the font.
        QCOMPARE(editor.access.FileName(), oldPath);  // the old font stays, unchanged
        QCOMPARE(service->GetHeight(), PatternRecipe().height);
        QVERIFY(!editor.SaveEnabled());
        return;
    }
    QCOMPARE(editor.dialogs.Calls().size(), size_t(1));
    QCOMPARE(int(service->GetHeight()), height);
    // A new font has 256 square, blank glyphs: typing 7 gives glyphs 7 wide and 7 high. At height
    // 100 the loops read 256 * 100 * 100 = 2,560,000 pixels, so a plain if does the comparing and
    // QFAIL runs only at the first pixel with ink.
    for (int code = 0; code < 256; ++code) {
        QCOMPARE(int(service->GetCharWidth(uint8_t(code))), height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < height; ++x)
                if (service->GetPixel(uint8_t(code), x, y, 0) != 0)
                    QFAIL(qPrintable(QString("glyph %1 is not blank").arg(code)));
    }
    // A new font counts as modified from the start and has no file name, so it can be saved at
    // once but Save has to ask where.
    QVERIFY(editor.SaveEnabled());
    QVERIFY(editor.access.Modified());
    QVERIFY(editor.access.FileName().isEmpty());
    QCOMPARE(editor.form.Label2->text(), QString::number(height));
    QCOMPARE(editor.form.Label4->text(), QString("0"));
    QCOMPARE(editor.form.Label6->text(), QString::number(height));
}

void TestDocument::NewCancelledKeepsTheFont() {
    FontWindow editor;
    OpenSample(editor);
    editor.MakeAChange();
    // The change makes New ask about saving first. No answers that question and Cancel then closes
    // the height dialog. No alone must not drop the font or its modified state, as the user can
    // still back out.
    editor.dialogs.Button(QMessageBox::No).Cancel();
    editor.form.File_New->trigger();
    QVERIFY(editor.dialogs.AllScripted());
    QCOMPARE(editor.dialogs.Calls().size(), size_t(2));
    QCOMPARE(editor.access.Service()->GetHeight(), PatternRecipe().height);
    QVERIFY(editor.access.Modified());
    QVERIFY(editor.SaveEnabled());
}

void TestDocument::OpenShowsTheFont() {
    FontWindow editor;
    // The file is only written here, not opened, so that the font can come in through the Open
    // button and its dialog.
    const QString path = editor.WriteFont("seven.zeb", fixture::ZebBytes(PatternRecipe()));
    editor.dialogs.File(path);
    QTest::mouseClick(editor.form.ToolButton2, Qt::LeftButton);

    const DialogCall& dialog = editor.dialogs.Calls().front();
    QCOMPARE(dialog.kind, DialogCall::Kind::File);
    QCOMPARE(dialog.caption, QString("Open ZEB file"));
    QCOMPARE(dialog.acceptMode, QFileDialog::AcceptOpen);
    QCOMPARE(dialog.nameFilters, (QStringList{"Tarnhelm-Style Fonts (*.ZEB)", "All files (*)"}));
    QCOMPARE(CurrentPage(editor.form), QString("Edit"));
    QCOMPARE(editor.access.FileName(), path);
    QVERIFY(!editor.access.Modified());
    QVERIFY(!editor.SaveEnabled());
    // The pattern is 5 rows high, and glyph 0, the one selected after opening, is (0 + 3) % 8 = 3
    // wide.
    QCOMPARE(editor.form.Label2->text(), QString("5"));
    QCOMPARE(editor.form.Label6->text(), QString("3"));
    QCOMPARE(Difference(*editor.access.Service(), PatternRecipe()), QString());
}

void TestDocument::OpenFailureLeavesNoFont_data() {
    QTest::addColumn<Bytes>("bytes");
    QTest::addColumn<bool>("written");  // false: the file picked does not exist
    const Bytes good = fixture::ZebBytes(PatternRecipe());
    Bytes lowerCase = good;
    lowerCase[0] = 'z';
    QTest::newRow("foreign file") << Bytes{'P', 'K', 3, 4, 0, 0, 0, 0} << true;
    QTest::newRow("magic in other case") << lowerCase << true;
    // The header is 263 bytes long, as the row without pixels in SaveWritesTheExactBytes_data
    // shows, so 262 bytes stop one short of it.
    QTest::newRow("header cut short") << Bytes(good.begin(), good.begin() + 262) << true;
    QTest::newRow("empty file") << Bytes{} << true;
    // With written false the bytes are ignored and the dialog returns a path at which there is no
    // file.
    QTest::newRow("no such file") << Bytes{} << false;
}

void TestDocument::OpenFailureLeavesNoFont() {
    QFETCH(Bytes, bytes);
    QFETCH(bool, written);
    FontWindow editor;
    // A font is open beforehand to show that a failed Open closes it, unlike a cancelled one. It
    // has no changes, so no question about saving comes before the file dialog.
    OpenSample(editor);
    const QString path =
        written ? editor.WriteFont("bad.zeb", bytes) : PathOf(editor.dir / "gone.zeb");
    editor.dialogs.File(path).Button(QMessageBox::Ok);
    editor.form.File_Open->trigger();

    QCOMPARE(editor.dialogs.Messages(), QStringList{"Cannot open file"});
    ExpectErrorBox(editor.dialogs, "Error", "Cannot open file");
    QCOMPARE(CurrentPage(editor.form), QString("Ready"));
    // Once the font is gone, none of the objects that showed or held it may remain, since a
    // pointer left over would still refer to the closed font.
    QVERIFY(!editor.access.Font() && !editor.access.Service() && !editor.access.StripBox() &&
            !editor.access.EditorBox() && !editor.access.StripBitmap() &&
            !editor.access.EditorBitmap());
    QVERIFY(!editor.SaveEnabled());
    // Save as has no font to write.
    editor.form.FileSaveAs->trigger();
    // The two calls are the file dialog and the error box from Open; Save as has added none.
    QCOMPARE(editor.dialogs.Calls().size(), size_t(2));
}

// Cancelling the dialog must leave the font alone; only a file that was picked and could not be
// read closes it.
void TestDocument::OpenCancelledKeepsTheFont() {
    FontWindow editor;
    const QString path = OpenSample(editor);
    editor.dialogs.Cancel();
    editor.form.File_Open->trigger();
    QVERIFY(editor.dialogs.AllScripted());
    QCOMPARE(editor.access.FileName(), path);
    QCOMPARE(CurrentPage(editor.form), QString("Edit"));
    QCOMPARE(editor.access.Service()->GetHeight(), PatternRecipe().height);
}

void TestDocument::UnsavedChangesAreOffered_data() {
    QTest::addColumn<bool>("open");  // Open, or else New
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("saveFails");  // the font's file has become a folder
    // A null string, not an empty one, selects Cancel, because the test asks isNull. The row with
    // a bad height types "0", which is an ordinary reply.
    QTest::addColumn<QString>("reply");   // the height typed or the file picked; null: Cancel
    QTest::addColumn<bool>("badHeight");  // New refuses the height typed
    QTest::addColumn<bool>("replaced");
    const int yes = QMessageBox::Yes, no = QMessageBox::No, cancel = QMessageBox::Cancel;
    // Open and New go through the same four answers, giving eight rows. The two rows after the
    // loop cover a No followed by a second step that does not succeed: the changes have to survive
    // that too.
    for (const bool open : {false, true}) {
        const QByteArray how = open ? "open: " : "new: ";
        const QString reply = open ? "other.zeb" : "12";
        QTest::newRow(how + "cancel keeps the changes")
            << open << cancel << false << reply << false << false;
        QTest::newRow(how + "no discards them") << open << no << false << reply << false << true;
        QTest::newRow(how + "yes saves them") << open << yes << false << reply << false << true;
        QTest::newRow(how + "yes, failed save stops")
            << open << yes << true << reply << false << false;
    }
    QTest::newRow("new: no, then a bad height keeps the changes")
        << false << no << false << "0" << true << false;
    QTest::newRow("open: no, then cancel keeps the changes")
        << true << no << false << QString() << false << false;
}

// Queues the answers in the order in which the dialogs can appear: the question, the failed save's
// message, the height or file, the bad height's message. How many are left over then tells where
// the command stopped.
void TestDocument::UnsavedChangesAreOffered() {
    QFETCH(bool, open);
    QFETCH(int, answer);
    QFETCH(bool, saveFails);
    QFETCH(QString, reply);
    QFETCH(bool, badHeight);
    QFETCH(bool, replaced);
    FontWindow editor;
    const QString path = OpenSample(editor);
    // This font has the recipe's default height of 12, the same as the height typed for New, so
    // one check of the height serves both commands.
    const QString other = editor.WriteFont("other.zeb", fixture::ZebBytes({}));
    editor.MakeAChange();
    if (saveFails) {
        // The file must go first, because a folder cannot be created under a name that a file
        // holds. Saving to sample.zeb then fails, as the path names a folder.
        std::filesystem::remove(editor.dir / "sample.zeb");
        std::filesystem::create_directory(editor.dir / "sample.zeb");
    }

    editor.dialogs.Button(QMessageBox::StandardButton(answer));
    if (saveFails) editor.dialogs.Button(QMessageBox::Ok);
    if (reply.isNull())
        editor.dialogs.Cancel();
    else
        open ? editor.dialogs.File(PathOf(editor.dir / reply.toStdString()))
             : editor.dialogs.Text(reply);
    if (badHeight) editor.dialogs.Button(QMessageBox::Ok);
    (open ? editor.form.File_Open : editor.form.File_New)->trigger();

    QVERIFY(editor.dialogs.AllScripted());
    // A command stopped at the question asks no more.
    const bool stopped = answer == QMessageBox::Cancel || saveFails;
    // The reply is queued even for a command that must stop before asking for it. After Cancel or
    // a failed save exactly that one answer is left; in the other rows everything is used up.
    QCOMPARE(editor.dialogs.Pending(), stopped ? 1 : 0);
    QCOMPARE(editor.dialogs.Calls().front().text, QString("Do you want to save any changes?"));
    // The question is always the first message. A failed save or a bad height adds one more; file
    // and height dialogs are not counted here, so No followed by a cancelled Open still gives 1.
    QCOMPARE(editor.dialogs.Messages().size(), saveFails || badHeight ? 2 : 1);
    if (badHeight) QCOMPARE(editor.dialogs.Messages().back(), kBadHeight);
    // After a failed save the path is a folder with no bytes to read. Otherwise the file must
    // differ from the pattern only if the answer was Yes, since glyph 0 was cleared before.
    if (!saveFails) {
        const bool saved = answer == QMessageBox::Yes;
        QCOMPARE(fixture::ReadBytes(path.toStdString()) != fixture::ZebBytes(PatternRecipe()),
                 saved);
    }
    if (replaced) {
        QCOMPARE(editor.access.Service()->GetHeight(), uint8_t(12));
        QCOMPARE(editor.access.FileName(), open ? other : QString());
        return;
    }
    QCOMPARE(editor.access.FileName(), path);
    // The font in memory must still hold the cleared glyph 0, not the pattern as first opened, or
    // the user's change would have been lost.
    QCOMPARE(Difference(*editor.access.Service(), ChangedRecipe()), QString());
    QVERIFY(editor.access.Modified());
    QVERIFY(editor.SaveEnabled());
}

void TestDocument::ReplacingTheFontSelectsCodeZero_data() {
    QTest::addColumn<QString>("command");  // the action's name
    QTest::addColumn<QString>("file");     // the file it reads; none: New with height 7
    QTest::addColumn<Bytes>("bytes");
    // Four header bytes and 256 * 8 row bytes make 2052 in total. Each row is 0x18, binary
    // 00011000, so every glyph has ink in its two middle columns.
    Bytes psf = {0x36, 0x04, 0x00, 8};  // version 1, 256 glyphs 8 rows high
    psf.resize(psf.size() + 256 * 8, 0x18);
    fixture::FontRecipe other;
    other.height = 7;
    QTest::newRow("new") << "File_New" << QString() << Bytes{};
    QTest::newRow("open") << "File_Open"
                          << "other.zeb" << fixture::ZebBytes(other);
    QTest::newRow("import") << "File_Import"
                            << "other.psf" << psf;
}

void TestDocument::ReplacingTheFontSelectsCodeZero() {
    QFETCH(QString, command);
    QFETCH(QString, file);
    QFETCH(Bytes, bytes);
    // QVERIFY leaves only the lambda when it fails, not the test around it. The failure is still
    // recorded, but the lines after the call run all the same.
    const auto replaceFont = [&](FontWindow& editor) {
        file.isEmpty() ? editor.dialogs.Text("7")
                       : editor.dialogs.File(editor.WriteFont(file.toStdString(), bytes));
        editor.form.findChild<QAction*>(command)->trigger();
        QVERIFY(editor.dialogs.AllScripted());
    };
    FontWindow editor;
    OpenSample(editor);
    // Glyphs 0 and 1 are 3 and 4 wide, so glyph 2 starts at column 9.
    QTest::mouseClick(editor.access.StripBox(), Qt::LeftButton, {},
                      QPoint(9 * editor.form.ScalePreview->value(), 0));
    // Makes sure the click really moved the selection. Had it stayed at 0, the later check for 0
    // would pass even if replacing the font did not reset it.
    QCOMPARE(editor.access.SelectedChar(), 2);

    replaceFont(editor);
    // A window that never selected anything shows the new font as it should look.
    FontWindow fresh;
    replaceFont(fresh);
    QCOMPARE(fresh.access.SelectedChar(), 0);

    QCOMPARE(editor.access.SelectedChar(), 0);
    QCOMPARE(editor.form.Label4->text(), QString("0"));
    // Compares the contents of the bitmaps, not the pointers. A mark left at the old glyph, or
    // pixels left from the old font, would make this strip differ from that of the window in which
    // nothing was ever selected.
    QVERIFY(*editor.access.StripBitmap() == *fresh.access.StripBitmap());
}

void TestDocument::SaveWritesTheExactBytes_data() {
    QTest::addColumn<Bytes>("bytes");
    QTest::addColumn<int>("keep");  // how many bytes a save writes back
    // The widths 0 to 7 each occur 32 times, so the glyphs of one row add up to 28 * 32 = 896
    // pixels. Five rows at a byte per pixel make 4480, and with the header of 263 the font takes
    // 4743 bytes. The row with trailing bytes starts from 4746 and must come back as 4743.
    const Bytes pattern = fixture::ZebBytes(PatternRecipe());
    Bytes trailing = pattern;
    trailing.insert(trailing.end(), {1, 2, 3});
    fixture::FontRecipe empty;
    empty.widths = fixture::UniformWidths(0);
    QTest::newRow("widths 0 to 7") << pattern << int(pattern.size());
    QTest::newRow("bytes after the glyphs are dropped") << trailing << int(pattern.size());
    QTest::newRow("no pixels at all") << fixture::ZebBytes(empty) << 263;
}

void TestDocument::SaveWritesTheExactBytes() {
    QFETCH(Bytes, bytes);
    QFETCH(int, keep);
    FontWindow editor;
    // Opens the font directly, without a dialog, so the first recorded call further down is the
    // one made by Save as.
    editor.access.OpenFont(editor.WriteFont("in.zeb", bytes));
    const QString target = PathOf(editor.dir / "out.zeb");
    editor.dialogs.File(target);
    editor.form.FileSaveAs->trigger();
    // The file written must equal the first keep bytes of the one read, so a save neither reorders
    // nor normalizes anything.
    QCOMPARE(fixture::ReadBytes(target.toStdString()), Bytes(bytes.begin(), bytes.begin() + keep));
    QCOMPARE(editor.access.FileName(), target);
    const DialogCall& dialog = editor.dialogs.Calls().front();
    QCOMPARE(dialog.caption, QString("Save ZEB file"));
    QCOMPARE(dialog.acceptMode, QFileDialog::AcceptSave);
    QCOMPARE(dialog.nameFilters, QStringList{"Tarnhelm-Style Fonts (*.ZEB)"});
    QCOMPARE(dialog.defaultSuffix, QString("zeb"));
}

void TestDocument::NewFontSavesUnderTheChosenName() {
    FontWindow editor;
    editor.dialogs.Text("12");
    editor.form.File_New->trigger();
    const QString target = PathOf(editor.dir / "new.zeb");
    editor.dialogs.File(target);
    QTest::mouseClick(editor.form.ToolButton3, Qt::LeftButton);  // Save asks for a name
    QVERIFY(editor.dialogs.AllScripted());

    // The default recipe is a blank font 12 by 12, which is what New makes from a height of 12.
    // Its size is 263 + 256 * 12 * 12 = 37127 bytes.
    fixture::FontRecipe blank;
    QCOMPARE(fixture::ReadBytes(target.toStdString()), fixture::ZebBytes(blank));
    QCOMPARE(fixture::ReadBytes(target.toStdString()).size(), size_t(37127));
    QCOMPARE(editor.access.FileName(), target);
    QVERIFY(!editor.SaveEnabled());
    // The next change saves under the same name without asking.
    editor.MakeAChange();
    editor.form.File_Save->trigger();
    // The two calls are the height dialog and the first save's file dialog. The second save has a
    // name by now and must not add a third.
    QCOMPARE(editor.dialogs.Calls().size(), size_t(2));
    QVERIFY(!editor.SaveEnabled());
}

void TestDocument::SaveAsCancelledWritesNothing() {
    FontWindow editor;
    const QString path = OpenSample(editor);
    editor.MakeAChange();
    editor.dialogs.Cancel();
    editor.form.FileSaveAs->trigger();
    QCOMPARE(fixture::ReadBytes(path.toStdString()), fixture::ZebBytes(PatternRecipe()));
    // The one file is sample.zeb itself, with its old bytes: the cancelled command wrote neither
    // over it nor beside it.
    QCOMPARE(FilesIn(editor.dir), 1);
    // Cancelling Save as drops the name of the open file. The next Save therefore asks for one
    // instead of writing to sample.zeb.
    QVERIFY(editor.access.FileName().isEmpty());
    QCOMPARE(editor.access.MirrorDifference(), QString());
    QVERIFY(editor.SaveEnabled());
    // Save now asks for a name as well.
    editor.dialogs.Cancel();
    editor.form.File_Save->trigger();
    QCOMPARE(editor.dialogs.Calls().size(), size_t(2));
    QCOMPARE(editor.dialogs.Calls().back().kind, DialogCall::Kind::File);
    QVERIFY(editor.dialogs.AllScripted());
}

// However a font comes in, the window shows it the same way, and its mirrors of the document's
// state agree with the document; closed, every trace goes.
void TestDocument::WindowFollowsEveryWayAFontArrives_data() {
    QTest::addColumn<QString>("way");
    for (const char* way :
         {"new", "open", "import", "recent file", "command line or drop", "the document alone"})
        QTest::newRow(way) << QString(way);
}

void TestDocument::WindowFollowsEveryWayAFontArrives() {
    QFETCH(QString, way);
    FontWindow editor;
    TForm1& form = editor.form;
    // Both files are written whichever way the row takes. They hold the same font, so the checks
    // after the branches can be the same for each way.
    const QString zeb = editor.WriteFont("sample.zeb", fixture::ZebBytes(PatternRecipe()));
    const QString bdf = PathOf(editor.dir / "sample.bdf");
    runeset::EZEB loaded(QFile::encodeName(zeb).constData());
    QVERIFY(runeset::formats::FormatNamed("bdf")->WriteFile(loaded, bdf.toStdString()).ok);
    if (way == "new") {
        // The height typed is that of the pattern font, because the check of Label2 expects 5 in
        // every row.
        editor.dialogs.Text("5");
        form.File_New->trigger();
    } else if (way == "open") {
        editor.dialogs.File(zeb);
        form.File_Open->trigger();
    } else if (way == "import") {
        editor.dialogs.File(bdf);
        form.File_Import->trigger();
    } else if (way == "recent file") {
        form.OpenRecent(zeb);
    } else if (way == "command line or drop") {
        QVERIFY(form.OpenFile(bdf));
    } else {
        // Hands the font to the document without going through any command of the window. The
        // window can only show it by following the document's own changes.
        form.Document->Adopt(std::make_unique<runeset::EZEB>(QFile::encodeName(zeb).constData()),
                             true);
    }

    QVERIFY(editor.dialogs.AllScripted());
    QCOMPARE(editor.access.MirrorDifference(), QString());
    QCOMPARE(CurrentPage(form), QString("Edit"));
    QCOMPARE(form.Label2->text(), QString("5"));
    QCOMPARE(form.Label4->text(), QString("0"));
    for (QAction* action : {form.Glyph_SetWidth, form.Font_SetHeight, form.Font_Install,
                            form.File_Export, form.View_ZoomIn, form.Edit_Copy})
        QVERIFY2(action->isEnabled(), qPrintable(action->objectName()));
    QVERIFY(form.Font_CodePage->isEnabled());

    // Closing must undo what the arrival did: the same actions that were enabled above are now
    // disabled, and the page goes back to Ready.
    editor.access.CloseFont();
    QCOMPARE(editor.access.MirrorDifference(), QString());
    QCOMPARE(CurrentPage(form), QString("Ready"));
    for (QAction* action : {form.Glyph_SetWidth, form.Font_SetHeight, form.Font_Install,
                            form.File_Export, form.View_ZoomIn, form.Edit_Copy})
        QVERIFY2(!action->isEnabled(), qPrintable(action->objectName()));
    QVERIFY(!form.Font_CodePage->isEnabled());
}

void TestDocument::SaveAsWithoutFontDoesNothing() {
    FontWindow editor;
    editor.form.FileSaveAs->trigger();
    QVERIFY(editor.dialogs.Calls().empty());
    QCOMPARE(CurrentPage(editor.form), QString("Ready"));
    // The action stays enabled without a font, so it can be triggered; it is the command itself
    // that has to do nothing then.
    QVERIFY(editor.form.FileSaveAs->isEnabled());
}

void TestDocument::FailedSaveTellsWhyAndKeepsTheChanges_data() {
    QTest::addColumn<QString>("target");  // inside the temporary folder
    QTest::addColumn<int>("error");       // 0: any reason
    // ENOENT is not 0, which leaves 0 free to mean that the reason is not compared. Why writing to
    // a folder fails can be reported differently from one system to another, so that row only asks
    // for some reason to be given.
    QTest::newRow("folder that does not exist") << "absent/font.zeb" << ENOENT;
    QTest::newRow("target is a folder") << "folder" << 0;
}

void TestDocument::FailedSaveTellsWhyAndKeepsTheChanges() {
    QFETCH(QString, target);
    QFETCH(int, error);
    FontWindow editor;
    std::filesystem::create_directory(editor.dir / "folder");
    OpenSample(editor);
    editor.MakeAChange();
    const QString path = PathOf(editor.dir / target.toStdString());
    editor.dialogs.File(path).Button(QMessageBox::Ok);
    editor.form.FileSaveAs->trigger();

    // The text is left out here and checked piece by piece below: first the fixed part with the
    // path, then that a reason follows it, and the exact reason where the row names an error.
    ExpectErrorBox(editor.dialogs, "Error", {});
    const DialogCall& message = editor.dialogs.Calls().back();
    const QString prefix = QString("Cannot save file \"%1\":\n").arg(path);
    QVERIFY2(message.text.startsWith(prefix), qPrintable(message.text));
    QVERIFY(message.text.size() > prefix.size());
    if (error) QCOMPARE(message.text, prefix + QString::fromLocal8Bit(std::strerror(error)));
    QVERIFY(editor.access.Modified());
    QVERIFY(editor.SaveEnabled());
    // The name chosen stays even though the save failed, so the document now points at the path
    // that could not be written, no longer at sample.zeb.
    QCOMPARE(editor.access.FileName(), path);
    QVERIFY(std::filesystem::is_directory(editor.dir / "folder"));
}

void TestDocument::UndoBackToTheOpenedFileIsUnmodified_data() {
    QTest::addColumn<bool>("importFirst");  // else a new font comes first
    QTest::newRow("new, then open") << false;
    QTest::newRow("import, then open from the recent files") << true;
}

// A font never saved counts as modified; the font opened after it, answering No to saving the
// first, is unmodified again once its changes are undone.
void TestDocument::UndoBackToTheOpenedFileIsUnmodified() {
    QFETCH(bool, importFirst);
    FontWindow editor;
    // Opening the sample first creates the file to return to and, for the import row, its entry
    // among the recent files. It has no changes, so the import or New that follows raises no
    // question.
    const QString path = OpenSample(editor);
    if (importFirst) {
        // A PSF 1 font of 256 glyphs 8 x 8, every row half ink.
        std::vector<uint8_t> psf = {0x36, 0x04, 0x00, 8};
        psf.resize(psf.size() + 256 * 8, 0xF0);
        QVERIFY(editor.form.OpenFile(editor.WriteFont("console.psf", psf)));
    } else {
        editor.dialogs.Text("8");
        editor.form.File_New->trigger();
    }
    QVERIFY(editor.access.Modified());

    editor.dialogs.Button(QMessageBox::No);
    if (importFirst) {
        // The menu shows paths with the system's own separators, so the path is converted before
        // comparing. The pointer is checked before use: without an entry the test fails instead of
        // crashing.
        QAction* recent = nullptr;
        for (QAction* item : editor.form.OpenRecent1->actions())
            if (item->text() == QDir::toNativeSeparators(path)) recent = item;
        QVERIFY(recent);
        recent->trigger();
    } else {
        editor.dialogs.File(path);
        editor.form.File_Open->trigger();
    }
    QCOMPARE(editor.access.FileName(), path);
    // Checked before the change as well as after the undo: the modified state of the unsaved font
    // before it must not carry over to the opened one.
    QVERIFY(!editor.access.Modified());
    editor.MakeAChange();
    QVERIFY(editor.access.Modified());
    editor.form.Edit_Undo->trigger();

    // Asks both the window and the document, since each could keep its own idea of whether there
    // is something to save.
    QVERIFY(!editor.access.Modified());
    QVERIFY(!editor.form.Document->IsModified());
    QVERIFY(!editor.SaveEnabled());
    QVERIFY(editor.dialogs.AllScripted());
    QCOMPARE(editor.dialogs.Pending(), 0);
}

// The class uses Q_OBJECT inside a source file, so its moc code has to be included here, after the
// class; without it the test would not link.
QTEST_MAIN(TestDocument)
#include "tst_document.moc"

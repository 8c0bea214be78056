// Import and Export in the File menu: PSF, BDF and raw VGA fonts and PNG sheets come in as new,
// unsaved fonts, and the open font goes out as PSF, BDF, raw VGA, a PNG sheet or C source, picked
// by file type; what a reader or writer reports reaches the user.

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTest>
#include <QUndoStack>
#include <filesystem>
#include <optional>
#include <string>

#include "CSourceDialog.h"
#include "FontWindow.h"
#include "ImportFontDialog.h"
#include "ModalDialogs.h"
#include "runeset/CodePage.h"
#include "runeset/formats/CSourceFormat.h"
#include "runeset/formats/Formats.h"

namespace {

using Bytes = std::vector<uint8_t>;
using runeset::formats::FormatNamed;

// These texts are both what a test picks in the scripted dialog and what the dialog's own list is
// compared with, so they must match the window's filters character for character.
const QString kPsfFilter = "PSF console fonts (*.psf *.psfu *.psf.gz *.psfu.gz)";
const QString kBdfFilter = "BDF fonts (*.bdf *.bdf.gz)";
const QString kPngFilter = "PNG sheets (*.png *.png.gz)";
const QString kVgaFilter = "Raw VGA fonts (*.fnt *.f[0-9][0-9] *.fnt.gz *.f[0-9][0-9].gz)";
const QString kGfxFilter = "Adafruit GFX fonts (*.h *.h.gz)";
const QString kBmFontFilter = "BMFont text fonts (*.fnt *.fnt.gz)";
const QString kAllFiles = "All files (*)";
const QString kPcfFilter = "X11 PCF fonts (*.pcf *.pcf.gz)";
// The order counts, since the whole list is compared at once and a test that picks no filter gets
// the first entry. Three file types here share the ending .fnt, which is why some tests must pick
// the type themselves.
const QStringList kImportFilters = {
    "All fonts (*.psf *.psfu *.psf.gz *.psfu.gz *.bdf *.bdf.gz *.png *.png.gz *.fnt *.f[0-9][0-9] "
    "*.fnt.gz *.f[0-9][0-9].gz *.otb *.otb.gz *.ttf *.ttf.gz *.otf *.ttc *.otf.gz *.ttc.gz "
    "*.woff2 *.woff2.gz *.pcf *.pcf.gz *.fon *.fon.gz *.h *.h.gz)",
    kPsfFilter,
    kBdfFilter,
    kPngFilter,
    kVgaFilter,
    "OpenType bitmap fonts (*.otb *.otb.gz)",
    "TrueType fonts (*.ttf *.ttf.gz)",
    "OpenType fonts (*.otf *.ttc *.otf.gz *.ttc.gz)",
    "Web fonts (WOFF2) (*.woff2 *.woff2.gz)",
    kPcfFilter,
    "Windows raster fonts (*.fnt *.fnt.gz)",
    "Windows font files (*.fon *.fon.gz)",
    kGfxFilter,
    kBmFontFilter,
    kAllFiles};
// Tests refer to these entries by position: 0 is PSF, 1 BDF, 2 PNG, 3 C source, 4 raw VGA, 5 OTB,
// 6 TrueType, 7 WOFF2, 8 and 9 the Windows types, 10 GFX and 11 BMFont. Moving an entry means
// changing the indexes in the rows below.
const QStringList kExportFilters = {"PSF 2 console fonts (*.psf *.psfu)",
                                    "BDF fonts (*.bdf)",
                                    "PNG sheets (*.png)",
                                    "C source (*.c *.h)",
                                    "Raw VGA fonts (*.fnt *.f[0-9][0-9])",
                                    "OpenType bitmap fonts (*.otb)",
                                    "TrueType fonts (*.ttf)",
                                    "Web fonts (WOFF2) (*.woff2)",
                                    "Windows raster fonts (*.fnt)",
                                    "Windows font files (*.fon)",
                                    "Adafruit GFX fonts (*.h)",
                                    "BMFont text fonts (*.fnt)"};
// Fonts installed by system packages rather than made by the tests. The tests that need them skip
// when the file is absent, so a machine without the packages still passes.
const std::filesystem::path kLatin1ConsoleFont = "/usr/share/consolefonts/Lat15-Fixed16.psf.gz";
const std::filesystem::path kDejaVuMono = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";
const std::filesystem::path kMiscBitmapFont = "/usr/share/fonts/X11/misc/6x13-ISO8859-1.pcf.gz";

// Checks that shown holds the glyphs of read, width for width and pixel for pixel.
void ExpectSameGlyphs(runeset::EZEB* shown, runeset::EZEB* read) {
    // A failed check in a helper leaves only the helper: the test is marked as failed, but its
    // next statements still run.
    QVERIFY(shown && read);
    runeset::EFontBaseService got(shown), wanted(read);
    // Height and width are compared before any pixel, so the loops below can take their bounds
    // from the wanted font and still stay inside the shown one.
    QCOMPARE(got.GetHeight(), wanted.GetHeight());
    for (int code = 0; code < 256; ++code) {
        const auto glyph = uint8_t(code);
        QCOMPARE(got.GetCharWidth(glyph), wanted.GetCharWidth(glyph));
        for (int y = 0; y < wanted.GetHeight(); ++y)
            for (int x = 0; x < wanted.GetCharWidth(glyph); ++x)
                QCOMPARE(got.GetPixel(glyph, x, y, 0), wanted.GetPixel(glyph, x, y, 0));
    }
}

int FilesIn(const std::filesystem::path& folder) {
    // Counts the entries directly in the folder, subfolders included but not what they hold. A
    // test that expects 1 finds just the sample font it opened.
    const std::filesystem::directory_iterator files(folder);
    return int(std::distance(begin(files), end(files)));
}

// Height 9, widths 1 to 11 in turn, a pattern that tells glyphs and rows apart.
fixture::FontRecipe MixedRecipe() {
    // Code 0 is 1 wide, code 10 is 11 wide and code 11 is 1 wide again. No glyph has width 0, the
    // widest has 11, and 'H', code 72, has 72 % 11 + 1 = 7. Tests below count on these numbers.
    fixture::FontRecipe recipe;
    recipe.height = 9;
    for (int code = 0; code < 256; ++code) recipe.widths[size_t(code)] = uint8_t(code % 11 + 1);
    // Ink has the value 1 here, not 255. A format that keeps only ink and paper gives 255 back,
    // which is what Difference expects.
    recipe.pixel = [](int code, int x, int y) { return uint8_t((code + x * 3 + y * 5) % 4 == 0); };
    return recipe;
}

// Every glyph 6 wide, as a PSF font keeps them.
fixture::FontRecipe EvenRecipe() {
    // Only the widths are replaced, so height and pattern stay those of the mixed font and a glyph
    // shows its first 6 columns of the pattern.
    fixture::FontRecipe recipe = MixedRecipe();
    recipe.widths = fixture::UniformWidths(6);
    return recipe;
}

// Writes recipe to path in the format the library calls format.
void WriteAs(const char* format, const fixture::FontRecipe& recipe,
             const std::filesystem::path& path) {
    // The recipe is turned into a ZEB font in memory first, because the library's writers take a
    // font and not a recipe.
    auto font = FormatNamed("zeb")->Read(fixture::ZebBytes(recipe), "fixture").font;
    QVERIFY(font);
    const auto written = FormatNamed(format)->WriteFile(*font, path);
    // Stops here with the writer's own error, rather than letting the test fail later on a file
    // that is not there.
    QVERIFY2(written.ok, written.error.c_str());
}

// Where service's font differs from recipe, or nothing. Each glyph is width wide (its width in
// recipe when width is 0), pixels past its width in recipe are paper, and ink is 255.
QString Difference(runeset::EFontBaseService& service, const fixture::FontRecipe& recipe,
                   int width = 0) {
    // Gives the first difference as text, so the caller can use an empty result as success and
    // show the rest as the failure message. The height comes first because the pixel loops run
    // over the recipe's rows.
    if (service.GetHeight() != recipe.height) return QString("height %1").arg(service.GetHeight());
    for (int code = 0; code < 256; ++code) {
        const int ownWidth = recipe.widths[size_t(code)];
        // With width 11, as after a PSF import of mixed glyphs, glyph 0 must be 11 wide though the
        // recipe makes it 1 wide. With width 0 each glyph keeps its own width.
        const int expectedWidth = width > 0 ? width : ownWidth;
        if (service.GetCharWidth(uint8_t(code)) != expectedWidth)
            return QString("glyph %1 is %2 wide")
                .arg(code)
                .arg(service.GetCharWidth(uint8_t(code)));
        for (int y = 0; y < recipe.height; ++y)
            for (int x = 0; x < expectedWidth; ++x) {
                // The width is tested first, so the recipe is not asked for pixels it does not
                // define. For glyph 0 at width 11, columns 1 to 10 must be paper.
                const bool ink = x < ownWidth && recipe.pixel(code, x, y) != 0;
                if (service.GetPixel(uint8_t(code), x, y, 0) != (ink ? 255 : 0))
                    return QString("glyph %1 differs at %2,%3").arg(code).arg(x).arg(y);
            }
    }
    return {};
}

// The notes the library gives for reading path, as the window shows them.
QString ReadNotesText(const std::filesystem::path& path) {
    // Reads the file a second time, straight through the library, so the window's message is
    // compared with the reader's own notes. The name must tell the format, as FormatOfPath has
    // nothing else to go by.
    QStringList lines = {PathOf(path) + ":"};
    for (const std::string& note : runeset::formats::FormatOfPath(path)->ReadFile(path).notes)
        lines << QString::fromStdString(note);
    // The path line is there from the start, so a single line means that there were no notes and
    // that no message is expected.
    return lines.size() > 1 ? lines.join('\n') : QString();
}

// Opens the mixed font from sample.zeb in the window's folder; gives its path.
// What the window writes besides the glyphs: the characters, the baseline and the family name
// it shows.
runeset::formats::WriteOptions Shown(TForm1& form) {
    runeset::formats::WriteOptions options;
    // Holds a pointer into the document, not a copy, so the options are good only while the form's
    // document lives and keeps these characters.
    options.characters = &form.Document->Characters();
    options.baseline = uint8_t(form.Document->Baseline());
    options.family = form.Document->FamilyName().toStdString();
    return options;
}

// Gives back the path because tests compare it with the window's file name. The font counts as
// unmodified afterwards, so a later import asks nothing about changes.
QString OpenSample(FontWindow& editor) { return editor.Open(MixedRecipe(), "sample.zeb"); }

// Takes the choices of a dialog as it opens.
const std::function<bool(QDialog&)> kAcceptAsShown = [](QDialog&) { return true; };

// Whether exporting as format asks its choices in a dialog of the window's own.
bool AsksChoices(const QString& format) { return format == "c" || format == "gfx"; }

// Shows the dialog of export choices, fills it in with fill and clicks one of its buttons, as a
// user would; accepted when that button accepts it and no check failed.
std::function<bool(QDialog&)> FillAndClick(std::function<void(CSourceDialog&)> fill,
                                           QDialogButtonBox::StandardButton button) {
    // Captures both arguments by value: the function is put in the dialog script and runs only
    // later, when the export opens the dialog.
    return [fill, button](QDialog& dialog) {
        // A cast to a reference throws when another dialog turns up, so the wrong dialog cannot be
        // taken for this one.
        auto& choices = dynamic_cast<CSourceDialog&>(dialog);
        // The dialog must be on screen before it is filled in, since isVisible is false for the
        // children of a hidden window and the checks in fill ask for it.
        choices.show();
        fill(choices);
        // A failed check inside fill only leaves fill. Asking here turns the failure into a
        // refusal, so the export does not go on with half-filled choices.
        if (QTest::currentTestFailed()) return false;
        QTest::mouseClick(choices.Buttons->button(button), Qt::LeftButton);
        // The answer comes from the dialog and not from the button asked for: a click on a
        // disabled OK leaves the result at rejected.
        return choices.result() == QDialog::Accepted;
    };
}

// Checks that dialog asks only what a GFX font has: all 256 codes or a range, and the name.
void ExpectOnlyGfxChoices(CSourceDialog& dialog) {
    // Works only on a dialog already shown, as FillAndClick does it. The C and GFX exports share
    // one dialog class, so name and title are what tell the two apart.
    QCOMPARE(dialog.objectName(), QString("GfxFontDialog"));
    QCOMPARE(dialog.windowTitle(), QString("Adafruit GFX font"));
    QStringList glyphs;
    for (int item = 0; item < dialog.Glyphs->count(); ++item)
        glyphs << dialog.Glyphs->itemText(item);
    QCOMPARE(glyphs, QStringList({"All 256", "A range of codes"}));
    // What is asked and what is hidden are checked apart, and the message names the widget that is
    // wrong. Without the second loop, a choice that means nothing to a GFX font could stay on
    // screen unnoticed.
    for (QWidget* asked : std::initializer_list<QWidget*>{dialog.Glyphs, dialog.First, dialog.Last,
                                                          dialog.SymbolName})
        QVERIFY2(asked->isVisible(), qPrintable(asked->objectName()));
    for (QWidget* unused : std::initializer_list<QWidget*>{
             dialog.Preset, dialog.Layout, dialog.BitOrder, dialog.Packing, dialog.Characters,
             dialog.Progmem, dialog.Bytes})
        QVERIFY2(!unused->isVisible(), qPrintable(unused->objectName()));
}

}  // namespace

// The tests share one pattern: queue the answers to the dialogs in the order they will open,
// trigger the command, then check what was asked and what came of it. The files go into a
// temporary folder of each window or test.
class TestInterchange : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        UseQtDialogsInTests();
        // Sfnt fonts carry the time they were written; the tests compare two writes of one font.
        qputenv("SOURCE_DATE_EPOCH", "1700000000");
    }
    void MenuShowsImportAndExportAfterSaveAs();
    void CommandsCarryTheirHints_data();
    void CommandsCarryTheirHints();
    void ImportOpensANewUnsavedFont_data();
    void ImportOpensANewUnsavedFont();
    void ImportAsksAboutUnsavedChanges_data();
    void ImportAsksAboutUnsavedChanges();
    void ImportCancelledKeepsTheFont();
    void BrokenImportKeepsTheFont_data();
    void BrokenImportKeepsTheFont();
    void ImportTellsWhatTheReaderDropped();
    void ExportWritesThePickedFormat_data();
    void ExportWritesThePickedFormat();
    void ExportLeavesNameAndSaveAlone_data();
    void ExportLeavesNameAndSaveAlone();
    void ExportCarriesTheBaselineAndNameChosen();
    void ImportTakesTheBaselineTheFileTells();
    void FailedExportTellsWhyAndWritesNothing_data();
    void FailedExportTellsWhyAndWritesNothing();
    void ExportWithoutFontDoesNothing();
    void ExportTypeFollowsTheTypedEnding();
    void CompressedExportNameIsRefused();
    void RealExportDialogAddsTheEndingOfTheFileType_data();
    void RealExportDialogAddsTheEndingOfTheFileType();
    void RealImportDialogOpensAFont();
    void ImportAsksForTheCellsOfAPngSheet_data();
    void ImportAsksForTheCellsOfAPngSheet();
    void ImportProposesOnlyCellsItTakes_data();
    void ImportProposesOnlyCellsItTakes();
    void ImportPlacesPsfGlyphsByTheChosenCodePage_data();
    void ImportPlacesPsfGlyphsByTheChosenCodePage();
    void ImportDialogShowsTheCodePageBox();
    void ImportOfATrueTypeFontAsksItsSizeAndShowsTheCells();
    void ImportTakesAFontFreeTypeReadsByItsFileType();
    void ImportChoicesThatCannotBeReadAreToldAndRefused();
    void ExportWritesRawVgaOfNarrowGlyphs();
    void ExportAsCSourceAsksTheLayoutAndShowsTheGlyphsBytes();
    void ExportAsGfxFontWritesTheChosenCodesAndName_data();
    void ExportAsGfxFontWritesTheChosenCodesAndName();
    void ExportAsGfxFontRefusesWhatTheHeaderCannotHold_data();
    void ExportAsGfxFontRefusesWhatTheHeaderCannotHold();
    void ExportAsksBeforeReplacingAFileWrittenBesideTheOneNamed();
};

void TestInterchange::MenuShowsImportAndExportAfterSaveAs() {
    FontWindow window;
    TForm1& form = window.form;
    QStringList names, texts;
    for (const QAction* item : form.File1->actions()) {
        // Names and texts are gathered apart because the separator N1 has a name but no text, so
        // it shows up as an empty string in the second list.
        names << item->objectName();
        texts << item->text();
    }
    QCOMPARE(names, (QStringList{"New1", "Open1", "OpenRecent1", "Save1", "Saveas1", "Import1",
                                 "Export1", "N1", "Exit1"}));
    QCOMPARE(texts, (QStringList{"New", "Open", "Open recent", "Save", "Save as...", "Import...",
                                 "Export...", "", "Exit"}));
    QVERIFY(form.N1->isSeparator());
}

void TestInterchange::CommandsCarryTheirHints_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("itemName");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("toolTip");
    QTest::addColumn<QString>("statusTip");
    // Import needs no font and is enabled in an empty window, while Export has nothing to write
    // there and is disabled.
    QTest::addColumn<bool>("enabled");  // with no font open
    QTest::newRow("File_Import") << "File_Import"
                                 << "Import1"
                                 << "Import..."
                                 << "Import font"
                                 << "Open a PSF, BDF or raw VGA font or a PNG sheet as a new, "
                                    "unsaved font"
                                 << true;
    QTest::newRow("File_Export") << "File_Export"
                                 << "Export1"
                                 << "Export..."
                                 << "Export font"
                                 << "Write the font as PSF, BDF, raw VGA, a PNG sheet or C source"
                                 << false;
}

void TestInterchange::CommandsCarryTheirHints() {
    QFETCH(QString, name);
    QFETCH(QString, itemName);
    QFETCH(QString, text);
    QFETCH(QString, toolTip);
    QFETCH(QString, statusTip);
    QFETCH(bool, enabled);
    FontWindow window;
    TForm1& form = window.form;
    // A command exists twice: as an action of the form and as an item in the File menu. Both are
    // looked up, because text, status tip and enabling must agree in the two.
    auto* action = form.findChild<QAction*>(name);
    auto* item = form.File1->findChild<QAction*>(itemName);
    QVERIFY(action && item);
    QCOMPARE(action->text(), text);
    QCOMPARE(action->toolTip(), toolTip);
    QCOMPARE(action->statusTip(), statusTip);
    // Neither has an icon or a shortcut, and the checks on both objects make sure that one does
    // not gain what the other lacks.
    QVERIFY(action->icon().isNull());
    QVERIFY(action->shortcut().isEmpty());
    QCOMPARE(action->isEnabled(), enabled);
    QCOMPARE(item->isEnabled(), enabled);
    QCOMPARE(item->text(), text);
    QCOMPARE(item->statusTip(), statusTip);
    QVERIFY(item->icon().isNull());
    QVERIFY(item->shortcut().isEmpty());
}

void TestInterchange::ImportOpensANewUnsavedFont_data() {
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("fileName");
    // An empty filter stands for a user who does not touch the file type, so the name alone must
    // tell the format.
    QTest::addColumn<QString>("filter");  // picked in the dialog; empty leaves the first one
    QTest::addColumn<bool>("mixed");      // MixedRecipe, or else EvenRecipe
    // Set only where the format cannot keep the widths of the recipe: 11 for PSF and 8 for raw
    // VGA.
    QTest::addColumn<int>("width");       // every glyph's width after import; 0: its own
    QTest::newRow("psf") << "psf"
                         << "even.psf"
                         << "" << false << 0;
    // A PSF font has one width for all its glyphs, so the mixed font is written at its widest, 11,
    // and the narrower glyphs come back padded with paper.
    QTest::newRow("psf of mixed widths") << "psf"
                                         << "mixed.psf"
                                         << "" << true << 11;
    QTest::newRow("bdf") << "bdf"
                         << "mixed.bdf" << kBdfFilter << true << 0;
    QTest::newRow("bdf under all files") << "bdf"
                                         << "mixed.bdf" << kAllFiles << true << 0;
    // The name has no ending, so only the file type picked can say that this is BDF.
    QTest::newRow("bdf named by its file type") << "bdf"
                                                << "mixed-font" << kBdfFilter << true << 0;
    // Name and picked type contradict each other here, and the ending of the name must win.
    QTest::newRow("bdf named but psf picked") << "bdf"
                                              << "mixed.bdf" << kPsfFilter << true << 0;
    // The glyphs are 6 wide in the recipe but 8 wide once read back, since a raw VGA glyph takes
    // up whole bytes. Columns 6 and 7 must be paper.
    QTest::newRow("raw vga") << "vga"
                             << "even.f09"
                             << "" << false << 8;
    // The ending .fnt belongs to several file types in the list, so the picked type has to settle
    // it.
    QTest::newRow("raw vga named .fnt") << "vga"
                                        << "even.fnt" << kVgaFilter << false << 8;
    QTest::newRow("Adafruit GFX header") << "gfx"
                                         << "mixed.h"
                                         << "" << true << 0;
}

void TestInterchange::ImportOpensANewUnsavedFont() {
    QFETCH(QString, format);
    QFETCH(QString, fileName);
    QFETCH(QString, filter);
    QFETCH(bool, mixed);
    QFETCH(int, width);
    FontWindow editor;
    // A font is open and unchanged before the import, so the test shows that it is replaced, and
    // replaced without a question about changes.
    OpenSample(editor);
    const fixture::FontRecipe recipe = mixed ? MixedRecipe() : EvenRecipe();
    const auto path = editor.dir / fileName.toStdString();
    // The file comes from the library's own writer, which leaves the window's part of the import
    // as the thing under test.
    WriteAs(qPrintable(format), recipe, path);
    editor.dialogs.File(PathOf(path), filter);
    editor.form.Import1->trigger();

    QVERIFY(editor.dialogs.AllScripted());
    // Exactly one dialog: no question about changes before it and no message after it.
    QCOMPARE(editor.dialogs.Calls().size(), size_t(1));
    const DialogCall& dialog = editor.dialogs.Calls().front();
    QCOMPARE(dialog.kind, DialogCall::Kind::File);
    QCOMPARE(dialog.caption, QString("Import font"));
    QCOMPARE(dialog.acceptMode, QFileDialog::AcceptOpen);
    QCOMPARE(dialog.nameFilters, kImportFilters);
    QCOMPARE(CurrentPage(editor.form), QString("Edit"));
    const QString difference = Difference(*editor.access.Service(), recipe, width);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
    // An imported font counts as modified from the start although it was not edited, as nothing on
    // disk holds it as a ZEB file yet.
    QVERIFY(editor.access.Modified());
    QVERIFY(editor.SaveEnabled());
    QVERIFY(editor.access.FileName().isEmpty());
    QVERIFY(editor.access.PaintReady());
    QCOMPARE(editor.form.Label2->text(), QString::number(recipe.height));
    // Compared with the width of glyph 0, so this also shows which glyph is current after an
    // import. For the mixed recipe that is 1, or 11 when it came through PSF.
    QCOMPARE(editor.form.Label6->text(), QString::number(width > 0 ? width : recipe.widths[0]));

    // Having no name, the font asks for one when saved.
    editor.dialogs.Cancel();
    // The save dialog is cancelled, since it is enough that it opens: a font with a file name
    // would be saved without asking.
    editor.form.File_Save->trigger();
    QCOMPARE(editor.dialogs.Calls().back().kind, DialogCall::Kind::File);
    QCOMPARE(editor.dialogs.Calls().back().caption, QString("Save ZEB file"));
}

void TestInterchange::ImportAsksAboutUnsavedChanges_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("replaced");
    QTest::newRow("cancel keeps the changes") << int(QMessageBox::Cancel) << false;
    QTest::newRow("no discards them") << int(QMessageBox::No) << true;
    QTest::newRow("yes saves them") << int(QMessageBox::Yes) << true;
}

void TestInterchange::ImportAsksAboutUnsavedChanges() {
    QFETCH(int, answer);
    QFETCH(bool, replaced);
    FontWindow editor;
    const QString sample = OpenSample(editor);
    // Without a change the question would not come up, and the answers queued below would be out
    // of step with the dialogs.
    editor.MakeAChange();
    WriteAs("psf", EvenRecipe(), editor.dir / "even.psf");
    // The file answer is queued in all three rows. After Cancel it must be left over, and the
    // count of pending answers shows that the file dialog did not open.
    editor.dialogs.Button(QMessageBox::StandardButton(answer))
        .File(PathOf(editor.dir / "even.psf"));
    editor.form.File_Import->trigger();

    const DialogCall& question = editor.dialogs.Calls().front();
    QCOMPARE(question.caption, QString("Current file is modified"));
    QCOMPARE(question.text, QString("Do you want to save any changes?"));
    QCOMPARE(editor.dialogs.Pending(), replaced ? 0 : 1);  // Cancel shows no file dialog
    const bool saved = answer == QMessageBox::Yes;
    // Compares the sample file on disk with the bytes it was made from. They may differ only after
    // Yes, so No must throw the change away without writing it.
    QCOMPARE(fixture::ReadBytes(sample.toStdString()) != fixture::ZebBytes(MixedRecipe()), saved);
    if (replaced) {
        const QString difference = Difference(*editor.access.Service(), EvenRecipe());
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
        QVERIFY(editor.access.FileName().isEmpty());
        QVERIFY(editor.SaveEnabled());
        // The imported font starts a history of its own, and undo never makes it saved.
        QCOMPARE(editor.form.UndoStack->count(), 0);
        // A change and its undo lead back to the start of the history, which for an opened font
        // would be the saved state. Save must stay enabled here because the imported font has no
        // saved state.
        editor.MakeAChange();
        editor.form.Edit_Undo->trigger();
        QVERIFY(editor.SaveEnabled());
        return;
    }
    // After Cancel the window still holds the old font under its old name, with the change still
    // unsaved.
    QCOMPARE(editor.access.FileName(), sample);
    QCOMPARE(editor.access.Service()->GetHeight(), MixedRecipe().height);
    QVERIFY(editor.access.Modified());
    QVERIFY(editor.SaveEnabled());
}

void TestInterchange::ImportCancelledKeepsTheFont() {
    FontWindow editor;
    const QString sample = OpenSample(editor);
    // The pointer is kept to show later that the font object itself is still in place, not an
    // equal one read again.
    runeset::EZEB* font = editor.access.Font();
    editor.dialogs.Cancel();
    editor.form.Import1->trigger();
    QVERIFY(editor.dialogs.AllScripted());
    QCOMPARE(editor.dialogs.Calls().size(), size_t(1));
    QCOMPARE(editor.access.Font(), font);
    QCOMPARE(editor.access.FileName(), sample);
    // Save is disabled because the sample was not changed, and a cancelled import must not mark it
    // as changed.
    QVERIFY(!editor.SaveEnabled());
}

void TestInterchange::BrokenImportKeepsTheFont_data() {
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<Bytes>("bytes");
    // False only for the missing file, which the test then does not create.
    QTest::addColumn<bool>("exists");
    QTest::addColumn<QString>("filter");
    // Text is given only where the window itself finds the fault. Otherwise the test asks the
    // library for the error, so the wording is kept in one place.
    QTest::addColumn<QString>("error");  // empty: the library reader's own text
    // Only needed while the rows are made: the good files are read into memory and cut there, and
    // the rows carry bytes rather than paths.
    fixture::TempDir scratch;
    WriteAs("psf", EvenRecipe(), scratch / "good.psf");
    WriteAs("bdf", MixedRecipe(), scratch / "good.bdf");
    const Bytes psf = fixture::ReadBytes(scratch / "good.psf");
    const Bytes bdf = fixture::ReadBytes(scratch / "good.bdf");
    const Bytes text = {'h', 'e', 'l', 'l', 'o', '\n'};
    QTest::newRow("psf with a foreign magic") << "bad.psf" << text << true << ""
                                              << "";
    // The magic at the start is intact, so the reader recognises the file and then has to notice
    // that the data ends early.
    QTest::newRow("psf cut short")
        << "short.psf" << Bytes(psf.begin(), psf.begin() + 40) << true << ""
        << "";
    QTest::newRow("bdf cut short")
        << "short.bdf" << Bytes(bdf.begin(), bdf.begin() + 700) << true << kBdfFilter << "";
    QTest::newRow("empty bdf") << "empty.bdf" << Bytes{} << true << kBdfFilter << "";
    QTest::newRow("missing file") << "gone.psf" << Bytes{} << false << ""
                                  << "";
    QTest::newRow("png that is no picture") << "sheet.png" << text << true << kAllFiles << "";
    // The bytes are a good PSF font, but neither the ending .txt nor "All files" names a format.
    // The window must say so and not guess from the contents.
    QTest::newRow("name of no format") << "font.txt" << psf << true << kAllFiles
                                       << "Cannot tell the format of \"%1\" from its name.\n"
                                          "Choose the file type in the file dialog.";
}

void TestInterchange::BrokenImportKeepsTheFont() {
    QFETCH(QString, fileName);
    QFETCH(Bytes, bytes);
    QFETCH(bool, exists);
    QFETCH(QString, filter);
    QFETCH(QString, error);
    FontWindow editor;
    const QString sample = OpenSample(editor);
    editor.MakeAChange();
    runeset::EZEB* font = editor.access.Font();
    const auto path = editor.dir / fileName.toStdString();
    if (exists) fixture::WriteBytes(path, bytes);
    // Answers in the order they come up: discard the changes, pick the file, close the error box.
    editor.dialogs.Button(QMessageBox::No).File(PathOf(path), filter).Button(QMessageBox::Ok);
    editor.form.Import1->trigger();

    if (error.isEmpty()) {
        // The name tells the format in all the rows without a text of their own, which is what
        // makes this call possible. The row font.txt has its own text and goes the other way.
        const auto read = runeset::formats::FormatOfPath(path)->ReadFile(path);
        QVERIFY(!read.font);
        error = QString::fromStdString(read.error);
    } else {
        // Fills the path into the %1 of the row, since the temporary folder is known only now.
        error = error.arg(PathOf(path));
    }
    QVERIFY2(error.contains(PathOf(path)), qPrintable(error));  // the text names the file
    ExpectErrorBox(editor.dialogs, "Error", error);
    // The user answered No to saving, yet the old font and its change are still there: the import
    // may let go of them only once the new font has been read.
    QCOMPARE(editor.access.Font(), font);
    QCOMPARE(editor.access.FileName(), sample);
    QCOMPARE(CurrentPage(editor.form), QString("Edit"));
    QVERIFY(editor.access.Modified());
    QVERIFY(editor.SaveEnabled());
}

void TestInterchange::ImportTellsWhatTheReaderDropped() {
    FontWindow editor;
    // Code 66 moved out of reach of a ZEB font.
    WriteAs("bdf", MixedRecipe(), editor.dir / "wide.bdf");
    // Read as bytes and turned into text, so that one line of the BDF can be edited without
    // touching the rest.
    const Bytes original = fixture::ReadBytes(editor.dir / "wide.bdf");
    std::string text(original.begin(), original.end());
    // The line breaks on both sides keep the search to this very line, so the digits 66 inside a
    // longer number do not match.
    const std::string code66 = "\nENCODING 66\n";
    const size_t at = text.find(code66);
    QVERIFY(at != std::string::npos);
    // 300 lies beyond the 256 codes of a ZEB font, so the reader has to drop the glyph and say so.
    text.replace(at, code66.size(), "\nENCODING 300\n");
    fixture::WriteBytes(editor.dir / "wide.bdf", Bytes(text.begin(), text.end()));
    // Taken after the edit, as the untouched file would give no note about a skipped glyph. The
    // check that follows proves that the edit had its effect.
    const QString notes = ReadNotesText(editor.dir / "wide.bdf");
    QVERIFY(notes.contains("skipped 1 glyph"));
    editor.dialogs.File(PathOf(editor.dir / "wide.bdf")).Button(QMessageBox::Ok);
    editor.form.File_Import->trigger();

    QVERIFY(editor.dialogs.AllScripted());
    QCOMPARE(editor.dialogs.Pending(), 0);
    const DialogCall& message = editor.dialogs.Calls().back();
    QCOMPARE(message.caption, QString("Import"));
    QCOMPARE(message.icon, QMessageBox::Information);
    QCOMPARE(message.buttons, QMessageBox::Ok);
    QCOMPARE(message.text, notes);
    QCOMPARE(CurrentPage(editor.form), QString("Edit"));
    // Code 66 is left without a glyph, so its width is 0, while its neighbour 65 keeps its width
    // of 65 % 11 + 1 = 11.
    QCOMPARE(editor.access.Service()->GetCharWidth(66), uint8_t(0));
    QCOMPARE(editor.access.Service()->GetCharWidth(65), MixedRecipe().widths[65]);
}

void TestInterchange::ExportWritesThePickedFormat_data() {
    QTest::addColumn<QString>("format");
    // The type picked in the dialog, which settles the format only where the name does not.
    QTest::addColumn<int>("filter");        // index among the export dialog's file types
    // Typed and written names differ in the rows where the ending is to be added: "out" with the
    // BDF type must become "out.bdf".
    QTest::addColumn<QString>("typed");     // the name the dialog gives back
    QTest::addColumn<QString>("fileName");  // the file written
    QTest::newRow("psf") << "psf" << 0 << "out.psf"
                         << "out.psf";
    QTest::newRow("bdf") << "bdf" << 1 << "out.bdf"
                         << "out.bdf";
    QTest::newRow("png") << "png" << 2 << "out.png"
                         << "out.png";
    QTest::newRow("c") << "c" << 3 << "out.c"
                       << "out.c";
    QTest::newRow("c header") << "c" << 3 << "out.h"
                              << "out.h";
    QTest::newRow("bdf by its file type alone") << "bdf" << 1 << "out"
                                                << "out.bdf";
    // The type is still PSF, but the ending names another format, so BDF is written and no second
    // ending is added.
    QTest::newRow("bdf by its name, whatever the type") << "bdf" << 0 << "out.bdf"
                                                        << "out.bdf";
    QTest::newRow("png by its name, whatever the type") << "png" << 0 << "out.png"
                                                        << "out.png";
    // The ending .v2 belongs to no format, so the picked type decides. The name is still used as
    // typed, with no .c put after it.
    QTest::newRow("c by the type, in a name of no format") << "c" << 3 << "out.v2"
                                                           << "out.v2";
    QTest::newRow("otb") << "otb" << 5 << "out.otb"
                         << "out.otb";
    QTest::newRow("otb by its file type alone") << "otb" << 5 << "out"
                                                << "out.otb";
    QTest::newRow("TrueType") << "ttf" << 6 << "out.ttf"
                              << "out.ttf";
    QTest::newRow("web font by its file type alone") << "woff2" << 7 << "out"
                                                     << "out.woff2";
    // Raw VGA, Windows and BMFont types all use .fnt, so here the name alone is not enough and the
    // picked type counts.
    QTest::newRow("Windows font by its type in a .fnt name") << "winfnt" << 8 << "out.fnt"
                                                             << "out.fnt";
    QTest::newRow("Windows font file") << "fon" << 9 << "out"
                                       << "out.fon";
    // C source and GFX fonts both use .h. The row "c header" has the same name under the other
    // type and must come out as C.
    QTest::newRow("GFX font by its type in a .h name") << "gfx" << 10 << "out.h"
                                                       << "out.h";
    QTest::newRow("GFX font by its file type alone") << "gfx" << 10 << "out"
                                                     << "out.h";
    QTest::newRow("BMFont by its type in a .fnt name") << "bmfont" << 11 << "out.fnt"
                                                       << "out.fnt";
}

void TestInterchange::ExportWritesThePickedFormat() {
    QFETCH(QString, format);
    QFETCH(int, filter);
    QFETCH(QString, typed);
    QFETCH(QString, fileName);
    FontWindow editor;
    OpenSample(editor);
    const auto path = editor.dir / fileName.toStdString();
    // What the library writes for the same font under the same name, with its notes.
    std::filesystem::create_directory(editor.dir / "expected");
    // The same file name in another folder, because some formats take a name from it: a GFX font
    // written to my-font.h is called my_font.
    const auto expectedPath = editor.dir / "expected" / fileName.toStdString();
    // Written with the characters, baseline and family of the open document, as the export has to
    // use these and not the defaults of the library.
    const auto expected = FormatNamed(qPrintable(format))
                              ->WriteFile(*editor.access.Font(), expectedPath, Shown(editor.form));
    QVERIFY(expected.ok);
    editor.dialogs.File(PathOf(editor.dir / typed.toStdString()), kExportFilters[filter]);
    // The order follows the export: first the file, then the choices for the two formats that ask
    // them, then the notes if the writer has any.
    if (AsksChoices(format)) editor.dialogs.Form(kAcceptAsShown);
    if (!expected.notes.empty()) editor.dialogs.Button(QMessageBox::Ok);
    editor.form.Export1->trigger();

    QVERIFY(editor.dialogs.AllScripted());
    QCOMPARE(editor.dialogs.Pending(), 0);
    const DialogCall& dialog = editor.dialogs.Calls().front();
    QCOMPARE(dialog.caption, QString("Export font"));
    QCOMPARE(dialog.acceptMode, QFileDialog::AcceptSave);
    QCOMPARE(dialog.nameFilters, kExportFilters);
    // Read as the dialog opened, which is before the scripted answer picks another type, so it is
    // the same in all rows.
    QCOMPARE(dialog.defaultSuffix, QString("psf"));  // the first file type's, as it starts
    QCOMPARE(fixture::ReadBytes(path), fixture::ReadBytes(expectedPath));
    if (!expected.notes.empty()) {
        const DialogCall& message = editor.dialogs.Calls().back();
        QCOMPARE(message.caption, QString("Export"));
        QCOMPARE(message.icon, QMessageBox::Information);
        // The message names the file the user asked for, so the path line is made from the real
        // path, while the notes come from the expected write.
        QStringList lines = {PathOf(path) + ":"};
        for (const std::string& note : expected.notes) lines << QString::fromStdString(note);
        QCOMPARE(message.text, lines.join('\n'));
    }
    // Windows fonts hold no glyph of width 0, and outlines read back at a size of their own;
    // their pixels are checked through FreeType apart. BMFont keeps every byte (this font's ink
    // is 1) and names glyphs by their characters; its reading is checked in the library's tests.
    if (!FormatNamed(qPrintable(format))->CanRead() || format == "winfnt" || format == "fon" ||
        format == "ttf" || format == "woff2" || format == "bmfont")
        return;
    // What was written reads back into the same pixels; a PSF glyph keeps the widest width.
    const auto back = FormatNamed(qPrintable(format))->ReadFile(path);
    QVERIFY2(back.font, back.error.c_str());
    runeset::EFontBaseService service(back.font.get());
    // PSF comes back at 11 wide for all glyphs, the other formats that get this far at each
    // glyph's own width.
    const QString difference = Difference(service, MixedRecipe(), format == "psf" ? 11 : 0);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

void TestInterchange::ExportLeavesNameAndSaveAlone_data() {
    QTest::addColumn<bool>("changed");
    QTest::addColumn<bool>("imported");
    QTest::newRow("opened font") << false << false;
    QTest::newRow("changed font") << true << false;
    QTest::newRow("imported font") << false << true;
}

void TestInterchange::ExportLeavesNameAndSaveAlone() {
    QFETCH(bool, changed);
    QFETCH(bool, imported);
    FontWindow editor;
    OpenSample(editor);
    if (changed) editor.MakeAChange();
    if (imported) {
        // The same glyphs take the way through BDF, which leaves the window with a font that has
        // no file name and is unsaved.
        WriteAs("bdf", MixedRecipe(), editor.dir / "in.bdf");
        editor.dialogs.File(PathOf(editor.dir / "in.bdf"));
        editor.form.File_Import->trigger();
    }
    // Name and save state are taken just before the export, so the three starting states can share
    // the checks below.
    const QString name = editor.access.FileName();
    const bool saveEnabled = editor.SaveEnabled();
    editor.dialogs.Clear();
    editor.dialogs.File(PathOf(editor.dir / "out.bdf"), kExportFilters[1]);
    editor.form.File_Export->trigger();

    QVERIFY(editor.dialogs.AllScripted());
    QVERIFY(std::filesystem::exists(editor.dir / "out.bdf"));
    QCOMPARE(editor.access.FileName(), name);
    QCOMPARE(editor.SaveEnabled(), saveEnabled);
    // Export is no save: a changed or imported font must stay modified after it, and an unchanged
    // one must stay unmodified.
    QCOMPARE(editor.access.Modified(), saveEnabled);
    QCOMPARE(name.isEmpty(), imported);
}

void TestInterchange::ExportCarriesTheBaselineAndNameChosen() {
    FontWindow editor;
    OpenSample(editor);
    // The answers match the two triggers in order: 6 for the baseline, then the family name. The
    // accented letters are there to show how each format copes with them.
    editor.dialogs.Text("6").Text(QStringLiteral("Sample \u00C9t\u00E9"));
    editor.form.Font_Baseline->trigger();
    editor.form.Font_Name->trigger();
    // The same font goes out twice without further edits, so both files must show the same
    // baseline.
    editor.dialogs.File(PathOf(editor.dir / "out.bdf"), kExportFilters[1]);
    editor.form.File_Export->trigger();
    editor.dialogs.File(PathOf(editor.dir / "out.otb"), kExportFilters[5]);
    editor.form.File_Export->trigger();
    QVERIFY(editor.dialogs.AllScripted());

    const auto bytes = fixture::ReadBytes(editor.dir / "out.bdf");
    // In the FONT line the space turns into one underscore and each accented letter into two, as
    // it takes two bytes in UTF-8. "Sample", space, accented E, t, accented e thus gives
    // "Sample___t__".
    const std::string text(bytes.begin(), bytes.end());
    // The XLFD name holds letters and digits only; the OTB keeps the name as it is.
    QVERIFY(text.find("\nFONT -ZEB-Sample___t__-") != std::string::npos);
    // The ascent is the chosen baseline and the descent the rest of the height: 9 - 6 = 3.
    QVERIFY(text.find("\nFONT_ASCENT 6\nFONT_DESCENT 3\n") != std::string::npos);
    // Code 233 is E9 in hexadecimal, and in the sample's Latin-1 it is the character U+00E9, so
    // the glyph is named after its character.
    QVERIFY(text.find("\nSTARTCHAR uni00E9\nENCODING 233\n") != std::string::npos);
    for (const char* name : {"out.bdf", "out.otb"}) {
        const auto back = runeset::formats::FormatOfPath(name)->ReadFile(editor.dir / name);
        QVERIFY2(back.font, back.error.c_str());
        // Both formats must carry the baseline so that a reader finds it again, not only in the
        // text checked above.
        QCOMPARE(back.ascent, std::optional<uint8_t>(6));
    }
}

void TestInterchange::ImportTakesTheBaselineTheFileTells() {
    FontWindow editor;
    OpenSample(editor);
    // A baseline of 2 in a font 9 high is set on purpose to an odd place, so that a guess from the
    // pixels is unlikely to hit it.
    runeset::formats::WriteOptions options;
    options.baseline = 2;
    options.family = "Low Fixed";
    QVERIFY(
        FormatNamed("bdf")->WriteFile(*editor.access.Font(), editor.dir / "low.bdf", options).ok);
    editor.dialogs.File(PathOf(editor.dir / "low.bdf"));
    editor.form.File_Import->trigger();
    QVERIFY(editor.dialogs.AllScripted());
    QCOMPARE(editor.form.Document->Baseline(), 2);
    // Tells a baseline read from the file from one that the editor worked out itself, which the
    // number alone would not show.
    QVERIFY(!editor.form.Document->BaselineGuessed());
    QCOMPARE(editor.form.Document->FamilyName(), QStringLiteral("Low Fixed"));

    // A ZEB file keeps neither, but the editor keeps both for the file the font is saved as.
    editor.dialogs.File(PathOf(editor.dir / "saved.zeb"));
    editor.form.FileSaveAs->trigger();
    QVERIFY(editor.dialogs.AllScripted());
    // Another font comes in between, so baseline and family cannot simply be left over in the
    // window when the saved file is opened again.
    OpenSample(editor);
    editor.access.OpenFont(PathOf(editor.dir / "saved.zeb"));
    QCOMPARE(editor.form.Document->Baseline(), 2);
    QCOMPARE(editor.form.Document->FamilyName(), QStringLiteral("Low Fixed"));
}

void TestInterchange::FailedExportTellsWhyAndWritesNothing_data() {
    QTest::addColumn<QString>("format");
    QTest::addColumn<int>("filter");
    QTest::addColumn<QString>("fileName");
    QTest::newRow("psf") << "psf" << 0 << "out.psf";
    QTest::newRow("png") << "png" << 2 << "out.png";
    QTest::newRow("c") << "c" << 3 << "out.c";
    // Fails in its own right as well: the sample has glyphs up to 11 wide and a raw VGA glyph is 8
    // wide.
    QTest::newRow("vga of glyphs wider than 8") << "vga" << 4 << "out.fnt";
}

void TestInterchange::FailedExportTellsWhyAndWritesNothing() {
    QFETCH(QString, format);
    QFETCH(int, filter);
    QFETCH(QString, fileName);
    FontWindow editor;
    const QString sample = OpenSample(editor);
    editor.MakeAChange();
    // The folder "absent" does not exist, so the file cannot be created whatever the format.
    const auto path = editor.dir / "absent" / fileName.toStdString();
    editor.dialogs.File(PathOf(path), kExportFilters[filter]);
    // C source asks for its layout before anything is written, so that dialog still comes up
    // before the error.
    if (format == "c") editor.dialogs.Form(kAcceptAsShown);
    editor.dialogs.Button(QMessageBox::Ok);
    editor.form.File_Export->trigger();

    // Runs the same failing write through the library to learn the error text, which the box must
    // show unchanged.
    const auto failed = FormatNamed(qPrintable(format))->WriteFile(*editor.access.Font(), path);
    QVERIFY(!failed.ok);
    const QString error = QString::fromStdString(failed.error);
    QVERIFY2(error.startsWith(PathOf(path)), qPrintable(error));
    ExpectErrorBox(editor.dialogs, "Error", error);
    // The export must not create the missing folder to make the path work.
    QVERIFY(!std::filesystem::exists(editor.dir / "absent"));
    // The one file is the sample that was opened, so no half-written output was left beside it.
    QCOMPARE(FilesIn(editor.dir.path()), 1);
    QCOMPARE(editor.access.FileName(), sample);
    QVERIFY(editor.SaveEnabled());
}

void TestInterchange::ExportWithoutFontDoesNothing() {
    FontWindow editor;
    QVERIFY(!editor.form.File_Export->isEnabled());
    // Triggers the menu item itself, which must come to nothing: no dialog, no change of page, no
    // file.
    editor.form.Export1->trigger();
    QVERIFY(editor.dialogs.Calls().empty());
    QCOMPARE(CurrentPage(editor.form), QString("Ready"));
    QCOMPARE(FilesIn(editor.dir.path()), 0);
    // Enabled exactly while a font is open; Import stays enabled throughout.
    OpenSample(editor);
    QVERIFY(editor.form.File_Export->isEnabled());
    QVERIFY(editor.form.Export1->isEnabled());
    // Closing the font takes the item back to disabled, while Import, which needs no font, must
    // stay enabled.
    editor.access.CloseFont();
    QVERIFY(!editor.form.Export1->isEnabled());
    QVERIFY(editor.form.Import1->isEnabled());
}

void TestInterchange::ExportTypeFollowsTheTypedEnding() {
    FontWindow editor;
    OpenSample(editor);
    // The first answer picks the PSF type but types a .png name. The second only opens the dialog
    // again, to see what it starts with.
    editor.dialogs.File(PathOf(editor.dir / "sheet.png"), kExportFilters[0]).Cancel();
    editor.form.File_Export->trigger();
    editor.form.File_Export->trigger();

    QVERIFY(std::filesystem::exists(editor.dir / "sheet.png"));
    QCOMPARE(editor.dialogs.Calls().size(), size_t(2));
    // The type follows what was written last, so the next export starts with PNG and its ending,
    // not with the type that was left in the list.
    QCOMPARE(editor.dialogs.Calls().back().defaultSuffix, QString("png"));
    // The dialog is a child of the form that lasts beyond one export, so its state can be read
    // after both have ended.
    auto* dialog = editor.form.findChild<QFileDialog*>("ExportDialog1");
    QCOMPARE(dialog->selectedNameFilter(), kExportFilters[2]);
}

void TestInterchange::CompressedExportNameIsRefused() {
    FontWindow editor;
    OpenSample(editor);
    const auto path = editor.dir / "out.psf.gz";
    // The ending .psf.gz would be fine for an import, but the writers make no compressed files, so
    // the name is refused with an error.
    editor.dialogs.File(PathOf(path), kExportFilters[0]).Button(QMessageBox::Ok);
    editor.form.File_Export->trigger();

    ExpectErrorBox(editor.dialogs, "Error",
                   "fonts are written uncompressed; leave out the .gz of '" + PathOf(path) + "'");
    // Just the sample font is in the folder: the name was turned down before a file was made.
    QCOMPARE(FilesIn(editor.dir.path()), 1);
}

void TestInterchange::RealExportDialogAddsTheEndingOfTheFileType_data() {
    QTest::addColumn<int>("filter");
    // Without its dot the ending also serves as the library's name for the format. A type whose
    // ending and format name differ, such as GFX with .h, would need another column.
    QTest::addColumn<QString>("ending");
    QTest::newRow("psf") << 0 << ".psf";
    QTest::newRow("bdf") << 1 << ".bdf";
    QTest::newRow("png") << 2 << ".png";
    QTest::newRow("c") << 3 << ".c";
    QTest::newRow("otb") << 5 << ".otb";
    QTest::newRow("woff2") << 7 << ".woff2";
    QTest::newRow("fon") << 9 << ".fon";
}

void TestInterchange::RealExportDialogAddsTheEndingOfTheFileType() {
    QFETCH(int, filter);
    QFETCH(QString, ending);
    fixture::TempDir dir;
    fixture::WriteBytes(dir / "sample.zeb", fixture::ZebBytes(EvenRecipe()));
    // The real dialogs are used because adding the ending is in part the file dialog's own work,
    // which a scripted answer passes over.
    FontWindow window(FontWindow::Dialogs::Real);
    TForm1& form = window.form;
    TForm1TestAccess(form).OpenFont(PathOf(dir / "sample.zeb"));
    QString title;
    // Has to be set up before the trigger, as the export does not return until its modal dialog
    // has been closed.
    AnswerNextModal<QFileDialog>([&](QFileDialog* dialog) {
        title = dialog->windowTitle();
        // These are the object names of the parts in Qt's own file dialog. A dialog drawn by the
        // desktop has no such children.
        auto* types = dialog->findChild<QComboBox*>("fileTypeCombo");
        auto* nameBox = dialog->findChild<QLineEdit*>("fileNameEdit");
        QVERIFY(types && nameBox);
        // A user steps through the file types with the arrow key.
        for (int step = 0; step < filter; ++step) QTest::keyClick(types, Qt::Key_Down);
        nameBox->setText(PathOf(dir / "typed"));
        // QFileDialog keeps its accept protected, while it is public in QDialog. The call is
        // virtual, so the file dialog's own version still runs.
        static_cast<QDialog*>(dialog)->accept();  // what the Save button does
    });
    // Only C source opens a second dialog, and its answer must also be waiting before the export
    // starts.
    if (ending == ".c")
        AnswerNextModal<CSourceDialog>([](CSourceDialog* dialog) { dialog->accept(); });
    form.File_Export->trigger();

    QCOMPARE(title, QString("Export font"));
    const std::string name = "typed" + ending.toStdString();
    std::filesystem::create_directory(dir / "expected");
    // Written from the same open font and under the same file name, so the files may be compared
    // byte for byte.
    const auto expected =
        FormatNamed(qPrintable(ending.mid(1)))
            ->WriteFile(*TForm1TestAccess(form).Font(), dir / "expected" / name, Shown(form));
    QVERIFY(expected.ok);
    QCOMPARE(fixture::ReadBytes(dir / name), fixture::ReadBytes(dir / "expected" / name));
}

void TestInterchange::RealImportDialogOpensAFont() {
    fixture::TempDir dir;
    WriteAs("bdf", MixedRecipe(), dir / "mixed.bdf");
    FontWindow window(FontWindow::Dialogs::Real);
    TForm1& form = window.form;
    TForm1TestAccess& access = window.access;
    QStringList filters;
    AnswerNextModal<QFileDialog>([&](QFileDialog* dialog) {
        // Kept for a check after the import, by which time the dialog has closed.
        filters = dialog->nameFilters();
        // The file type is left alone, so the ending .bdf is what tells the format.
        dialog->findChild<QLineEdit*>("fileNameEdit")->setText(PathOf(dir / "mixed.bdf"));
        static_cast<QDialog*>(dialog)->accept();  // what the Open button does
    });
    form.File_Import->trigger();

    QCOMPARE(filters, kImportFilters);
    QCOMPARE(CurrentPage(form), QString("Edit"));
    const QString difference = Difference(*access.Service(), MixedRecipe());
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
    // As with the scripted dialogs, the font comes in without a name and with Save enabled.
    QVERIFY(access.FileName().isEmpty());
    QVERIFY(form.File_Save->isEnabled());
}

void TestInterchange::ImportAsksForTheCellsOfAPngSheet_data() {
    // Only the row with the proposal leads to an import. The other three must leave the open font
    // in place.
    QTest::addColumn<QString>("answer");  // typed into the question; empty cancels it
    QTest::addColumn<QString>("error");   // the error box's text, %1 the file; empty: none
    // The export's sheet of the mixed font: cells 11x9, each glyph as wide as the grey says.
    QTest::newRow("the proposal") << "11x9"
                                  << "";
    // Cancelling is no error, so no box follows.
    QTest::newRow("cancelled") << ""
                               << "";
    QTest::newRow("no cell size")
        << "11 by 9"
        << "\"11 by 9\" is not a cell size. Give a width and a height of 1 to 255 pixels, as in "
           "8x16.";
    // The sheet has 16 x 16 cells: 16 * 11 = 176 and 16 * 9 = 144 pixels. Cells 12 wide would need
    // 192.
    QTest::newRow("cells too large for the picture")
        << "12x9"
        << "%1: the picture is 176x144 pixels, too small for 16 x 16 cells of 12x9 pixels";
}

void TestInterchange::ImportAsksForTheCellsOfAPngSheet() {
    QFETCH(QString, answer);
    QFETCH(QString, error);
    FontWindow editor;
    const QString sample = OpenSample(editor);
    runeset::EZEB* font = editor.access.Font();
    WriteAs("png", MixedRecipe(), editor.dir / "sheet.png");
    editor.dialogs.File(PathOf(editor.dir / "sheet.png"));
    // The answer to the second dialog. It is queued after the file, since the picture must be
    // known before a cell size can be proposed.
    answer.isEmpty() ? editor.dialogs.Cancel() : editor.dialogs.Text(answer);
    if (!error.isEmpty()) editor.dialogs.Button(QMessageBox::Ok);
    editor.form.File_Import->trigger();

    QVERIFY(editor.dialogs.AllScripted());
    QCOMPARE(editor.dialogs.Pending(), 0);
    // Call 0 is the file dialog, so the question about the cells is call 1.
    const DialogCall& question = editor.dialogs.Calls().at(1);
    QCOMPARE(question.kind, DialogCall::Kind::Input);
    QCOMPARE(question.caption, QString("Import PNG sheet"));
    QCOMPARE(question.text, QString("Cell size in pixels (width x height):"));
    QCOMPARE(question.initialText, QString("11x9"));
    if (!error.isEmpty())
        ExpectErrorBox(editor.dialogs, "Error", error.arg(PathOf(editor.dir / "sheet.png")));
    // Both the cancelled question and the two refused sizes end here, with the old font object and
    // its file name unchanged.
    if (answer != "11x9") {
        QCOMPARE(editor.access.Font(), font);
        QCOMPARE(editor.access.FileName(), sample);
        return;
    }
    // The cells are all 11 wide, yet each glyph comes back at its own width, because the sheet
    // marks the unused columns in grey.
    const QString difference = Difference(*editor.access.Service(), MixedRecipe());
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
    QVERIFY(editor.access.FileName().isEmpty());
    QVERIFY(editor.access.Modified());
}

void TestInterchange::ImportProposesOnlyCellsItTakes_data() {
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QString>("proposal");  // empty: none
    QTest::addColumn<bool>("noted");        // whether part of the picture is left out
    QTest::newRow("16 x 16 cells") << QSize(176, 144) << "11x9" << false;
    // 100 / 16 is 6 and 170 / 16 is 10, which uses 96 x 160 pixels. The 4 columns and 10 rows left
    // over must be mentioned in a message.
    QTest::newRow("not dividing into cells") << QSize(100, 170) << "6x10" << true;
    QTest::newRow("the widest cells") << QSize(16 * 255, 16) << "255x1" << false;
    // 256 is one more than a glyph's width can be, so the box starts empty rather than with a size
    // that would be refused.
    QTest::newRow("cells wider than a glyph") << QSize(16 * 256, 16) << "" << false;
    // 15 / 16 is 0, and a cell of width 0 is no proposal either.
    QTest::newRow("narrower than 16 pixels") << QSize(15, 160) << "" << false;
}

// The question proposes the picture's size / 16 only where the import takes it as it stands.
void TestInterchange::ImportProposesOnlyCellsItTakes() {
    QFETCH(QSize, picture);
    QFETCH(QString, proposal);
    QFETCH(bool, noted);
    FontWindow editor;
    // A plain white picture will do, as only its size matters for the proposal.
    QImage white(picture, QImage::Format_RGB32);
    white.fill(Qt::white);
    const QString path = PathOf(editor.dir / "sheet.png");
    QVERIFY(white.save(path));
    editor.dialogs.File(path);
    proposal.isEmpty() ? editor.dialogs.Cancel() : editor.dialogs.Text(proposal);
    // The leftover part leads to a note, and a message box nobody answers would break the script.
    if (noted) editor.dialogs.Button(QMessageBox::Ok);
    editor.form.File_Import->trigger();

    QVERIFY(editor.dialogs.AllScripted());
    QCOMPARE(editor.dialogs.Calls().at(1).initialText, proposal);
    // The window starts without a font, so one is there afterwards only if the proposal was taken
    // as it stood.
    QCOMPARE(editor.access.Font() != nullptr, !proposal.isEmpty());
}

void TestInterchange::ImportPlacesPsfGlyphsByTheChosenCodePage_data() {
    QTest::addColumn<QString>("page");  // empty: the file's own order
    QTest::newRow("file order") << QString();
    QTest::newRow("iso-8859-1") << QString("iso-8859-1");
    QTest::newRow("koi8-r") << QString("koi8-r");
}

void TestInterchange::ImportPlacesPsfGlyphsByTheChosenCodePage() {
    QFETCH(QString, page);
    if (!std::filesystem::exists(kLatin1ConsoleFont)) QSKIP("console-setup-linux is not installed");
    FontWindow editor;
    // The choice is set on the form's box before the import, because a scripted file dialog has no
    // user to set it there.
    if (!page.isEmpty()) editor.form.ImportCodePage->setCurrentText(page);
    // The window shows what the library reads with the same choice, notes included.
    runeset::formats::ReadOptions options;
    options.codePage = runeset::CodePage::Named(page.toStdString());
    const auto expected = FormatNamed("psf")->ReadFile(kLatin1ConsoleFont, options);
    // The code page is checked along with the font, since its name is read through this pointer
    // further down.
    QVERIFY(expected.font && expected.codePage);
    editor.dialogs.File(PathOf(kLatin1ConsoleFont));
    if (!expected.notes.empty()) editor.dialogs.Button(QMessageBox::Ok);
    editor.form.File_Import->trigger();

    QVERIFY(editor.dialogs.AllScripted());
    QCOMPARE(editor.dialogs.Pending(), 0);
    // Compares all the glyphs, so one placed at another code than the library chose would show.
    ExpectSameGlyphs(editor.access.Font(), expected.font.get());
    // The font's code page is the one chosen, or the one that places most of its characters.
    QCOMPARE(editor.form.Document->Characters().Name(), expected.codePage->Name());
    // Guards the test itself: if the page asked for had not been taken, window and library could
    // still agree on another one.
    if (!page.isEmpty()) QCOMPARE(QString::fromStdString(expected.codePage->Name()), page);
}

void TestInterchange::ImportDialogShowsTheCodePageBox() {
    FontWindow window(FontWindow::Dialogs::Real);
    auto* dialog = window.form.findChild<QFileDialog*>("ImportDialog1");
    // Searched among the children of the file dialog and then compared with the form's pointer,
    // which shows that the box sits in that dialog and is the one the import reads.
    auto* box = dialog->findChild<QComboBox*>("ImportCodePage");
    QVERIFY(box);
    QCOMPARE(box, window.form.ImportCodePage);
    QCOMPARE(box->currentText(), QString("As the file orders them"));
    // One entry for the file's own order, then one for each code page of the library.
    QCOMPARE(box->count(), 1 + int(runeset::CodePage::All().size()));
    // The lambda only notes what it sees and the check comes after the import, so the dialog is
    // dismissed in either case and cannot hang the test.
    bool shown = false;
    AnswerNextModal<QFileDialog>([&](QFileDialog* asked) {
        // A visible box could still lie outside the window, so its place is checked too. The
        // geometry is given in the coordinates of the parent.
        shown = box->isVisible() && asked->rect().contains(box->geometry());
        asked->reject();
    });
    window.form.File_Import->trigger();
    QVERIFY(shown);
}

void TestInterchange::ImportOfATrueTypeFontAsksItsSizeAndShowsTheCells() {
    if (!std::filesystem::exists(kDejaVuMono)) QSKIP("fonts-dejavu-core is not installed");
    FontWindow editor;
    // The same choices that the test makes in the dialog below, so the window's font can be
    // compared with the library's glyph by glyph.
    runeset::formats::ReadOptions options;
    options.height = 12;
    options.codePage = runeset::CodePage::Named("cp437");
    const auto expected = FormatNamed("ttf")->ReadFile(kDejaVuMono, options);
    QVERIFY2(expected.font, expected.error.c_str());
    QSize firstCells, cells;
    QString shownNotes;
    editor.dialogs.File(PathOf(kDejaVuMono)).Form([&](QDialog& dialog) {
        auto& choices = dynamic_cast<ImportFontDialog&>(dialog);
        // Taken before a choice is touched, to have the first preview to compare with.
        firstCells = choices.Cells->pixmap().size();
        choices.SizeKind->setCurrentText("Height in rows");
        choices.SizeValue->setValue(12);
        choices.CodePageBox->setCurrentText("cp437");
        // Read again right after the choices, so the preview must have been redrawn without a
        // further step by the user.
        cells = choices.Cells->pixmap().size();
        shownNotes = choices.Outcome->text();
        return true;
    });
    editor.form.File_Import->trigger();

    QVERIFY(editor.dialogs.AllScripted());
    QCOMPARE(editor.dialogs.Pending(), 0);
    // The dialog showed the reader's notes; no message box repeats them.
    QVERIFY(!expected.notes.empty());
    QVERIFY2(shownNotes.contains(QString::fromStdString(expected.notes.front())),
             qPrintable(shownNotes));
    QCOMPARE(editor.dialogs.Messages(), QStringList());
    // The cells showed the font at the reader's 16 rows first, then at the 12 chosen.
    QVERIFY(!firstCells.isEmpty());
    // Fewer rows in a glyph must give a lower picture, which shows that the preview follows the
    // height chosen.
    QVERIFY(cells.height() < firstCells.height());
    ExpectSameGlyphs(editor.access.Font(), expected.font.get());
    QCOMPARE(editor.access.Service()->GetHeight(), 12);
    QCOMPARE(editor.form.Document->Characters().Name(), std::string("cp437"));
    QVERIFY(editor.access.Modified());

    // Cancelled, the choices bring in nothing and the font stays.
    editor.dialogs.File(PathOf(kDejaVuMono)).Cancel();
    editor.form.File_Import->trigger();
    QCOMPARE(editor.access.Service()->GetHeight(), 12);
}

void TestInterchange::ImportTakesAFontFreeTypeReadsByItsFileType() {
    if (!std::filesystem::exists(kMiscBitmapFont)) QSKIP("xfonts-base is not installed");
    FontWindow editor;
    // A name that tells no format: the file type picked says what it is.
    std::filesystem::copy_file(kMiscBitmapFont, editor.dir / "misc-font");
    // The choices are accepted as they are, so the font comes in at the size its file offers.
    editor.dialogs.File(PathOf(editor.dir / "misc-font"), kPcfFilter).Form([](QDialog&) {
        return true;
    });
    editor.form.Import1->trigger();
    QVERIFY(editor.dialogs.AllScripted());
    // The font's name says 6x13, and its glyphs must come in 13 rows high.
    QCOMPARE(editor.access.Service()->GetHeight(), 13);
    QCOMPARE(editor.form.Document->FamilyName(), QStringLiteral("Fixed"));
}

void TestInterchange::ImportChoicesThatCannotBeReadAreToldAndRefused() {
    if (!std::filesystem::exists(kMiscBitmapFont)) QSKIP("xfonts-base is not installed");
    // The dialog is built on its own, without a window or a script, so its state can be looked at
    // after each choice.
    ImportFontDialog dialog(*FormatNamed("pcf"), PathOf(kMiscBitmapFont), {}, nullptr);
    QVERIFY(dialog.Read().font);  // the font's own strike at first
    QVERIFY(dialog.Buttons->button(QDialogButtonBox::Ok)->isEnabled());
    dialog.SizeKind->setCurrentText("Height in rows");
    // A bitmap font cannot be drawn at other sizes, so 40 rows cannot be met. The dialog has to
    // refuse at once and not after OK.
    dialog.SizeValue->setValue(40);  // a strike the font does not have
    QVERIFY(!dialog.Read().font);
    QVERIFY(!dialog.Buttons->button(QDialogButtonBox::Ok)->isEnabled());
    QVERIFY(dialog.Outcome->text().contains("13"));  // the sizes it has
    // The old preview must go too, or it would show a font that the current choices do not give.
    QVERIFY(dialog.Cells->pixmap().isNull());
    // A refusal is no dead end: going back to a size the font has must make the font readable and
    // OK available again.
    dialog.SizeValue->setValue(13);
    QVERIFY(dialog.Read().font);
    QVERIFY(dialog.Buttons->button(QDialogButtonBox::Ok)->isEnabled());
}

void TestInterchange::ExportWritesRawVgaOfNarrowGlyphs() {
    // The recipe with 6 wide glyphs, as raw VGA takes nothing wider than 8. The name typed has no
    // ending, so the type has to add .fnt.
    FontWindow editor(EvenRecipe());
    editor.dialogs.File(PathOf(editor.dir / "out"), kExportFilters[4]).Button(QMessageBox::Ok);
    editor.form.File_Export->trigger();

    QVERIFY(editor.dialogs.AllScripted());
    QCOMPARE(editor.dialogs.Calls().back().text,
             PathOf(editor.dir / "out.fnt") +
                 ":\nleft-aligned 256 glyphs narrower than 8 pixels on paper, since every raw "
                 "VGA glyph is 8 pixels wide");
    const auto back = FormatNamed("vga")->ReadFile(editor.dir / "out.fnt");
    QVERIFY2(back.font, back.error.c_str());
    runeset::EFontBaseService service(back.font.get());
    // Asks for 8 wide glyphs with the recipe's 6 columns at the left, so columns 6 and 7 must be
    // paper, as the message says.
    const QString difference = Difference(service, EvenRecipe(), 8);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

void TestInterchange::ExportAsCSourceAsksTheLayoutAndShowsTheGlyphsBytes() {
    FontWindow editor;
    OpenSample(editor);
    // The dialog shows the bytes of the current glyph, so 'H' has to be selected before the
    // export.
    editor.form.Document->Select('H');
    runeset::EFontBaseService& service = *editor.access.Service();
    // Gives the library's text for 'H' under some options. The dialog is compared with this after
    // each choice, so its sample cannot drift from what would be written.
    const auto shownAs = [&](const runeset::formats::CSourceOptions& options) {
        return QString::fromStdString(
            runeset::formats::CSourceGlyphText(service, 'H', service.GetHeight(), options));
    };
    runeset::formats::CSourceOptions chosen;
    const auto choose = [&](CSourceDialog& c) {
        c.show();
        // As the export always wrote: rows, the leftmost pixel in the highest bit.
        const QString rows = c.Bytes->toPlainText();
        QCOMPARE(c.Preset->currentText(), QString("Rows, MSB first"));
        // Empty options stand for the library's defaults, which the dialog must start with.
        QCOMPARE(rows, shownAs({}));
        // 'H' is code 72, and 72 % 11 + 1 is 7.
        QVERIFY(rows.contains("'H', width 7"));
        // One step down in the list of presets has to set layout and bit order together.
        QTest::keyClick(c.Preset, Qt::Key_Down);
        QCOMPARE(c.Layout->currentText(), QString("Vertical pages of 8 rows"));
        QCOMPARE(c.BitOrder->currentText(), QString("LSB first"));
        const QString pages = c.Bytes->toPlainText();
        QCOMPARE(pages, shownAs(c.Options()));
        // Without this, a sample that ignored the preset could pass when both texts are the same.
        QVERIFY(pages != rows);
        // Choices that are no preset's leave the preset blank; the bytes follow every choice.
        c.BitOrder->setCurrentText("MSB first");
        // The index -1 is how a QComboBox shows no entry, so the box does not claim a preset that
        // no longer holds.
        QCOMPARE(c.Preset->currentIndex(), -1);
        c.Packing->setCurrentText("Packed bits");
        QCOMPARE(c.Bytes->toPlainText(), shownAs(c.Options()));
        QVERIFY(c.Bytes->toPlainText() != pages);
        // Choices the font cannot meet are told and cannot be taken.
        QPushButton* ok = c.Buttons->button(QDialogButtonBox::Ok);
        c.Glyphs->setCurrentText("The characters of a text");
        c.Characters->setText("H€");  // the sample's Latin-1 has no euro sign
        // OK is disabled as soon as a character is missing from the font's code page, and the
        // message gives its code point.
        QVERIFY(!ok->isEnabled());
        QVERIFY(c.Outcome->text().contains("U+20AC"));
        c.Characters->setText("Hi9");
        // The text is in order again, so what is wrong now is the name: a hyphen cannot be part of
        // a C identifier.
        c.SymbolName->setText("my-font");
        QVERIFY(!ok->isEnabled());
        QVERIFY(c.Outcome->text().contains("no C identifier"));
        c.SymbolName->setText("lcd_font");
        QVERIFY(ok->isEnabled());
        QVERIFY(c.Outcome->text().isEmpty());
        QTest::mouseClick(c.Progmem, Qt::LeftButton);
        // Taken last, after all the choices, since the expected files below are written from it.
        // If a check fails earlier it keeps the defaults, and the failure also refuses the dialog.
        chosen = c.Options();
    };
    // The name has no ending, so the C type adds .c, and the header is written beside it as lcd.h.
    editor.dialogs.File(PathOf(editor.dir / "lcd"), kExportFilters[3]).Form([&](QDialog& dialog) {
        choose(dynamic_cast<CSourceDialog&>(dialog));
        return !QTest::currentTestFailed();
    });
    editor.form.File_Export->trigger();

    QVERIFY(editor.dialogs.AllScripted());
    QCOMPARE(editor.dialogs.Pending(), 0);
    QVERIFY(chosen.progmem);
    QCOMPARE(chosen.name, std::string("lcd_font"));
    // The files hold what the library writes with the choices and the font's code page.
    std::filesystem::create_directory(editor.dir / "expected");
    runeset::formats::WriteOptions options;
    options.c = chosen;
    // Needed for the choice of glyphs by text: the characters of "Hi9" have to be turned into
    // codes of this font.
    options.codePage = &editor.form.Document->Characters();
    QVERIFY(FormatNamed("c")
                ->WriteFile(*editor.access.Font(), editor.dir / "expected" / "lcd.c", options)
                .ok);
    // One write makes two files, so both are compared.
    for (const char* name : {"lcd.c", "lcd.h"})
        QCOMPARE(fixture::ReadBytes(editor.dir / name),
                 fixture::ReadBytes(editor.dir / "expected" / name));

    // Cancelled, the choices write nothing.
    editor.dialogs.File(PathOf(editor.dir / "other.c"), kExportFilters[3]).Cancel();
    editor.form.File_Export->trigger();
    // Neither of the two files may exist, as the choices come before the first write.
    QVERIFY(!std::filesystem::exists(editor.dir / "other.c"));
    QVERIFY(!std::filesystem::exists(editor.dir / "other.h"));
}

void TestInterchange::ExportAsGfxFontWritesTheChosenCodesAndName_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<bool>("ranged");  // "A range of codes" rather than "All 256"
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    // Left empty, the name is to come from the file, and the box shows it as a placeholder.
    QTest::addColumn<QString>("name");    // typed in Name; empty: the placeholder's
    QTest::addColumn<QString>("symbol");  // the GFXfont's name
    // The hyphen cannot stand in a C name, so my-font becomes my_font.
    QTest::newRow("all 256, named after the file") << "my-font"
                                                   << "my-font.h" << false << 0 << 255 << ""
                                                   << "my_font";
    QTest::newRow("a range and a name") << "out.h"
                                        << "out.h" << true << 65 << 90 << "Caps"
                                        << "Caps";
    // First and last are equal, the smallest range there is. It must give one glyph and not none.
    QTest::newRow("a single code") << "digit.h"
                                   << "digit.h" << true << 48 << 48 << ""
                                   << "digit";
    QTest::newRow("the whole range, named") << "full"
                                            << "full.h" << true << 0 << 255 << "_Full8"
                                            << "_Full8";
}

void TestInterchange::ExportAsGfxFontWritesTheChosenCodesAndName() {
    QFETCH(QString, typed);
    QFETCH(QString, fileName);
    QFETCH(bool, ranged);
    QFETCH(int, first);
    QFETCH(int, last);
    QFETCH(QString, name);
    QFETCH(QString, symbol);
    FontWindow editor;
    OpenSample(editor);
    QString placeholder;
    // Gives the file first, then the choices made by FillAndClick, which presses OK only if all
    // the checks inside have passed.
    editor.dialogs.File(PathOf(editor.dir / typed.toStdString()), kExportFilters[10])
        .Form(FillAndClick(
            [&](CSourceDialog& gfx) {
                // Needs the dialog on screen, which FillAndClick has seen to before it calls this
                // function.
                ExpectOnlyGfxChoices(gfx);
                // As the C dialog starts: every code, the range ready at 32 to 126.
                QCOMPARE(gfx.Glyphs->currentText(), QString("All 256"));
                // The range cannot be edited while all 256 codes are chosen, though it already
                // holds the values a user is likely to start from.
                QVERIFY(!gfx.First->isEnabled() && !gfx.Last->isEnabled());
                QCOMPARE(gfx.First->value(), 32);
                QCOMPARE(gfx.Last->value(), 126);
                placeholder = gfx.SymbolName->placeholderText();
                if (ranged) {
                    QTest::keyClick(gfx.Glyphs, Qt::Key_Down);
                    QVERIFY(gfx.First->isEnabled() && gfx.Last->isEnabled());
                    gfx.Last->setValue(last);  // before First, so the range never runs backwards
                    gfx.First->setValue(first);
                }
                // Types nothing when the row has no name, and that leaves the placeholder in
                // force.
                QTest::keyClicks(gfx.SymbolName, name);
                QVERIFY(gfx.Outcome->text().isEmpty());
            },
            QDialogButtonBox::Ok));
    editor.form.File_Export->trigger();

    QVERIFY(editor.dialogs.AllScripted());
    QCOMPARE(editor.dialogs.Pending(), 0);
    QCOMPARE(editor.dialogs.Calls().back().caption, QString("Adafruit GFX font"));
    // The name offered in the box must be the one that ends up in the header.
    if (name.isEmpty()) QCOMPARE(placeholder, symbol);
    const auto path = editor.dir / fileName.toStdString();
    // The header is what the library writes with that range and name.
    std::filesystem::create_directory(editor.dir / "expected");
    runeset::formats::WriteOptions options = Shown(editor.form);
    options.c.first = first;
    options.c.last = last;
    // Passed on as typed, even when empty: the library then has to arrive at the same name from
    // the file, which is why the expected file is called the same.
    options.c.name = name.toStdString();
    const auto expectedPath = editor.dir / "expected" / fileName.toStdString();
    QVERIFY(FormatNamed("gfx")->WriteFile(*editor.access.Font(), expectedPath, options).ok);
    QCOMPARE(fixture::ReadBytes(path), fixture::ReadBytes(expectedPath));
    const auto bytes = fixture::ReadBytes(path);
    const QString header =
        QString::fromLatin1(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
    // Two digits in capitals after a small x, so 65 gives 0x41 and 90 gives 0x5A. The capitals
    // apply to the digits alone, as the prefix is added afterwards.
    const auto hex = [](int code) {
        return "0x" + QString::number(code, 16).rightJustified(2, '0').toUpper();
    };
    // The end of the header, spelled out so that it does not rest on the library alone. The symbol
    // fills %1 in three places, and the 9 is the font's height. For the row "Caps" the last line
    // reads "0x41, 0x5A, 9 };".
    QVERIFY2(header.contains(QStringLiteral("const GFXfont %1 PROGMEM = {\n  (uint8_t  *)%1Bitmaps,"
                                            "\n  (GFXglyph *)%1Glyphs,\n  %2, %3, 9 };")
                                 .arg(symbol, hex(first), hex(last))),
             qPrintable(header.right(200)));
    // Read back, the codes of the range hold the font's glyphs and the others none.
    const auto back = FormatNamed("gfx")->ReadFile(path);
    QVERIFY2(back.font, back.error.c_str());
    // Outside the range the width is set to 0. Difference is called without a common width, so it
    // then requires that these codes are empty.
    fixture::FontRecipe written = MixedRecipe();
    for (int code = 0; code < 256; ++code)
        if (code < first || code > last) written.widths[size_t(code)] = 0;
    runeset::EFontBaseService service(back.font.get());
    const QString difference = Difference(service, written);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

void TestInterchange::ExportAsGfxFontRefusesWhatTheHeaderCannotHold_data() {
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::addColumn<QString>("name");
    // Only the start of the message is compared, so a row may leave out what follows.
    QTest::addColumn<QString>("told");  // empty: the choices can be written
    QTest::newRow("a name that is no C identifier")
        << 32 << 126 << "my-font"
        << "'my-font' is no C identifier: a letter or _, then letters, digits and _";
    QTest::newRow("a name starting with a digit") << 32 << 126 << "8x16"
                                                  << "'8x16' is no C identifier";
    // Both boxes accept their value on its own, so only the two together are wrong and the dialog
    // has to notice it.
    QTest::newRow("last before first")
        << 90 << 65 << ""
        << "90-65 is not a range of codes within 0-255, first to last";
    // The test's recipe sets exactly these 32 codes to width 0, so the range is valid but has no
    // glyph with a pixel.
    QTest::newRow("only glyphs of width 0")
        << 0 << 31 << ""
        << "every glyph of codes 0 to 31 has width 0, so there is nothing to write";
    // Shows that Cancel counts even when the choices are good: OK is enabled here, and still no
    // file may appear.
    QTest::newRow("choices that can be written, cancelled") << 65 << 90 << "Caps"
                                                            << "";
}

void TestInterchange::ExportAsGfxFontRefusesWhatTheHeaderCannotHold() {
    QFETCH(int, first);
    QFETCH(int, last);
    QFETCH(QString, name);
    QFETCH(QString, told);
    fixture::FontRecipe recipe = MixedRecipe();
    for (int code = 0; code < 32; ++code) recipe.widths[size_t(code)] = 0;
    FontWindow editor(recipe);
    editor.dialogs.File(PathOf(editor.dir / "out.h"), kExportFilters[10])
        .Form(FillAndClick(
            [&](CSourceDialog& gfx) {
                QPushButton* ok = gfx.Buttons->button(QDialogButtonBox::Ok);
                gfx.Glyphs->setCurrentText("A range of codes");
                gfx.First->setValue(first);
                gfx.Last->setValue(last);
                gfx.SymbolName->setText(name);
                // OK and the message must go together: a refusal says why, and good choices leave
                // the message empty.
                QCOMPARE(ok->isEnabled(), told.isEmpty());
                const QString shown = gfx.Outcome->text();
                QVERIFY2(told.isEmpty() ? shown.isEmpty() : shown.startsWith(told),
                         qPrintable(shown));
            },
            QDialogButtonBox::Cancel));
    editor.form.File_Export->trigger();

    QVERIFY(editor.dialogs.AllScripted());
    QCOMPARE(editor.dialogs.Pending(), 0);
    // The fault was told inside the dialog, so no error box comes after it.
    QCOMPARE(editor.dialogs.Calls().size(), size_t(2));  // the file and the choices; no error
    QVERIFY(!std::filesystem::exists(editor.dir / "out.h"));
}

// The file dialog asks about the file named; C's header beside it is asked about apart.
void TestInterchange::ExportAsksBeforeReplacingAFileWrittenBesideTheOneNamed() {
    FontWindow editor;
    OpenSample(editor);
    // A few bytes that no export would write, so it is plain later whether the header was
    // replaced.
    const std::vector<uint8_t> kept = {'k', 'e', 'p', 't'};
    fixture::WriteBytes(editor.dir / "font.h", kept);
    const QString source = PathOf(editor.dir / "font.c");

    // Picks font.c, which does not exist yet, so the only thing in the way is the header that
    // would be written with it.
    editor.dialogs.File(source, kExportFilters[3]).Form(kAcceptAsShown).Button(QMessageBox::No);
    editor.form.Export1->trigger();
    QVERIFY(editor.dialogs.AllScripted());
    const DialogCall& question = editor.dialogs.Calls().back();
    QCOMPARE(question.caption, QString("Export"));
    QCOMPARE(question.text, QStringLiteral("\"%1\" is written with \"font.c\" and already exists.\n"
                                           "Replace it?")
                                .arg(PathOf(editor.dir / "font.h")));
    QCOMPARE(fixture::ReadBytes(editor.dir / "font.h"), kept);
    // No must stop both files. The question therefore has to come before the source is written, or
    // a font.c would be left beside a header that does not belong to it.
    QVERIFY(!std::filesystem::exists(editor.dir / "font.c"));

    // The same export once more, now with Yes: the header is replaced and the source appears next
    // to it.
    editor.dialogs.File(source, kExportFilters[3]).Form(kAcceptAsShown).Button(QMessageBox::Yes);
    editor.form.Export1->trigger();
    QVERIFY(editor.dialogs.AllScripted());
    QVERIFY(fixture::ReadBytes(editor.dir / "font.h") != kept);
    QVERIFY(std::filesystem::exists(editor.dir / "font.c"));
}

QTEST_MAIN(TestInterchange)
#include "tst_interchange.moc"

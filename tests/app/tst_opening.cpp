// Opening a font from outside the file dialogs: the file named on the command line, files
// dropped on the window, File, "Open recent"; and where the file dialogs start and what Save as
// proposes for an imported font.

#include <zlib.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QUrl>
#include <filesystem>

#include "FontWindow.h"
#include "TestSettings.h"
#include "platform/RecentFiles.h"
#include "runeset/formats/Formats.h"

namespace {

namespace fs = std::filesystem;

// Every glyph 5 wide, so ZEB, PSF and BDF keep the same font; ink is 255 as imports give it.
fixture::FontRecipe SampleRecipe() {
    fixture::FontRecipe recipe;
    recipe.height = 7;
    recipe.widths = fixture::UniformWidths(5);
    // Ink falls where code + x + 2y divides by 3: in glyph 1 the pixel at 0,1 gives 3 and is 255,
    // the one at 1,1 gives 4 and is 0. A glyph shifted by one pixel, or swapped with its
    // neighbour, therefore differs. Codes three apart look alike.
    recipe.pixel = [](int code, int x, int y) { return uint8_t((code + x + 2 * y) % 3 ? 0 : 255); };
    return recipe;
}

// Where the open font differs from SampleRecipe, or nothing.
QString DifferenceFromSample(runeset::EFontBaseService& service) {
    // The height, then each glyph's width, is compared before the pixels, so the pixel loops stay
    // within sizes that both fonts share. The first difference ends the search.
    const fixture::FontRecipe recipe = SampleRecipe();
    if (service.GetHeight() != recipe.height) return "height";
    for (int code = 0; code < 256; ++code) {
        if (service.GetCharWidth(uint8_t(code)) != recipe.widths[size_t(code)])
            return QString("width of %1").arg(code);
        for (int y = 0; y < recipe.height; ++y)
            for (int x = 0; x < recipe.widths[size_t(code)]; ++x)
                if (service.GetPixel(uint8_t(code), x, y, 0) != recipe.pixel(code, x, y))
                    return QString("glyph %1 at %2,%3").arg(code).arg(x).arg(y);
    }
    return {};
}

// A failed QVERIFY or QCOMPARE records the failure and returns from this helper only; the calling
// test runs on.
void WriteGzip(const fs::path& path, const std::vector<uint8_t>& bytes) {
    gzFile file = gzopen(path.c_str(), "wb");
    QVERIFY(file);
    // gzwrite returns the count of uncompressed bytes it took, so it must equal the input's size.
    QCOMPARE(gzwrite(file, bytes.data(), unsigned(bytes.size())), int(bytes.size()));
    // Closing writes out what zlib still buffers, so an error may show only here.
    QCOMPARE(gzclose(file), Z_OK);
}

// The sample font in folder as sample.zeb, sample (no ending), sample.psf and sample.bdf.gz,
// and a text file notes.txt.
void WriteSamples(const fs::path& folder) {
    // An existing folder is no error, so this serves both a window's own folder and new folders
    // below it.
    fs::create_directories(folder);
    const auto zeb = fixture::ZebBytes(SampleRecipe());
    fixture::WriteBytes(folder / "sample.zeb", zeb);
    fixture::WriteBytes(folder / "sample", zeb);
    // The other formats are written from the font read back from the ZEB bytes, so all the samples
    // hold the same glyphs.
    auto font = runeset::formats::FormatNamed("zeb")->Read(zeb, "sample").font;
    QVERIFY(font);
    QVERIFY(runeset::formats::FormatNamed("psf")->WriteFile(*font, folder / "sample.psf").ok);
    QVERIFY(runeset::formats::FormatNamed("bdf")->WriteFile(*font, folder / "plain.bdf").ok);
    // plain.bdf is the uncompressed step on the way to the gzip file and stays in the folder
    // beside it.
    WriteGzip(folder / "sample.bdf.gz", fixture::ReadBytes(folder / "plain.bdf"));
    fixture::WriteBytes(folder / "notes.txt", {'n', 'o', 't', 'e', 's', '\n'});
}

// A window with the samples in its folder.
struct Window : FontWindow {
    // The base class is built first, so its folder exists when the samples are written.
    Window() { WriteSamples(dir.path()); }

    QString Path(const std::string& name) const { return PathOf(dir / name); }
    // The texts of File, "Open recent" above its separator.
    QStringList RecentItems() const {
        QStringList items;
        // The separator ends the list of files; what follows it is a command and must not count as
        // a path.
        for (const QAction* item : form.OpenRecent1->actions()) {
            if (item->isSeparator()) break;
            items << item->text();
        }
        return items;
    }
    QAction* RecentItem(const QString& path) const {
        // Compares with the item's text as stored, where an ampersand is doubled, so a path
        // containing one is not found. An unlisted path gives null, and callers use the result at
        // once.
        for (QAction* item : form.OpenRecent1->actions())
            if (item->text() == QDir::toNativeSeparators(path)) return item;
        return nullptr;
    }
    // Drags urls over the window and drops them there; returns whether the window took them.
    bool Drop(const QList<QUrl>& urls) {
        // Both events hold only a pointer to this data, so it has to outlive the two sends.
        QMimeData data;
        data.setUrls(urls);
        QDragEnterEvent enter(QPoint(20, 20), Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(&form, &enter);
        // A window that refuses the drag gets no drop, just as in a real drag.
        if (!enter.isAccepted()) return false;
        QDropEvent drop(QPointF(20, 20), Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(&form, &drop);
        // Acceptance says only that the drop was taken. The font may open later from the event
        // loop, so callers wait for it with the QTRY macros.
        return drop.isAccepted();
    }
};

QUrl FileUrl(const QString& path) { return QUrl::fromLocalFile(path); }

}  // namespace

// Windows share the recent files and the last folder through the settings, which are emptied
// before each test. Everything else belongs to the window a test builds.
class TestOpening : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void OpenFileTakesEachKindAsItsCommandDoes_data();
    void OpenFileTakesEachKindAsItsCommandDoes();
    void DropOpensTheFirstFile_data();
    void DropOpensTheFirstFile();
    void DropAsksAboutUnsavedChangesFirst();
    void RecentFilesListWhatWasOpenedSavedAndImported();
    void RecentFilesKeepEightAndOpenFromTheMenu();
    void VanishedRecentFileIsTakenOffWithAMessage();
    void RecentFileThatNoLongerOpensIsTakenOff();
    void RecentSheetStaysWhenItsCellSizeIsNotTaken_data();
    void RecentSheetStaysWhenItsCellSizeIsNotTaken();
    void RecentFileWithAnAmpersandShowsItAndOpens();
    void ClearListEmptiesTheMenu();
    void FileDialogsStartInTheFontsFolderElseTheLastOne();
    void SaveAsProposesTheImportedFontsNameAsZeb_data();
    void SaveAsProposesTheImportedFontsNameAsZeb();
};

void TestOpening::initTestCase() {
    // Has to hold before init runs, because init clears these settings. A failure here stops the
    // whole run, so a user's own list is not wiped.
    QVERIFY2(kTestSettings.InUse(), qPrintable(QSettings("zebfont", "zebedit").fileName()));
}

// Runs before every test and again before every data row, so each starts with no recent files and
// no last folder.
void TestOpening::init() { QSettings("zebfont", "zebedit").clear(); }

void TestOpening::OpenFileTakesEachKindAsItsCommandDoes_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("imported");  // a new, unsaved font without a file name
    QTest::addColumn<QString>("error");  // the error box's text; empty when the font opens
    QTest::newRow("zeb") << "sample.zeb" << false << "";
    QTest::newRow("zeb without ending") << "sample" << false << "";
    QTest::newRow("psf") << "sample.psf" << true << "";
    QTest::newRow("gzip bdf") << "sample.bdf.gz" << true << "";
    QTest::newRow("missing zeb") << "missing.zeb" << false << "Cannot open file";
    // The leading @ stands for the window's folder, which is not known when the rows are built.
    // The test replaces it, so that the message is compared with its full path.
    QTest::newRow("missing psf") << "missing.psf" << true
                                 << "@missing.psf: cannot open: No such file or directory";
    // An ending that no import claims is handled as a ZEB file, hence the same message as for a
    // missing one.
    QTest::newRow("foreign file") << "notes.txt" << false << "Cannot open file";
}

void TestOpening::OpenFileTakesEachKindAsItsCommandDoes() {
    QFETCH(QString, name);
    QFETCH(bool, imported);
    QFETCH(QString, error);
    Window window;
    const QString path = window.Path(name.toStdString());
    // The answer must be queued first, because the box opens and closes within OpenFile.
    if (!error.isEmpty()) window.dialogs.Button(QMessageBox::Ok);
    const bool opened = window.form.OpenFile(path);

    QVERIFY(window.dialogs.AllScripted());
    QCOMPARE(window.dialogs.Pending(), 0);
    if (!error.isEmpty()) {
        // The box the file dialogs' commands show; the window stays on its Ready page.
        QVERIFY(!opened);
        QCOMPARE(window.dialogs.Calls().size(), size_t(1));
        ExpectErrorBox(window.dialogs, "Error",
                       error.startsWith('@') ? window.Path(error.mid(1).toStdString()) : error);
        QCOMPARE(CurrentPage(window.form), QString("Ready"));
        // A file that failed to open must not enter the list.
        QCOMPARE(RecentFiles().Files(), QStringList());
        return;
    }
    QVERIFY(opened);
    QVERIFY(window.dialogs.Calls().empty());
    QCOMPARE(CurrentPage(window.form), QString("Edit"));
    // An import has no ZEB file of its own yet: its name is empty and it counts as modified. The
    // recent list below still records the path it was read from.
    QCOMPARE(window.access.FileName(), imported ? QString() : path);
    QCOMPARE(window.access.Modified(), imported);
    const QString difference = DifferenceFromSample(*window.access.Service());
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
    QCOMPARE(RecentFiles().Files(), QStringList{path});
}

void TestOpening::DropOpensTheFirstFile_data() {
    QTest::addColumn<QStringList>("dropped");  // local files by name, others as they are
    QTest::addColumn<QString>("opened");       // the file that opens; empty for none
    QTest::newRow("one file") << QStringList{"sample.zeb"} << "sample.zeb";
    QTest::newRow("several files") << QStringList{"sample.psf", "sample.zeb"} << "sample.psf";
    // An address that is not a local file is passed over; it does not make the window refuse the
    // whole drop.
    QTest::newRow("a web address, then a file")
        << QStringList{"https://example.org/font.zeb", "sample.bdf.gz"} << "sample.bdf.gz";
    QTest::newRow("a web address") << QStringList{"https://example.org/font.zeb"} << "";
}

void TestOpening::DropOpensTheFirstFile() {
    QFETCH(QStringList, dropped);
    QFETCH(QString, opened);
    Window window;
    QList<QUrl> urls;
    // The colon tells an address from a sample's name, so names in the rows must not contain one.
    for (const QString& name : dropped)
        urls << (name.contains(':') ? QUrl(name) : FileUrl(window.Path(name.toStdString())));
    QCOMPARE(window.Drop(urls), !opened.isEmpty());

    if (opened.isEmpty()) {
        // Lets anything the drop may have put off run first; otherwise the checks that nothing
        // happened would come too early.
        QCoreApplication::processEvents();
        QCOMPARE(CurrentPage(window.form), QString("Ready"));
        QVERIFY(window.dialogs.Calls().empty());
        return;
    }
    // Waits, since the drop can return before the font has opened.
    QTRY_COMPARE(CurrentPage(window.form), QString("Edit"));
    QCOMPARE(RecentFiles().Files(), QStringList{window.Path(opened.toStdString())});
    QVERIFY(window.dialogs.Calls().empty());
}

void TestOpening::DropAsksAboutUnsavedChangesFirst() {
    Window window;
    QVERIFY(window.form.OpenFile(window.Path("sample.zeb")));
    window.MakeAChange();
    window.dialogs.Button(QMessageBox::Cancel);
    // The drop itself is taken even though the question that follows is cancelled.
    QVERIFY(window.Drop({FileUrl(window.Path("sample.psf"))}));
    QTRY_COMPARE(window.dialogs.Calls().size(), size_t(1));
    QCOMPARE(window.dialogs.Calls().front().text, QString("Do you want to save any changes?"));
    // Gives an opening that wrongly went on after Cancel the time to show itself.
    QCoreApplication::processEvents();
    QCOMPARE(window.access.FileName(), window.Path("sample.zeb"));
    QVERIFY(window.access.Modified());

    window.dialogs.Button(QMessageBox::No);
    QVERIFY(window.Drop({FileUrl(window.Path("sample.psf"))}));
    // The empty name is the sign that the import has replaced sample.zeb.
    QTRY_VERIFY(window.access.FileName().isEmpty());
    QVERIFY(window.dialogs.AllScripted());
    QCOMPARE(RecentFiles().Files().value(0), window.Path("sample.psf"));
}

void TestOpening::RecentFilesListWhatWasOpenedSavedAndImported() {
    Window window;
    // With nothing to list, the submenu cannot be opened.
    QVERIFY(!window.form.OpenRecent1->menuAction()->isEnabled());
    QVERIFY(window.form.OpenFile(window.Path("sample.zeb")));
    QVERIFY(window.form.OpenFile(window.Path("sample.psf")));
    window.dialogs.File(window.Path("saved.zeb"));
    window.form.FileSaveAs->trigger();
    QVERIFY(window.dialogs.AllScripted());

    // The newest comes first, and a file just saved counts like one opened.
    const QStringList expected = {window.Path("saved.zeb"), window.Path("sample.psf"),
                                  window.Path("sample.zeb")};
    QCOMPARE(RecentFiles().Files(), expected);
    QStringList shown;
    for (const QString& path : expected) shown << QDir::toNativeSeparators(path);
    QCOMPARE(window.RecentItems(), shown);
    QVERIFY(window.form.OpenRecent1->menuAction()->isEnabled());
    QCOMPARE(window.form.OpenRecent1->actions().last(), window.form.ClearRecent1);
    QCOMPARE(window.form.ClearRecent1->text(), QString("Clear list"));
    QCOMPARE(window.form.OpenRecent1->title(), QString("Open recent"));
    // Another window, or a later run, shows the same list.
    Window other;
    // The second window was built after the changes, so it must have read the list from the
    // settings.
    QCOMPARE(other.RecentItems(), shown);
}

void TestOpening::RecentFilesKeepEightAndOpenFromTheMenu() {
    Window window;
    QStringList paths;
    for (int i = 0; i < 10; ++i) {
        const fs::path path = window.dir / ("font" + std::to_string(i) + ".zeb");
        fs::copy_file(window.dir / "sample.zeb", path);
        // Prepending keeps the expected order, newest first: paths[0] is font9 and paths[9] is
        // font0.
        paths.prepend(PathOf(path));
        QVERIFY(window.form.OpenFile(PathOf(path)));
    }
    // Ten files were opened and eight are kept, font9 down to font2; font1 and font0 have dropped
    // off the end.
    QCOMPARE(RecentFiles().Files(), paths.mid(0, 8));
    QCOMPARE(window.RecentItems().size(), 8);

    window.RecentItem(paths[5])->trigger();
    QCOMPARE(window.access.FileName(), paths[5]);
    QVERIFY(window.dialogs.Calls().empty());
    // paths[5] is font4. Reopening moves it to the front without adding an entry, so the list runs
    // font4, font9 and so on, and font2 is still the last.
    paths.move(5, 0);
    QCOMPARE(RecentFiles().Files(), paths.mid(0, 8));
    QCOMPARE(window.RecentItems().first(), QDir::toNativeSeparators(paths[0]));
}

void TestOpening::VanishedRecentFileIsTakenOffWithAMessage() {
    Window window;
    fs::copy_file(window.dir / "sample.zeb", window.dir / "gone.zeb");
    QVERIFY(window.form.OpenFile(window.Path("gone.zeb")));
    QVERIFY(window.form.OpenFile(window.Path("sample.zeb")));
    // With unsaved changes, a question would come up if the file were opened before its existence
    // was checked.
    window.MakeAChange();
    fs::remove(window.dir / "gone.zeb");
    // One answer for one box: the message about the missing file.
    window.dialogs.Button(QMessageBox::Ok);
    window.RecentItem(window.Path("gone.zeb"))->trigger();

    // No question about the changes: the open font stays as it was.
    QVERIFY(window.dialogs.AllScripted());
    QCOMPARE(window.dialogs.Calls().size(), size_t(1));
    const DialogCall& box = window.dialogs.Calls().front();
    QCOMPARE(box.caption, QString("Open recent"));
    QCOMPARE(box.text, "\"" + QDir::toNativeSeparators(window.Path("gone.zeb")) +
                           "\" no longer exists.\nIt is taken off the recent files.");
    QCOMPARE(window.access.FileName(), window.Path("sample.zeb"));
    QVERIFY(window.access.Modified());
    QCOMPARE(RecentFiles().Files(), QStringList{window.Path("sample.zeb")});
    QCOMPARE(window.RecentItems(),
             QStringList{QDir::toNativeSeparators(window.Path("sample.zeb"))});
}

void TestOpening::RecentFileThatNoLongerOpensIsTakenOff() {
    Window window;
    fs::copy_file(window.dir / "sample.zeb", window.dir / "spoilt.zeb");
    QVERIFY(window.form.OpenFile(window.Path("spoilt.zeb")));
    // The import leaves a modified font open, which is why choosing the recent file asks about
    // saving.
    QVERIFY(window.form.OpenFile(window.Path("sample.psf")));
    // The file still exists, so the check for a vanished file passes and it is the reading of its
    // three bytes that fails.
    fixture::WriteBytes(window.dir / "spoilt.zeb", {'Z', 'E', 'B'});
    // Answers are used in order: No discards the open font, Ok closes the error box.
    window.dialogs.Button(QMessageBox::No).Button(QMessageBox::Ok);
    window.RecentItem(window.Path("spoilt.zeb"))->trigger();

    QVERIFY(window.dialogs.AllScripted());
    QCOMPARE(window.dialogs.Messages(),
             (QStringList{"Do you want to save any changes?", "Cannot open file"}));
    // By the time the reading fails the old font has been given up, so no font is left open,
    // unlike with a vanished file.
    QCOMPARE(CurrentPage(window.form), QString("Ready"));
    QCOMPARE(RecentFiles().Files(), QStringList{window.Path("sample.psf")});
}

void TestOpening::RecentSheetStaysWhenItsCellSizeIsNotTaken_data() {
    QTest::addColumn<QString>("answer");  // to the cell size question; empty cancels it
    QTest::newRow("cancelled") << "";
    QTest::newRow("mistyped") << "5 by 7";
    // The sheet is laid out for cells 5 wide, so its picture is too narrow for the same cells at
    // 6.
    QTest::newRow("too large for the picture") << "6x7";
}

// The sheet still opens with its cells of 5x7, so it stays on the list.
void TestOpening::RecentSheetStaysWhenItsCellSizeIsNotTaken() {
    QFETCH(QString, answer);
    Window window;
    auto font = runeset::formats::FormatNamed("zeb")
                    ->Read(fixture::ZebBytes(SampleRecipe()), "sample")
                    .font;
    QVERIFY(font);
    QVERIFY(runeset::formats::FormatNamed("png")->WriteFile(*font, window.dir / "sheet.png").ok);
    const QString sheet = window.Path("sheet.png");
    // A picture does not tell its cell size, so opening it asks for one.
    window.dialogs.Text("5x7");
    QVERIFY(window.form.OpenFile(sheet));
    QVERIFY(window.form.OpenFile(window.Path("sample.zeb")));
    window.dialogs.Clear();
    // Cancelling ends with the question itself, while a wrong size also brings up an error box
    // that needs its own Ok.
    answer.isEmpty() ? window.dialogs.Cancel()
                     : window.dialogs.Text(answer).Button(QMessageBox::Ok);
    window.RecentItem(sheet)->trigger();

    QVERIFY(window.dialogs.AllScripted());
    QCOMPARE(window.dialogs.Pending(), 0);
    QCOMPARE(window.access.FileName(), window.Path("sample.zeb"));
    // The sheet keeps second place: the failed attempt neither removes it nor moves it to the
    // front.
    const QStringList recent = {window.Path("sample.zeb"), sheet};
    QCOMPARE(RecentFiles().Files(), recent);
    QCOMPARE(window.RecentItems(), QStringList({QDir::toNativeSeparators(recent[0]),
                                                QDir::toNativeSeparators(recent[1])}));

    // The same entry opens once the size is right, and the glyphs match the sample, so the cells
    // were cut correctly.
    window.dialogs.Text("5x7");
    window.RecentItem(sheet)->trigger();
    QCOMPARE(DifferenceFromSample(*window.access.Service()), QString());
}

// "&" marks a shortcut key in a menu's text: the item shows the path as it is and still opens it.
void TestOpening::RecentFileWithAnAmpersandShowsItAndOpens() {
    Window window;
    fs::create_directories(window.dir / "R&D");
    fs::copy_file(window.dir / "sample.zeb", window.dir / "R&D" / "Tom&Jerry.zeb");
    const QString path = window.Path("R&D/Tom&Jerry.zeb");
    QVERIFY(window.form.OpenFile(path));
    // Opening a second file moves the path under test to index 1, where it is picked up below by
    // position, because its text has doubled ampersands.
    QVERIFY(window.form.OpenFile(window.Path("sample.zeb")));

    QAction* item = window.form.OpenRecent1->actions().at(1);
    QCOMPARE(item->text(), QDir::toNativeSeparators(window.Path("R&&D/Tom&&Jerry.zeb")));
    QCOMPARE(item->iconText(), QDir::toNativeSeparators(path));  // the text as a menu shows it
    // A status tip knows no shortcut marks, so the ampersands stand single here.
    QCOMPARE(item->statusTip(), "Open " + QDir::toNativeSeparators(path));
    item->trigger();
    QCOMPARE(window.access.FileName(), path);
    QCOMPARE(RecentFiles().Files().value(0), path);
}

void TestOpening::ClearListEmptiesTheMenu() {
    Window window;
    QVERIFY(window.form.OpenFile(window.Path("sample.zeb")));
    QVERIFY(window.form.OpenRecent1->menuAction()->isEnabled());
    window.form.ClearRecent1->trigger();
    QCOMPARE(RecentFiles().Files(), QStringList());
    QCOMPARE(window.RecentItems(), QStringList());
    QVERIFY(!window.form.OpenRecent1->menuAction()->isEnabled());
    // Clearing the list leaves the open font alone.
    QCOMPARE(window.access.FileName(), window.Path("sample.zeb"));
}

void TestOpening::FileDialogsStartInTheFontsFolderElseTheLastOne() {
    Window window;
    WriteSamples(window.dir / "zeb");
    WriteSamples(window.dir / "imports");
    // Cancel ends the command without a file being chosen, so asking for the start folder does not
    // change the last one used. The dialog just recorded is the last of the calls.
    const auto startsIn = [&](QAction* command) {
        window.dialogs.Cancel();
        command->trigger();
        return window.dialogs.Calls().back().directory;
    };
    // Nothing used yet: the home folder, not the working directory.
    QCOMPARE(startsIn(window.form.File_Open), QDir::homePath());
    QVERIFY(window.form.OpenFile(window.Path("zeb/sample.zeb")));
    // The import dialog starts beside the open font, although it is a different command from the
    // one that opened it.
    QCOMPARE(startsIn(window.form.File_Import), window.Path("zeb"));
    QVERIFY(window.form.OpenFile(window.Path("imports/sample.psf")));
    // An imported font has no file name but still counts as lying in the folder it came from.
    QCOMPARE(startsIn(window.form.File_Export), window.Path("imports"));
    QCOMPARE(startsIn(window.form.FileSaveAs), window.Path("imports"));
    // A file chosen in a dialog makes its folder the last used.
    window.dialogs.File(window.Path("exported.bdf"), "BDF fonts (*.bdf)");
    window.form.File_Export->trigger();
    QVERIFY(fs::exists(window.dir / "exported.bdf"));
    // While a font is open, its own folder takes precedence. Closing it leaves just the last used
    // folder, which the export has set to the window's own.
    window.access.CloseFont();
    QCOMPARE(startsIn(window.form.File_Open), PathOf(window.dir.path()));
    // And so it stays for the next run.
    Window later;
    // A fresh RecentFiles reads the folder from the settings, and building another window has not
    // changed it.
    QCOMPARE(RecentFiles().LastFolder(), PathOf(window.dir.path()));
}

void TestOpening::SaveAsProposesTheImportedFontsNameAsZeb_data() {
    QTest::addColumn<QString>("imported");
    QTest::addColumn<QString>("proposed");
    QTest::newRow("psf") << "sample.psf"
                         << "sample.zeb";
    // Both endings go, the gzip one and the format's.
    QTest::newRow("gzip bdf") << "sample.bdf.gz"
                              << "sample.zeb";
    // Only the last ending is replaced; the earlier dot belongs to the name.
    QTest::newRow("dotted name") << "my.font.psf"
                                 << "my.font.zeb";
}

void TestOpening::SaveAsProposesTheImportedFontsNameAsZeb() {
    QFETCH(QString, imported);
    QFETCH(QString, proposed);
    Window window;
    // Only my.font.psf has to be made. copy_file throws when its target exists, so the ready
    // samples are skipped, and the copy fits PSF names alone.
    if (!fs::exists(window.dir / imported.toStdString()))
        fs::copy_file(window.dir / "sample.psf", window.dir / imported.toStdString());
    QVERIFY(window.form.OpenFile(window.Path(imported.toStdString())));
    window.dialogs.File(window.Path("chosen.zeb"));
    // With no ZEB file name to write to, Save asks for one as Save as does.
    window.form.File_Save->trigger();

    const DialogCall& dialog = window.dialogs.Calls().back();
    QCOMPARE(dialog.caption, QString("Save ZEB file"));
    // The proposal is a full path, in the folder the import came from.
    QCOMPARE(dialog.proposedFile, window.Path(proposed.toStdString()));
    // The proposal does not bind: the font takes the name that was chosen.
    QCOMPARE(window.access.FileName(), window.Path("chosen.zeb"));
}

QTEST_MAIN(TestOpening)
#include "tst_opening.moc"

// The recovery copy of a font with unsaved changes: written after the changes, holding the font
// as drawn and what a ZEB file cannot (its file, code page, baseline, name), private to the
// user, and gone as soon as the font has no unsaved changes.

#include <sys/stat.h>

#include <QComboBox>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <QUndoStack>
#include <memory>

#include "FontWindow.h"
#include "RecoveryDialog.h"
#include "commands/GlyphAccess.h"
#include "commands/ReplaceGlyphCommand.h"
#include "document/FontDocument.h"
#include "document/RecoveryCopy.h"
#include "document/RecoveryFolder.h"

namespace {

// Glyphs 3 x 4; glyph 1 has a diagonal.
fixture::FontRecipe Recipe() {
    fixture::FontRecipe recipe;
    recipe.height = 4;
    recipe.widths = fixture::UniformWidths(3);
    // Ink at (0,0), (1,1) and (2,2) of glyph 1; its fourth row and all other glyphs are blank.
    recipe.pixel = [](int code, int x, int y) { return uint8_t(code == 1 && x == y ? 255 : 0); };
    return recipe;
}

// A document with the recipe's font opened from path.
std::unique_ptr<FontDocument> Opened(const std::filesystem::path& path) {
    // The file is written first, so that the document starts without unsaved changes and has a
    // file on disk to be compared with later.
    fixture::WriteBytes(path, fixture::ZebBytes(Recipe()));
    auto document = std::make_unique<FontDocument>();
    document->Adopt(std::make_unique<runeset::EZEB>(path.c_str()), true);
    document->SetFileName(QString::fromStdString(path.string()));
    return document;
}

// Clears glyph 1, one undo step.
void ClearGlyph(FontDocument& document) {
    // push takes ownership of the command and runs its redo at once, so the glyph is already
    // cleared on return and a single undo leads back to the clean state.
    document.History()->push(new ReplaceGlyphCommand(
        document, 1, PaperGlyph(*document.Service(), 3), QStringLiteral("clear")));
}

// The font as its file would hold it now.
std::vector<uint8_t> Saved(FontDocument& document, const fixture::TempDir& dir) {
    // Goes to a file of its own, so that font.zeb stays as it was opened.
    const auto path = dir / "now.zeb";
    if (!document.Font()->Save(path.c_str())) return {};
    return fixture::ReadBytes(path);
}

// Gives the permission bits alone, without the file type. status starts zeroed, so a path that
// cannot be read gives 0, which matches no mode expected here.
mode_t Mode(const QString& path) {
    struct stat status {};
    ::stat(QFile::encodeName(path).constData(), &status);
    return status.st_mode & 0777;
}

}  // namespace

// Most fonts here live in a temporary folder of their own test, but recovery copies go to the one
// folder that RecoveryFolder gives. A test that leaves copies there by hand can therefore be seen
// by the next.
class RecoveryTest : public QObject {
    Q_OBJECT

private slots:
    void copyHoldsTheFontAsDrawnAndWhatItsFileCannot();
    void copyGoesWhenTheFontHasNoUnsavedChanges_data();
    void copyGoesWhenTheFontHasNoUnsavedChanges();
    void eachDocumentKeepsItsOwnCopy();
    void aFolderThatCannotBeWrittenIsToldAndTriedAgain();
    void processesAreLiveWhileTheyHoldTheirLock();
    void copiesOfEditorsGoneAreOffered_data();
    void copiesOfEditorsGoneAreOffered();
    void anUnreadableCopyIsNamedAndKeptAside();
};

void RecoveryTest::copyHoldsTheFontAsDrawnAndWhatItsFileCannot() {
    const fixture::TempDir dir;
    auto document = Opened(dir / "font.zeb");
    RecoveryCopy copy(*document);
    ClearGlyph(*document);
    document->SetBaseline(3);
    document->SetFamilyName(QStringLiteral("Gr\u00FCn"));
    document->SetCharacters(*runeset::CodePage::Named("cp437"));
    // Written after the drawing pauses, not at once.
    QVERIFY(!QFile::exists(copy.FontPath()));
    // The macro keeps the event loop running while it waits, which a delayed write needs. The wait
    // ends as soon as the file is there; 20 seconds is just the limit for a slow machine.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(copy.DescriptionPath()), 20000);
    copy.Flush();

    // The copy is an ordinary ZEB file, byte for byte what saving the font now would give.
    QCOMPARE(fixture::ReadBytes(QFile::encodeName(copy.FontPath()).toStdString()),
             Saved(*document, dir));
    QFile file(copy.DescriptionPath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QJsonObject description = QJsonDocument::fromJson(file.readAll()).object();
    // Names the font's own file, not the copy, so that a recovered font can go back to its place.
    QCOMPARE(description["file"].toString(), QString::fromStdString((dir / "font.zeb").string()));
    QCOMPARE(description["codePage"].toString(), QStringLiteral("cp437"));
    QCOMPARE(description["baseline"].toInt(), 3);
    QCOMPARE(description["family"].toString(), QStringLiteral("Gr\u00FCn"));
    QCOMPARE(description["process"].toInteger(), QCoreApplication::applicationPid());
    QVERIFY(!description["time"].toString().isEmpty());
    // The user's work is the user's alone.
    QCOMPARE(Mode(copy.FontPath()), mode_t(0600));
    QCOMPARE(Mode(copy.DescriptionPath()), mode_t(0600));
    QCOMPARE(Mode(RecoveryFolder::Location()), mode_t(0700));
    // The font on disk is untouched.
    QCOMPARE(fixture::ReadBytes(dir / "font.zeb"), fixture::ZebBytes(Recipe()));
}

void RecoveryTest::copyGoesWhenTheFontHasNoUnsavedChanges_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("saved") << "saved";
    QTest::newRow("undone back to its file") << "undone";
    QTest::newRow("closed with its changes given up") << "closed";
}

void RecoveryTest::copyGoesWhenTheFontHasNoUnsavedChanges() {
    QFETCH(QString, how);
    const fixture::TempDir dir;
    auto document = Opened(dir / "font.zeb");
    RecoveryCopy copy(*document);
    ClearGlyph(*document);
    // Writes at once instead of after the pause.
    copy.Flush();
    // Without this check, a copy that was never written would pass as one that was removed.
    QVERIFY(QFile::exists(copy.FontPath()));
    if (how == "saved")
        document->MarkSaved();
    else if (how == "undone")
        document->History()->undo();
    else
        document->Close();
    // No event loop runs between the change and this check, so the copy has to be removed within
    // the call itself, not by a later event.
    QVERIFY(!QFile::exists(copy.FontPath()));
    QVERIFY(!QFile::exists(copy.DescriptionPath()));
}

void RecoveryTest::eachDocumentKeepsItsOwnCopy() {
    const fixture::TempDir dir;
    auto first = Opened(dir / "first.zeb");
    auto second = Opened(dir / "second.zeb");
    RecoveryCopy firstCopy(*first), secondCopy(*second);
    // Both belong to the same process, so the process tag alone cannot keep the names apart.
    QVERIFY(firstCopy.FontPath() != secondCopy.FontPath());
    ClearGlyph(*first);
    ClearGlyph(*second);
    second->SetBaseline(2);
    firstCopy.Flush();
    secondCopy.Flush();
    QVERIFY(QFile::exists(firstCopy.FontPath()));
    QVERIFY(QFile::exists(secondCopy.FontPath()));
    second->MarkSaved();
    // Saving the second document must remove its own copy alone; the first still has unsaved
    // changes.
    QVERIFY(QFile::exists(firstCopy.FontPath()));
    QVERIFY(!QFile::exists(secondCopy.FontPath()));
}

void RecoveryTest::aFolderThatCannotBeWrittenIsToldAndTriedAgain() {
    const fixture::TempDir dir;
    const QByteArray state = qgetenv("XDG_STATE_HOME");
    // A file where the folder would go.
    fixture::WriteBytes(dir / "state", {1});
    // No folder can be made below a plain file, even by root, whom missing write permission would
    // not stop.
    qputenv("XDG_STATE_HOME", QFile::encodeName(QString::fromStdString((dir / "state").string())));
    auto document = Opened(dir / "font.zeb");
    RecoveryCopy copy(*document);
    // Listens before the change, so that no failure is missed; the first argument of the signal is
    // the message for the user.
    QSignalSpy failures(&copy, &RecoveryCopy::WriteFailed);
    ClearGlyph(*document);
    copy.Flush();
    QCOMPARE(failures.size(), 1);
    QVERIFY(!failures.front().front().toString().isEmpty());
    QVERIFY(document->IsModified());  // the font itself is as drawn
    // The copy was built while the bad path was set, so this works only if the folder is looked up
    // again for later writes and for FontPath.
    qputenv("XDG_STATE_HOME", state);
    // The next change tries again, and the copy holds every change so far.
    document->SetBaseline(1);
    copy.Flush();
    QVERIFY(QFile::exists(copy.FontPath()));
    // Holds the cleared glyph too, though that change was made while writing failed.
    QCOMPARE(fixture::ReadBytes(QFile::encodeName(copy.FontPath()).toStdString()),
             Saved(*document, dir));
}

void RecoveryTest::processesAreLiveWhileTheyHoldTheirLock() {
    QString error;
    // Takes this process's lock, without which its own tag would not count as live.
    QVERIFY2(RecoveryFolder::Claim(&error), qPrintable(error));
    QVERIFY(RecoveryFolder::IsLive(RecoveryFolder::ProcessTag()));
    // A tag whose process left its lock behind, or none at all.
    const QString gone = QStringLiteral("elsewhere-99999999");
    // The lock file exists but no process holds a lock on it, as after a crash. Its mere existence
    // must not count as a sign of life.
    QFile lock(RecoveryFolder::Location() + "/" + gone + ".lock");
    QVERIFY(lock.open(QIODevice::WriteOnly));
    lock.close();
    QVERIFY(!RecoveryFolder::IsLive(gone));
    QVERIFY(!RecoveryFolder::IsLive(QStringLiteral("elsewhere-99999998")));
    // Everything from the last dash on is cut, so "host-pid-3.zeb" gives "host-pid". That is how a
    // copy is traced to its process by name.
    QCOMPARE(RecoveryFolder::TagOf(RecoveryFolder::ProcessTag() + "-3.zeb"),
             RecoveryFolder::ProcessTag());
}

namespace {

// A copy as an editor would have left it, named name ("host-pid-number"): its ZEB file and
// its description.
QString LeaveCopy(const QString& name, const std::vector<uint8_t>& font, const QString& file) {
    QString error;
    const QString folder = RecoveryFolder::Path(&error);
    const QString stem = folder + "/" + name;
    fixture::WriteBytes(QFile::encodeName(stem + ".zeb").toStdString(), font);
    QFile description(stem + ".json");
    description.open(QIODevice::WriteOnly);
    // Has no "process" entry, unlike a description written by RecoveryCopy, so here only the file
    // name tells which process left the copy.
    description.write(QJsonDocument(QJsonObject{{"file", file},
                                                {"codePage", "cp437"},
                                                {"baseline", 3},
                                                {"baselineGuessed", false},
                                                {"family", "Left Behind"},
                                                {"time", "2026-12-18T09:00:00Z"}})
                          .toJson());
    // Without an extension; callers add ".zeb" or ".json".
    return stem;
}

}  // namespace

void RecoveryTest::copiesOfEditorsGoneAreOffered_data() {
    QTest::addColumn<QString>("choice");  // in the dialog; empty closes it
    for (const char* choice : {"Recover", "Discard", "Later", ""}) QTest::newRow(choice) << choice;
}

void RecoveryTest::copiesOfEditorsGoneAreOffered() {
    QFETCH(QString, choice);
    FontWindow window;
    // This file is never created: the copy only names it, so a later check can tell whether
    // recovering wrote to it.
    const QString file = PathOf(window.dir / "drawn.zeb");
    fixture::FontRecipe drawn = Recipe();
    // Column 1 of 'A' is inked in all 4 rows and every other glyph is blank, which gives the "4
    // rows, 1 glyph with ink" expected below.
    drawn.pixel = [](int code, int x, int) { return uint8_t(code == 'A' && x == 1 ? 255 : 0); };
    const QString left = LeaveCopy("gone_host-424242-1", fixture::ZebBytes(drawn), file);
    // A running editor's copy is never offered to another.
    const QString live =
        LeaveCopy(RecoveryFolder::ProcessTag() + "-999", fixture::ZebBytes(drawn), file);
    QStringList shown;
    if (choice.isEmpty()) {
        window.dialogs.Cancel();
    } else {
        // Set up before OfferRecovery is called, because the dialog is answered while that call is
        // still running.
        window.dialogs.Form([&](QDialog& dialog) {
            // The cast to a reference throws if some other dialog opens, so a wrong dialog cannot
            // pass unnoticed.
            auto& offer = dynamic_cast<RecoveryDialog&>(dialog);
            for (int row = 0; row < offer.Copies->rowCount(); ++row)
                shown << offer.Copies->item(row, 0)->text() + " | " +
                             offer.Copies->item(row, 2)->text();
            qobject_cast<QComboBox*>(offer.Copies->cellWidget(0, 3))->setCurrentText(choice);
            return true;
        });
    }
    const bool recovered = window.form.OfferRecovery();

    QVERIFY(window.dialogs.AllScripted());
    // A list of exactly one entry also proves that the live copy was left out. With an empty
    // choice no script reads the rows, so there is nothing to compare.
    if (!choice.isEmpty()) QCOMPARE(shown, QStringList{file + " | 4 rows, 1 glyph with ink"});
    QCOMPARE(recovered, choice == "Recover");
    // Recover and Discard both use up the copy; Later and closing the dialog keep it for another
    // time.
    QCOMPARE(QFile::exists(left + ".zeb"), choice == "Later" || choice.isEmpty());
    QVERIFY(QFile::exists(live + ".zeb"));
    if (choice == "Recover") {
        // Opened as it was drawn, with unsaved changes and all it was written with; nothing
        // written to its file yet, and this window's own copy now holds it.
        QVERIFY(window.access.Modified());
        QCOMPARE(window.access.FileName(), file);
        QVERIFY(!QFile::exists(file));
        QCOMPARE(window.form.Document->Characters().Name(), std::string("cp437"));
        QCOMPARE(window.form.Document->Baseline(), 3);
        QCOMPARE(window.form.Document->FamilyName(), QStringLiteral("Left Behind"));
        QVERIFY(QFile::exists(window.form.Recovery->FontPath()));
        // The copy left behind is gone by now, so this window's own must already hold the same
        // bytes, or a crash at this point would lose the drawing.
        QCOMPARE(
            fixture::ReadBytes(QFile::encodeName(window.form.Recovery->FontPath()).toStdString()),
            fixture::ZebBytes(drawn));
    } else {
        QVERIFY(!window.access.Font());
    }
    // Later and an empty choice leave the copy in place, and the folder outlasts this row, so it
    // would turn up in the next test's dialog. Removing a file that is already gone does no harm.
    QFile::remove(left + ".zeb");
    QFile::remove(left + ".json");
    QFile::remove(live + ".zeb");
    QFile::remove(live + ".json");
}

void RecoveryTest::anUnreadableCopyIsNamedAndKeptAside() {
    FontWindow window;
    // The three bytes are no ZEB font, while the description beside them is sound: the font alone
    // makes this copy unreadable.
    const QString left = LeaveCopy("broken_host-424243-1", {'n', 'o', 't'}, "lost.zeb");
    QString holds;
    window.dialogs.Form([&](QDialog& dialog) {
        holds = dynamic_cast<RecoveryDialog&>(dialog).Copies->item(0, 2)->text();
        return true;
    });
    // The dialog was accepted, but no font could be opened, so the answer is false.
    QVERIFY(!window.form.OfferRecovery());
    QVERIFY2(holds.startsWith("Kept aside: "), qPrintable(holds));
    QVERIFY(!QFile::exists(left + ".zeb"));
    // Both files are renamed together by adding to their names, so nothing is lost and the
    // description stays with its font.
    QVERIFY(QFile::exists(left + ".zeb.unreadable"));
    QVERIFY(QFile::exists(left + ".json.unreadable"));
    // Kept aside, it is not offered again.
    QVERIFY(!window.form.OfferRecovery());
    // Only one dialog was scripted, for the first call; the second call had nothing to offer and
    // needed none.
    QVERIFY(window.dialogs.AllScripted());
}

QTEST_MAIN(RecoveryTest)
#include "tst_recovery.moc"

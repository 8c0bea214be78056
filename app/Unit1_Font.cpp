// The Font menu: changes of the whole font's shape, each one step of the undo history, the
// code page its codes follow, its baseline and its family name, and installing it for the user
// so that other programs offer it.

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>
#include <QStringList>
#include <QUndoStack>
#include <iterator>

#include "Unit1.h"
#include "commands/SetHeightCommand.h"
#include "document/FontDocument.h"
#include "platform/CountedText.h"
#include "platform/DialogProvider.h"
#include "platform/FileMemory.h"
#include "platform/FilePath.h"
#include "platform/StrToInt.h"
#include "runeset/formats/FontFormat.h"
#include "runeset/formats/UserFonts.h"

namespace {

// Runs each command as a chain of question, check and change: a cancelled dialog or a refused
// value returns before the document is touched. Height goes through the undo stack, while code
// page, baseline and family name are set on the document directly and then stored in FileMemory
// under the font's path. Opening a font reads those stored values back, and saving writes them
// again, which covers fonts that had no file name when the choice was made. Installing and
// uninstalling work on the user's installed fonts and leave the document alone.
constexpr int kMaxHeight = 255;  // what a ZEB font can hold
// These keys are used both to store and to look up a value for a font's path, so changing one
// makes the values already stored under it unreachable.
constexpr char kCodePageKey[] = "codePage";
constexpr char kBaselineKey[] = "baseline";
constexpr char kFamilyNameKey[] = "familyName";

// The answers to where rows go, in the order they are offered.
struct EdgeItem {
    // Shown as the answer in the list; the edge beside it is what SetHeightCommand receives.
    const char* text;
    runeset::RowEdge edge;
};
// The index ChooseItem hands back picks the entry here, so text and edge stay together when
// entries are moved. The first entry is the one preselected, as the question starts at 0.
const EdgeItem kEdges[] = {
    {"At the bottom", runeset::RowEdge::Bottom},
    {"At the top", runeset::RowEdge::Top},
    {"Split between top and bottom (the odd row at the bottom)", runeset::RowEdge::Both},
};

const QString kInstallCaption = QStringLiteral("Install for this user");
const QString kUninstallCaption = QStringLiteral("Uninstall for this user");

// The summary of an install or uninstall, with what the font file could not keep and any
// trouble refreshing the font cache.
QString InstallReport(const runeset::formats::InstallResult& result) {
    // The summary comes first and each note follows on a line of its own: a summary with two notes
    // gives three lines, and without notes the summary stands alone.
    QStringList lines = {QString::fromStdString(result.summary)};
    for (const std::string& note : result.notes) lines << UserText(note);
    return lines.join(u'\n');
}

}  // namespace

// Needs MainMenu1 and Help1 to exist already, because the new menu is inserted just before Help.
// Font1 has to be made before the two helpers at the end run, since both append to it, and the
// order of the calls is the order of the entries.
void TForm1::CreateFontMenu() {
    Font1 = new QMenu("Font", MainMenu1);
    Font1->setObjectName("Font1");
    MainMenu1->insertMenu(Help1->menuAction(), Font1);
    // The window is the parent of the actions and deletes them; the menu only shows them.
    Font_SetHeight = new QAction("Set height...", this);
    Font_SetHeight->setObjectName("Font_SetHeight");
    Font_SetHeight->setStatusTip(
        "Give every character a new height, adding or removing rows at the top or bottom");
    connect(Font_SetHeight, &QAction::triggered, this, &TForm1::Font_SetHeightExecute);
    Font1->addAction(Font_SetHeight);
    Font_Baseline = new QAction("Baseline...", this);
    Font_Baseline->setObjectName("Font_Baseline");
    Font_Baseline->setStatusTip("Set the baseline: how many rows lie above it");
    connect(Font_Baseline, &QAction::triggered, this, &TForm1::Font_BaselineExecute);
    Font1->addAction(Font_Baseline);
    Font_Name = new QAction("Name...", this);
    Font_Name->setObjectName("Font_Name");
    Font_Name->setStatusTip("Set the family name exported fonts carry");
    connect(Font_Name, &QAction::triggered, this, &TForm1::Font_NameExecute);
    Font1->addAction(Font_Name);
    CreateCodePageMenu();
    CreateInstallActions();
}

// Appends to Font1 behind a separator, so it has to run after the other entries are in place to
// stay at the bottom of the menu.
void TForm1::CreateInstallActions() {
    Font1->addSeparator();
    Font_Install = new QAction("Install for this user...", this);
    Font_Install->setObjectName("Font_Install");
    Font_Install->setStatusTip(
        "Install the font for yourself, so that terminals, editors and other programs offer it");
    connect(Font_Install, &QAction::triggered, this, &TForm1::Font_InstallExecute);
    Font1->addAction(Font_Install);
    Font_Uninstall = new QAction("Uninstall for this user...", this);
    Font_Uninstall->setObjectName("Font_Uninstall");
    Font_Uninstall->setStatusTip("Remove a font installed for yourself from this editor");
    connect(Font_Uninstall, &QAction::triggered, this, &TForm1::Font_UninstallExecute);
    Font1->addAction(Font_Uninstall);
}

// Builds one checkable entry per code page. The entry's text is the plain page name, which
// ShowCodePage compares with the document's page, so a decorated or translated text would leave no
// entry checked.
void TForm1::CreateCodePageMenu() {
    Font_CodePage = Font1->addMenu("Code page");
    Font_CodePage->setObjectName("Font_CodePage");
    Font_CodePage->setStatusTip("Choose the code page that says which character each code shows");
    // An action group is exclusive by default, so checking one page unchecks the one before it.
    auto* group = new QActionGroup(Font_CodePage);
    for (const runeset::CodePage& page : runeset::CodePage::All()) {
        QAction* item = Font_CodePage->addAction(QString::fromStdString(page.Name()));
        item->setObjectName(QStringLiteral("CodePage_%1").arg(QString::fromStdString(page.Name())));
        item->setCheckable(true);
        group->addAction(item);
        // The handler keeps a reference to the page, not a copy, so the list that All returns has
        // to outlive this menu. It listens to triggered, which setChecked does not emit, so
        // updating the check marks in ShowCodePage never sets the page again.
        connect(item, &QAction::triggered, this, [this, &page] { Font_CodePageExecute(page); });
    }
}

// Brings the submenu in line with the document: usable only while a font is open, with the mark on
// the entry whose text equals the name of the current page.
void TForm1::ShowCodePage() {
    Font_CodePage->setEnabled(Document->IsOpen());
    const QString name = QString::fromStdString(Document->Characters().Name());
    for (QAction* item : Font_CodePage->actions()) item->setChecked(item->text() == name);
}

// The page must be set first, because RememberCodePage takes the name to store from the document.
// No undo step is pushed for this change.
void TForm1::Font_CodePageExecute(const runeset::CodePage& page) {
    Document->SetCharacters(page);
    RememberCodePage();
}

// The memory holds the page's name, and the page itself is looked up again by that name. The
// result is a pointer, which OpenFont passes on to AdoptFont together with the font.
const runeset::CodePage* TForm1::RememberedCodePage(const QString& path) const {
    const QString name = FileMemory().Value(path, kCodePageKey).toString();
    return runeset::CodePage::Named(name.toStdString());
}

void TForm1::RememberCodePage() {
    // Without a file name there is no path to store under. SaveFont calls this again once the font
    // has one, so a page chosen for a new font is stored then.
    if (Document->FileName().isEmpty()) return;
    FileMemory().SetValue(Document->FileName(), kCodePageKey,
                          QString::fromStdString(Document->Characters().Name()));
}

// Call it only after the font has been adopted, as OpenFont does, because the values are applied
// to the open document.
void TForm1::RecallNaming(const QString& path) {
    const FileMemory memory;
    bool known = false;
    // toInt reports through known whether the stored value was a number. That is what tells a
    // remembered baseline of 0 from none at all, as both would give 0.
    const int baseline = memory.Value(path, kBaselineKey).toInt(&known);
    if (known) Document->SetBaseline(baseline);
    const QString family = memory.Value(path, kFamilyNameKey).toString();
    if (!family.isEmpty()) Document->SetFamilyName(family);
}

// Takes both values from the document, so callers change the document first. SaveFont calls it
// too, for a font that gets its file name only then.
void TForm1::RememberNaming() {
    if (Document->FileName().isEmpty()) return;
    FileMemory memory;
    // A guess is made again from the glyphs; only a baseline told or chosen is worth keeping.
    if (!Document->BaselineGuessed())
        memory.SetValue(Document->FileName(), kBaselineKey, Document->Baseline());
    // The family name is written on each call, whether or not it was the value that changed.
    memory.SetValue(Document->FileName(), kFamilyNameKey, Document->FamilyName());
}

// Needs an open font, as the height is read at once and sets the upper limit. Accepting the
// proposed number unchanged still reaches SetBaseline, which is how a guess is turned into a
// chosen baseline.
void TForm1::Font_BaselineExecute() {
    const int height = CurService->GetHeight();
    QString text = QString::number(Document->Baseline());
    // A guess says so until the user keeps it or chooses another.
    const QString guessed =
        Document->BaselineGuessed()
            ? QStringLiteral(
                  "Guessed from the glyphs: the bottom row most letters and digits on "
                  "the line share. OK keeps it.\n")
            : QString();
    if (!Dialogs->InputQuery(
            this, QStringLiteral("Baseline"),
            guessed + QStringLiteral("Rows above the baseline (0 to %1):").arg(height), text))
        return;
    // Text that is not a number becomes -1 and so fails the same check as a number out of range.
    // With a height of 16, 0 and 16 are both accepted, while 17 and "abc" are refused.
    const int rows = StrToIntDef(text, -1);
    if (rows < 0 || rows > height) {
        ShowError(
            "Error",
            QStringLiteral("The baseline must lie between 0 and %1 rows from the top").arg(height));
        return;
    }
    Document->SetBaseline(rows);
    RememberNaming();
}

void TForm1::Font_NameExecute() {
    QString name = Document->FamilyName();
    if (!Dialogs->InputQuery(this, QStringLiteral("Name"), QStringLiteral("Family name:"), name))
        return;
    // Spaces around the name are dropped before the check, so a name made of spaces alone counts
    // as empty. RecallNaming takes an empty stored name to mean that none was remembered, so an
    // empty name could not be restored.
    name = name.trimmed();
    if (name.isEmpty()) {
        ShowError("Error", QStringLiteral("The family name cannot be empty"));
        return;
    }
    Document->SetFamilyName(name);
    RememberNaming();
}

// Asks up to two questions, the height and then the edge, and changes nothing until both are
// answered. Needs an open font.
void TForm1::Font_SetHeightExecute() {
    const int oldHeight = CurService->GetHeight();
    QString text = QString::number(oldHeight);
    if (!Dialogs->InputQuery(this, QStringLiteral("Set height"),
                             QStringLiteral("New height (1 to 255):"), text))
        return;
    // The limit also keeps the later cast to uint8_t exact: 255 fits, while 256 would wrap to 0.
    // Both texts shown to the user spell out 255, so they have to change along with kMaxHeight.
    const int height = StrToIntDef(text, -1);
    if (height < 1 || height > kMaxHeight) {
        ShowError("Error - Size mismatch", "Height must be between 1 and 255");
        return;
    }
    if (height == oldHeight) return;  // nothing to take back
    QStringList edges;
    for (const EdgeItem& item : kEdges) edges << item.text;
    // The bounds are checked before chosen is used as an index into kEdges; an answer outside the
    // list counts as a cancel.
    int chosen = 0;
    if (!Dialogs->ChooseItem(
            this, QStringLiteral("Set height"),
            height > oldHeight ? QStringLiteral("Add rows:") : QStringLiteral("Remove rows:"),
            edges, chosen) ||
        chosen < 0 || chosen >= int(std::size(kEdges)))
        return;
    // The stack takes ownership of the command and carries it out as part of the push, so the
    // height is not set separately here.
    UndoStack->push(
        new SetHeightCommand(*Document, uint8_t(height), kEdges[chosen].edge, tr("set height")));
}

// On failure the reason has already been shown when the empty result comes back, so callers just
// return without a message of their own.
std::optional<runeset::formats::UserFonts> TForm1::FontsOfThisUser() {
    std::string error;
    auto fonts = runeset::formats::UserFonts::OfThisUser(error);
    if (!fonts) ShowError("Error", UserText(error));
    return fonts;
}

// Works from the open font in memory, not from its file, so the font need not have been saved. The
// family name is checked before the form is asked for, which spares the user a question whose
// answer could not be used.
void TForm1::Font_InstallExecute() {
    const auto fonts = FontsOfThisUser();
    if (!fonts) return;
    const QString family = Document->FamilyName();
    if (const auto problem = runeset::formats::UserFonts::FamilyProblem(family.toStdString())) {
        // The problem text is continued with a full stop and a hint, so it is expected to come
        // without closing punctuation.
        ShowError("Error", QString::fromStdString(*problem) +
                               QStringLiteral(".\nChoose another with Font, Name..."));
        return;
    }
    const QString pixels = CountedText(CurService->GetHeight(), "pixel");
    // The order matters: index 1 means outlines in the choice below, and any other index gives the
    // bitmap form.
    const QStringList forms = {
        QStringLiteral("OpenType bitmap font: pixel for pixel at %1").arg(pixels),
        QStringLiteral("TrueType outlines: any size, pixel for pixel at %1 and its multiples")
            .arg(pixels)};
    int chosen = 0;
    if (!Dialogs->ChooseItem(this, kInstallCaption,
                             QStringLiteral("Install \"%1\" for this user as:").arg(family), forms,
                             chosen))
        return;
    const auto form = chosen == 1 ? runeset::formats::InstalledForm::Outlines
                                  : runeset::formats::InstalledForm::Bitmap;
    const auto result = fonts->Install(*CurFont, DocumentNaming(), form);
    if (!result.ok) {
        ShowError("Error", UserText(result.error));
        return;
    }
    Dialogs->MessageBox(this, QMessageBox::Information, kInstallCaption, InstallReport(result),
                        QMessageBox::Ok, QMessageBox::Ok);
}

void TForm1::Font_UninstallExecute() {
    const auto fonts = FontsOfThisUser();
    if (!fonts) return;
    const std::vector<std::string> families = fonts->Families();
    if (families.empty()) {
        Dialogs->MessageBox(this, QMessageBox::Information, kUninstallCaption,
                            "No font is installed for this user from this editor or zebtool.",
                            QMessageBox::Ok, QMessageBox::Ok);
        return;
    }
    QStringList items;
    for (const std::string& family : families) items << QString::fromStdString(family);
    // Preselects the open font's family when it is among those installed. indexOf gives -1 when it
    // is not, and max turns that into 0, the first entry.
    int chosen = std::max(0, int(items.indexOf(Document->FamilyName())));
    if (!Dialogs->ChooseItem(this, kUninstallCaption, QStringLiteral("Remove the installed font:"),
                             items, chosen) ||
        chosen < 0 || chosen >= int(families.size()))
        return;
    // items was filled in the order of families, so the index chosen in the list is valid for
    // both. The name goes back exactly as Families gave it, without a round trip through QString.
    const auto result = fonts->Uninstall(families[size_t(chosen)]);
    if (!result.ok) {
        ShowError("Error", UserText(result.error));
        return;
    }
    Dialogs->MessageBox(this, QMessageBox::Information, kUninstallCaption, InstallReport(result),
                        QMessageBox::Ok, QMessageBox::Ok);
}

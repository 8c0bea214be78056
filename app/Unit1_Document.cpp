// The document commands: New, Open, Save, Save as, the unsaved-changes question, and building
// and closing the one open font.

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QJsonObject>
#include <QScrollArea>
#include <QUndoStack>
#include <cerrno>
#include <memory>

#include "RecoveryDialog.h"
#include "Unit1.h"
#include "document/FontDocument.h"
#include "document/RecoveryCopy.h"
#include "document/RecoveryFolder.h"
#include "platform/DialogProvider.h"
#include "platform/PaintBox.h"
#include "platform/StrToInt.h"
#include "runeset/SafeSave.h"
#include "views/GlyphGrid.h"
#include "views/StripView.h"

namespace {

using runeset::EZEB;

// The font EZEB's constructor makes from args, or none when it throws (the loading constructor
// throws its constant text for a file it cannot use).
template <typename... Args>
std::unique_ptr<EZEB> MakeFont(const Args&... args) {
    try {
        return std::make_unique<EZEB>(args...);
    } catch (...) {
        return nullptr;
    }
}

// What Save as proposes for a font imported from importedFrom: its name with the ending .zeb
// ("Lat2-Terminus16.psf.gz" gives "Lat2-Terminus16.zeb").
QString ProposedName(const QString& importedFrom) {
    QString name = QFileInfo(importedFrom).fileName();
    if (name.endsWith(".gz", Qt::CaseInsensitive)) name.chop(3);
    return QFileInfo(name).completeBaseName() + ".zeb";
}

}  // namespace

bool TForm1::QuerySave() {
    if (!FModified) return true;
    switch (Dialogs->MessageBox(
        this, QMessageBox::Question, "Current file is modified", "Do you want to save any changes?",
        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes)) {
        case QMessageBox::Yes:
            return SaveFont();
        case QMessageBox::No:
            return true;
        default:
            return false;
    }
}

bool TForm1::SaveFont() {
    if (!CurFont) return false;
    FinishEditorTool();  // the file holds what the grid shows
    if (Document->FileName().isEmpty()) {
        const QString& importedFrom = Document->ImportedFrom();
        if (!importedFrom.isEmpty()) SaveDialog1->selectFile(ProposedName(importedFrom));
        QString chosen;
        if (!RunFileDialog(SaveDialog1, chosen)) return false;
        // The name chosen stays the font's, also when writing fails, so Save tries it again.
        Document->SetFileName(chosen);
    }
    const QString path = Document->FileName();
    if (!CurFont->Save(QFile::encodeName(path).constData())) {
        // A user must know the font is not on disk, and why.
        const QString reason = QString::fromLocal8Bit(runeset::SaveFailureReason(errno));
        ShowError("Error", QStringLiteral("Cannot save file \"%1\":\n%2")
                               .arg(QDir::toNativeSeparators(path), reason));
        return false;
    }
    Document->MarkSaved();
    RememberFile(path);
    RememberCodePage();
    RememberNaming();
    return true;
}

void TForm1::File_SaveExecute() { SaveFont(); }

void TForm1::FileSaveAsExecute() {
    if (!CurFont) return;  // nothing to save
    // The dialog always shows; after a cancel the font has no file name, and Save asks again.
    Document->SetFileName(QString());
    SaveFont();
}

void TForm1::File_NewExecute() {
    if (!QuerySave()) return;
    QString text = "12";
    if (!Dialogs->InputQuery(this, "New font's height", "Please enter HEIGHT of new font", text))
        return;
    const int height = StrToIntDef(text, -1);
    if (height < 1 || height > 100) {
        ShowError("Size mismatch",
                  "Invalid height argument.\n\nFont height MUST be between 1 and 100!");
        return;
    }
    CreateFont(height);
}

void TForm1::File_OpenExecute() {
    if (!QuerySave()) return;
    QString path;
    if (!RunFileDialog(OpenDialog1, path)) return;
    OpenFont(path);
}

void TForm1::CloseFont() {
    FPaintReady = false;
    FMouseMode = 0;
    // The font, its service and its history; the window follows, removing the views.
    Document->Close();
}

void TForm1::OpenFont(const QString& path) {
    CloseFont();
    if (AdoptFont(MakeFont(QFile::encodeName(path).constData()), false, "Cannot open file",
                  RememberedCodePage(path))) {
        Document->SetFileName(path);
        RecallNaming(path);
        RememberFile(path);
    }
}

void TForm1::CreateFont(int height) {
    CloseFont();
    const auto size = uint8_t(height);
    AdoptFont(MakeFont(size, size, 1), true, "Cannot create font");
}

bool TForm1::AdoptFont(std::unique_ptr<EZEB> font, bool modified, const QString& failure,
                       const runeset::CodePage* codePage) {
    // The window follows the document's signals: views, page, labels and actions.
    if (Document->Adopt(std::move(font), !modified, codePage)) return true;
    ShowError("Error", failure);
    return false;
}

void TForm1::ShowError(const QString& caption, const QString& text) {
    Dialogs->MessageBox(this, QMessageBox::Critical, caption, text, QMessageBox::Ok,
                        QMessageBox::Ok);
}

bool TForm1::OfferRecovery() {
    const std::vector<RecoveryFolder::LeftCopy> copies = RecoveryFolder::LeftCopies();
    if (copies.empty()) return false;
    RecoveryDialog dialog(copies, this);
    const bool accepted = Dialogs->Run(&dialog);
    const std::vector<RecoveryDialog::Choice> choices = dialog.Choices();
    bool recovered = false;
    for (size_t at = 0; at < copies.size(); ++at) {
        const RecoveryFolder::LeftCopy& copy = copies[at];
        if (!copy.problem.isEmpty()) {
            // Named in the dialog; never deleted unseen, never offered again.
            for (const QString& path : {copy.fontPath, copy.descriptionPath})
                QFile::rename(path, path + QStringLiteral(".unreadable"));
            continue;
        }
        if (!accepted) continue;
        if (choices[at] == RecoveryDialog::Choice::Recover)
            recovered = RecoverCopy(copy.description, copy.fontPath);
        if (choices[at] == RecoveryDialog::Choice::Recover && recovered) {
            QFile::remove(copy.fontPath);
            QFile::remove(copy.descriptionPath);
        }
        if (choices[at] == RecoveryDialog::Choice::Discard) {
            QFile::remove(copy.fontPath);
            QFile::remove(copy.descriptionPath);
        }
    }
    return recovered;
}

bool TForm1::RecoverCopy(const QJsonObject& description, const QString& fontPath) {
    if (!QuerySave()) return false;
    CloseFont();
    const auto* page =
        runeset::CodePage::Named(description.value("codePage").toString().toStdString());
    if (!AdoptFont(MakeFont(QFile::encodeName(fontPath).constData()), true,
                   "Cannot recover the font", page))
        return false;
    Document->SetFileName(description.value("file").toString());
    Document->SetImportedFrom(description.value("importedFrom").toString());
    if (!description.value("baselineGuessed").toBool(true))
        Document->SetBaseline(description.value("baseline").toInt());
    const QString family = description.value("family").toString();
    if (!family.isEmpty() && family != Document->FamilyName()) Document->SetFamilyName(family);
    // This window's own copy holds the font before the old one goes.
    Recovery->Flush();
    return true;
}

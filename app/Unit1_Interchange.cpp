// Import and Export: a font of another format comes in as a new, unsaved font, and the open font
// goes out in the format its new name's ending says, else the one picked in the file dialog, as
// zebtool decides. The formats themselves live in runeset/formats.

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QImageReader>
#include <QLabel>
#include <QStringList>
#include <algorithm>
#include <filesystem>
#include <iterator>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "CSourceDialog.h"
#include "ImportFontDialog.h"
#include "Unit1.h"
#include "document/FontDocument.h"
#include "platform/DialogProvider.h"
#include "platform/FilePath.h"
#include "runeset/CodePage.h"
#include "runeset/formats/ExportTarget.h"
#include "runeset/formats/Formats.h"
#include "runeset/formats/PngSheetReader.h"

namespace {

using runeset::formats::FontFormat;

QString Latin1(std::string_view text) {
    return QString::fromLatin1(text.data(), qsizetype(text.size()));
}

// The patterns of every ending of the format; readers take gzip-compressed files as they are,
// so an import filter shows those too.
QStringList Patterns(const FontFormat& format, bool withGzip) {
    QStringList patterns;
    for (std::string_view ending : format.Extensions()) patterns << "*" + Latin1(ending);
    if (withGzip)
        for (const QString& pattern : QStringList(patterns)) patterns << pattern + ".gz";
    return patterns;
}

QString NameFilter(const QString& label, const QStringList& patterns) {
    return QStringLiteral("%1 (%2)").arg(label, patterns.join(u' '));
}

// A file dialog's types: each filter with the format it stands for, null for "All fonts" and
// "All files", which go by the file's name.
struct FileTypes {
    QStringList filters;
    std::vector<const FontFormat*> formats;

    void Add(const QString& filter, const FontFormat* format) {
        filters << filter;
        formats.push_back(format);
    }
};

// Every format read, in the table's order, after "All fonts" with all their endings. ZEB itself
// stays with Open.
const FileTypes& ImportTypes() {
    static const FileTypes types = [] {
        FileTypes offered;
        QStringList all;
        for (const FontFormat& format : runeset::formats::AllFormats())
            if (format.CanRead() && !format.Traits().label.empty()) {
                offered.Add(NameFilter(Latin1(format.Traits().label), Patterns(format, true)),
                            &format);
                all << Patterns(format, true);
            }
        all.removeDuplicates();
        offered.filters.prepend(NameFilter("All fonts", all));
        offered.formats.insert(offered.formats.begin(), nullptr);
        offered.Add("All files (*)", nullptr);
        return offered;
    }();
    return types;
}

// Every format written, in the table's order. ZEB itself stays with Save as.
const FileTypes& ExportTypes() {
    static const FileTypes types = [] {
        FileTypes offered;
        for (const FontFormat& format : runeset::formats::AllFormats())
            if (format.CanWrite() && !format.Traits().label.empty())
                offered.Add(
                    NameFilter(Latin1(format.Traits().WrittenLabel()), Patterns(format, false)),
                    &format);
        return offered;
    }();
    return types;
}

// The format behind one of a dialog's filters; null for a filter of no format.
const FontFormat* FormatOfFilter(const FileTypes& types, const QString& filter) {
    const qsizetype index = types.filters.indexOf(filter);
    return index >= 0 ? types.formats[size_t(index)] : nullptr;
}

const FontFormat* PickedFormat(const QFileDialog& dialog, const FileTypes& types) {
    return FormatOfFilter(types, dialog.selectedNameFilter());
}

// A name typed without an ending gets the one of the file type showing.
void FollowExportType(QFileDialog& dialog, const FontFormat& format) {
    dialog.setDefaultSuffix(Latin1(format.Extensions().front().substr(1)));
}

// Shows format as the export dialog's file type, when the dialog offers it.
void ShowExportType(QFileDialog& dialog, const FontFormat& format) {
    const auto& formats = ExportTypes().formats;
    const auto offered = std::find(formats.begin(), formats.end(), &format);
    if (offered == formats.end()) return;
    dialog.selectNameFilter(ExportTypes().filters.at(offered - formats.begin()));
    FollowExportType(dialog, format);
}

// The first item of the import dialog's code page box.
const QString kFileOrder = QStringLiteral("As the file orders them");

QString UnknownFormatText(const QString& path) {
    return QStringLiteral(
               "Cannot tell the format of \"%1\" from its name.\nChoose the file type "
               "in the file dialog.")
        .arg(QDir::toNativeSeparators(path));
}

// What a reader or writer dropped or changed on the way, so the user is not surprised later.
void ShowNotes(DialogProvider& dialogs, QWidget* parent, const QString& caption,
               const QString& path, const std::vector<std::string>& notes) {
    if (notes.empty()) return;
    QStringList lines = {QDir::toNativeSeparators(path) + ":"};
    for (const std::string& note : notes) lines << UserText(note);
    dialogs.MessageBox(parent, QMessageBox::Information, caption, lines.join(u'\n'),
                       QMessageBox::Ok, QMessageBox::Ok);
}

}  // namespace

void TForm1::CreateInterchangeDialogs() {
    ImportDialog1 = new QFileDialog(this, "Import font");
    ImportDialog1->setObjectName("ImportDialog1");
    ImportDialog1->setAcceptMode(QFileDialog::AcceptOpen);
    ImportDialog1->setFileMode(QFileDialog::ExistingFile);
    ImportDialog1->setNameFilters(ImportTypes().filters);
    // The code page box sits under the file list, which only Qt's own dialog lets a program
    // extend.
    ImportDialog1->setOption(QFileDialog::DontUseNativeDialog);
    ImportCodePage = new QComboBox(ImportDialog1);
    ImportCodePage->setObjectName("ImportCodePage");
    ImportCodePage->addItem(kFileOrder);
    for (const runeset::CodePage& page : runeset::CodePage::All())
        ImportCodePage->addItem(QString::fromStdString(page.Name()));
    ImportCodePage->setToolTip(
        "Fonts that know their characters (PSF with a Unicode table, BDF in ISO 10646, TrueType, "
        "OpenType, PCF, Windows fonts, BMFont text in Unicode): put each glyph at the code of its "
        "character under this code page");
    auto* grid = qobject_cast<QGridLayout*>(ImportDialog1->layout());
    const int row = grid->rowCount();
    grid->addWidget(new QLabel("Code page:", ImportDialog1), row, 0);
    grid->addWidget(ImportCodePage, row, 1, 1, grid->columnCount() - 1);

    ExportDialog1 = new QFileDialog(this, "Export font");
    ExportDialog1->setObjectName("ExportDialog1");
    ExportDialog1->setAcceptMode(QFileDialog::AcceptSave);
    ExportDialog1->setNameFilters(ExportTypes().filters);
    const auto followFilter = [this](const QString& filter) {
        FollowExportType(*ExportDialog1, *FormatOfFilter(ExportTypes(), filter));
    };
    followFilter(ExportDialog1->selectedNameFilter());
    connect(ExportDialog1, &QFileDialog::filterSelected, this, followFilter);
}

void TForm1::File_ImportExecute() {
    if (!QuerySave()) return;
    QString path;
    if (!RunFileDialog(ImportDialog1, path)) return;
    ImportFont(path);
}

void TForm1::File_ExportExecute() {
    QString path;
    if (!RunFileDialog(ExportDialog1, path)) return;
    ExportFont(path);
}

TForm1::Opening TForm1::ImportFont(const QString& path) {
    // A file's name says what it holds; the file type picked counts where the name does not.
    const FontFormat* format = runeset::formats::FormatToRead(FilePath(path));
    if (!format) format = PickedFormat(*ImportDialog1, ImportTypes());
    if (!format) {
        ShowError("Error", UnknownFormatText(path));
        return Opening::Unreadable;
    }
    runeset::formats::ReadOptions options;
    options.codePage = runeset::CodePage::Named(ImportCodePage->currentText().toStdString());
    if (!AskImportChoices(*format, path, options)) return Opening::Declined;
    runeset::formats::ReadResult read;
    const bool drawn = format->Traits().drawnByFreeType;
    if (drawn) {
        // The dialog reads the font as it shows it, so OK takes that font.
        ImportFontDialog dialog(*format, path, options, this);
        if (!Dialogs->Run(&dialog)) return Opening::Declined;
        read = std::move(dialog.Read());
    } else {
        read = format->ReadFile(FilePath(path), options);
    }
    if (!read.font) {
        ShowError("Error", UserText(read.error));
        return Opening::Unreadable;
    }
    // Only with the new font in hand does the old one go; it has no file name, so Save asks.
    CloseFont();
    if (!AdoptFont(std::move(read.font), true, "Cannot create font", read.codePage))
        return Opening::Unreadable;
    Document->SetImportedFrom(path);
    if (read.ascent) Document->SetBaseline(*read.ascent);
    if (!read.family.empty()) Document->SetFamilyName(QString::fromStdString(read.family));
    RememberFile(path);
    // The import dialog of a font FreeType draws showed its notes already.
    if (!drawn) ShowNotes(*Dialogs, this, "Import", path, read.notes);
    return Opening::Opened;
}

bool TForm1::AskImportChoices(const FontFormat& format, const QString& path,
                              runeset::formats::ReadOptions& options) {
    if (!format.Traits().readsCells) return true;
    const QSize size = QImageReader(path).size();
    if (!size.isValid()) return true;  // the reader says what is wrong with the file
    const runeset::formats::PictureSize picture{uint32_t(size.width()), uint32_t(size.height())};
    const auto proposed = runeset::formats::ProposedSheetCells(picture);
    QString cell =
        proposed ? QStringLiteral("%1x%2").arg(proposed->width).arg(proposed->height) : QString();
    if (!Dialogs->InputQuery(this, "Import PNG sheet",
                             "Cell size in pixels (width x height):", cell))
        return false;
    const auto parsed = runeset::formats::CellSizeOfText(cell.trimmed().toStdString());
    if (!parsed) {
        ShowError("Error", QStringLiteral("\"%1\" is not a cell size. Give a width and a height "
                                          "of 1 to 255 pixels, as in 8x16.")
                               .arg(cell));
        return false;
    }
    // Refused here rather than by the reader, so the file itself is not taken for unreadable.
    if (const auto problem = runeset::formats::SheetCellsProblem(picture, *parsed)) {
        ShowError("Error", path + ": " + UserText(*problem));
        return false;
    }
    options.cell = *parsed;
    return true;
}

void TForm1::ExportFont(const QString& typed) {
    const runeset::formats::ExportTarget target = runeset::formats::ChooseExportTarget(
        FilePath(typed), PickedFormat(*ExportDialog1, ExportTypes()));
    if (!target.format) {
        ShowError("Error",
                  target.error.empty() ? UnknownFormatText(typed) : UserText(target.error));
        return;
    }
    // The dialog remembers the type the name chose, so the next export starts from it.
    ShowExportType(*ExportDialog1, *target.format);
    const QString path = UserText(target.path.string());
    runeset::formats::WriteOptions options = DocumentNaming();
    if (!AskExportChoices(*target.format, path, options) ||
        !MayReplaceFilesWrittenWith(*target.format, target.path))
        return;
    const runeset::formats::WriteResult written =
        target.format->WriteFile(*CurFont, target.path, options);
    if (!written.ok) {
        ShowError("Error", UserText(written.error));
        return;
    }
    ShowNotes(*Dialogs, this, "Export", path, written.notes);
}

runeset::formats::WriteOptions TForm1::DocumentNaming() const {
    runeset::formats::WriteOptions options;
    options.characters = &Document->Characters();
    options.baseline = uint8_t(Document->Baseline());
    options.family = Document->FamilyName().toStdString();
    return options;
}

bool TForm1::MayReplaceFilesWrittenWith(const FontFormat& format,
                                        const std::filesystem::path& path) {
    for (const std::filesystem::path& file : format.FilesWritten(path)) {
        std::error_code ignored;
        if (file == path || !std::filesystem::exists(file, ignored)) continue;
        const QString text =
            QStringLiteral("\"%1\" is written with \"%2\" and already exists.\nReplace it?")
                .arg(QDir::toNativeSeparators(UserText(file.string())),
                     QDir::toNativeSeparators(UserText(path.filename().string())));
        if (Dialogs->MessageBox(this, QMessageBox::Question, "Export", text,
                                QMessageBox::Yes | QMessageBox::No,
                                QMessageBox::No) != QMessageBox::Yes)
            return false;
    }
    return true;
}

bool TForm1::AskExportChoices(const FontFormat& format, const QString& path,
                              runeset::formats::WriteOptions& options) {
    const auto asked = format.Traits().writing;
    if (asked == runeset::formats::WritingChoices::None) return true;
    const bool gfx = asked == runeset::formats::WritingChoices::GfxFont;
    const runeset::CodePage& characters = Document->Characters();
    CSourceDialog dialog(*CurFont, characters, Document->Selected(),
                         QFileInfo(path).completeBaseName(), this,
                         gfx ? CSourceDialog::Target::GfxFont : CSourceDialog::Target::CSource);
    if (!Dialogs->Run(&dialog)) return false;
    options.c = dialog.Options();
    options.codePage = &characters;
    return true;
}

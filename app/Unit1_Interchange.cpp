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

// A format a file dialog offers, by the library's name for it.
struct OfferedFormat {
    const char* name;
    const char* label;
};

// ZEB itself stays with Open and Save as.
constexpr OfferedFormat kImported[] = {
    {"psf", "PSF console fonts"}, {"bdf", "BDF fonts"},          {"png", "PNG sheets"},
    {"vga", "Raw VGA fonts"},     {"gfx", "Adafruit GFX fonts"}, {"bmfont", "BMFont text fonts"}};
constexpr OfferedFormat kExported[] = {{"psf", "PSF 2 console fonts"},
                                       {"bdf", "BDF fonts"},
                                       {"png", "PNG sheets"},
                                       {"c", "C source"},
                                       {"vga", "Raw VGA fonts"},
                                       {"otb", "OpenType bitmap fonts"},
                                       {"ttf", "TrueType fonts"},
                                       {"woff2", "Web fonts (WOFF2)"},
                                       {"winfnt", "Windows raster fonts"},
                                       {"fon", "Windows font files"},
                                       {"gfx", "Adafruit GFX fonts"},
                                       {"bmfont", "BMFont text fonts"}};

QString Latin1(std::string_view text) {
    return QString::fromLatin1(text.data(), qsizetype(text.size()));
}

// The label with the patterns of every ending of the format; readers take gzip-compressed files
// as they are, so an import filter shows those too.
QString NameFilter(const OfferedFormat& offered, bool withGzip) {
    QStringList patterns;
    for (std::string_view ending : runeset::formats::FormatNamed(offered.name)->Extensions())
        patterns << "*" + Latin1(ending);
    if (withGzip)
        for (const QString& pattern : QStringList(patterns)) patterns << pattern + ".gz";
    return QStringLiteral("%1 (%2)").arg(offered.label, patterns.join(u' '));
}

QStringList NameFilters(std::span<const OfferedFormat> offered, bool withGzip) {
    QStringList filters;
    for (const OfferedFormat& format : offered) filters << NameFilter(format, withGzip);
    return filters;
}

// The format behind one of dialog's filters; null for a filter of no format ("All files").
const FontFormat* FormatOfFilter(const QFileDialog& dialog, std::span<const OfferedFormat> offered,
                                 const QString& filter) {
    const qsizetype index = dialog.nameFilters().indexOf(filter);
    return index >= 0 && index < qsizetype(offered.size())
               ? runeset::formats::FormatNamed(offered[size_t(index)].name)
               : nullptr;
}

const FontFormat* PickedFormat(const QFileDialog& dialog, std::span<const OfferedFormat> offered) {
    return FormatOfFilter(dialog, offered, dialog.selectedNameFilter());
}

// A name typed without an ending gets the one of the file type showing.
void FollowExportType(QFileDialog& dialog, const FontFormat& format) {
    dialog.setDefaultSuffix(Latin1(format.Extensions().front().substr(1)));
}

// Shows format as the export dialog's file type, when the dialog offers it.
void ShowExportType(QFileDialog& dialog, const FontFormat& format) {
    const auto offered =
        std::find_if(std::begin(kExported), std::end(kExported),
                     [&](const OfferedFormat& o) { return o.name == format.Name(); });
    if (offered == std::end(kExported)) return;
    dialog.selectNameFilter(dialog.nameFilters().at(offered - std::begin(kExported)));
    FollowExportType(dialog, format);
}

// The first item of the import dialog's code page box.
const QString kFileOrder = QStringLiteral("As the file orders them");

// Formats whose fonts FreeType draws: the import asks their size and shows them first.
bool IsDrawnByFreeType(const FontFormat& format) {
    for (const std::string_view name : {"ttf", "otf", "woff2", "otb", "pcf", "fon"})
        if (format.Name() == name) return true;
    return false;
}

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
    ImportDialog1->setNameFilters(NameFilters(kImported, true) << "All files (*)");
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
    ExportDialog1->setNameFilters(NameFilters(kExported, false));
    const auto followFilter = [this](const QString& filter) {
        FollowExportType(*ExportDialog1, *FormatOfFilter(*ExportDialog1, kExported, filter));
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
    if (!CurFont) return;  // nothing to export
    QString path;
    if (!RunFileDialog(ExportDialog1, path)) return;
    ExportFont(path);
}

TForm1::Opening TForm1::ImportFont(const QString& path) {
    // A file's name says what it holds; the file type picked counts where the name does not.
    const FontFormat* format = runeset::formats::FormatToRead(FilePath(path));
    if (!format) format = PickedFormat(*ImportDialog1, kImported);
    if (!format) {
        ShowError("Error", UnknownFormatText(path));
        return Opening::Unreadable;
    }
    runeset::formats::ReadOptions options;
    options.codePage = runeset::CodePage::Named(ImportCodePage->currentText().toStdString());
    if (!AskImportChoices(*format, path, options)) return Opening::Declined;
    runeset::formats::ReadResult read;
    if (IsDrawnByFreeType(*format)) {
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
    ShowNotes(*Dialogs, this, "Import", path, read.notes);
    return Opening::Opened;
}

bool TForm1::AskImportChoices(const FontFormat& format, const QString& path,
                              runeset::formats::ReadOptions& options) {
    if (format.Name() != "png") return true;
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
        FilePath(typed), PickedFormat(*ExportDialog1, kExported));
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
    const bool gfx = format.Name() == "gfx";
    if (format.Name() != "c" && !gfx) return true;
    const runeset::CodePage& characters = Document->Characters();
    CSourceDialog dialog(*CurFont, characters, Document->Selected(),
                         QFileInfo(path).completeBaseName(), this,
                         gfx ? CSourceDialog::Target::GfxFont : CSourceDialog::Target::CSource);
    if (!Dialogs->Run(&dialog)) return false;
    options.c = dialog.Options();
    options.codePage = &characters;
    return true;
}

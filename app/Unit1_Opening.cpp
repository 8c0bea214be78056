// Opening a font from outside the file dialogs (the command line, a file dropped on the window,
// File, "Open recent"), the list of recent files, and the folder the file dialogs start in.

#include <QAction>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMimeData>
#include <QUrl>

#include "Unit1.h"
#include "document/FontDocument.h"
#include "platform/DialogProvider.h"
#include "platform/FilePath.h"
#include "platform/RecentFiles.h"
#include "runeset/formats/Formats.h"

namespace {

// The first local file among what is dropped; empty when there is none (a web address).
QString DroppedFile(const QMimeData* data) {
    for (const QUrl& url : data->urls())
        if (url.isLocalFile()) return url.toLocalFile();
    return {};
}

}  // namespace

void TForm1::CreateRecentMenu() {
    OpenRecent1 = File1->addMenu("Open recent");
    OpenRecent1->setObjectName("OpenRecent1");
    OpenRecent1->menuAction()->setObjectName("OpenRecent1");
    OpenRecent1->menuAction()->setStatusTip("Open one of the fonts last opened, saved or imported");
    ClearRecent1 = new QAction("Clear list", this);
    ClearRecent1->setObjectName("ClearRecent1");
    ClearRecent1->setStatusTip("Forget the recent files");
    connect(ClearRecent1, &QAction::triggered, this, &TForm1::ClearRecentExecute);
    // Another window may have changed the list since.
    connect(File1, &QMenu::aboutToShow, this, &TForm1::FillRecentMenu);
    FillRecentMenu();
}

void TForm1::FillRecentMenu() {
    OpenRecent1->clear();
    const QStringList files = RecentFiles().Files();
    for (const QString& path : files) {
        const QString shown = QDir::toNativeSeparators(path);
        // A menu takes "&" for the mark of a shortcut key; "&&" shows one.
        QAction* item = OpenRecent1->addAction(QString(shown).replace(u'&', QStringLiteral("&&")));
        item->setStatusTip("Open " + shown);
        connect(item, &QAction::triggered, this, [this, path] { OpenRecent(path); });
    }
    OpenRecent1->addSeparator();
    OpenRecent1->addAction(ClearRecent1);
    OpenRecent1->menuAction()->setEnabled(!files.isEmpty());
}

void TForm1::ClearRecentExecute() {
    RecentFiles().Clear();
    FillRecentMenu();
}

bool TForm1::OpenFile(const QString& path) { return OpenAnyFile(path) == Opening::Opened; }

TForm1::Opening TForm1::OpenAnyFile(const QString& path) {
    const runeset::formats::FontFormat* format = runeset::formats::FormatOfPath(FilePath(path));
    if (format && format != &runeset::formats::NativeFormat()) return ImportFont(path);
    OpenFont(path);
    return FLoaded ? Opening::Opened : Opening::Unreadable;
}

void TForm1::OpenRecent(const QString& path) {
    // Nothing to save for, and the open font stays, when the file is gone.
    if (!QFileInfo::exists(path)) {
        RecentFiles().Remove(path);
        FillRecentMenu();
        ShowError("Open recent",
                  QStringLiteral("\"%1\" no longer exists.\nIt is taken off the recent files.")
                      .arg(QDir::toNativeSeparators(path)));
        return;
    }
    if (!QuerySave()) return;
    // A file that opens with other answers (a cell size mistyped or cancelled) stays.
    if (OpenAnyFile(path) != Opening::Unreadable) return;
    RecentFiles().Remove(path);
    FillRecentMenu();
}

void TForm1::RememberFile(const QString& path) {
    RecentFiles recent;
    recent.Add(path);
    recent.SetLastFolder(QFileInfo(path).absolutePath());
    FillRecentMenu();
}

bool TForm1::RunFileDialog(QFileDialog* dialog, QString& path) {
    dialog->setDirectory(StartFolder());
    if (!Dialogs->Execute(dialog, path)) return false;
    RecentFiles().SetLastFolder(QFileInfo(path).absolutePath());
    return true;
}

QString TForm1::StartFolder() const {
    const QString fontFile = FFileName.isEmpty() ? Document->ImportedFrom() : FFileName;
    if (!fontFile.isEmpty()) return QFileInfo(fontFile).absolutePath();
    const QString lastFolder = RecentFiles().LastFolder();
    return lastFolder.isEmpty() ? QDir::homePath() : lastFolder;
}

void TForm1::dragEnterEvent(QDragEnterEvent* event) {
    if (!DroppedFile(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void TForm1::dropEvent(QDropEvent* event) {
    const QString path = DroppedFile(event->mimeData());
    if (path.isEmpty()) return;
    event->acceptProposedAction();
    // The drag ends first, so the file manager is not kept waiting by the questions.
    QMetaObject::invokeMethod(
        this,
        [this, path] {
            if (QuerySave()) OpenFile(path);
        },
        Qt::QueuedConnection);
}

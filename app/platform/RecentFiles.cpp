/*
 * Keeps a bounded list of paths and one folder in QSettings, under two separate keys. Add and
 * Remove read the stored list, change it and write it back whole through Store.
 */
#include "platform/RecentFiles.h"

#include "platform/FilePath.h"

namespace {

constexpr char kFilesKey[] = "recentFiles";
constexpr char kFolderKey[] = "lastFolder";

}  // namespace

RecentFiles::RecentFiles() : settings("zebfont", "zebedit") {}

QStringList RecentFiles::Files() const {
    return settings.value(kFilesKey).toStringList().mid(0, kLimit);
}

void RecentFiles::Add(const QString& path) {
    QStringList files = Files();
    // Both sides are absolute, so a relative spelling matches its stored entry and moves forward
    // instead of appearing twice.
    files.removeAll(AbsolutePath(path));
    files.prepend(AbsolutePath(path));
    Store(files.mid(0, kLimit));
}

void RecentFiles::Remove(const QString& path) {
    QStringList files = Files();
    files.removeAll(AbsolutePath(path));
    Store(files);
}

void RecentFiles::Clear() { Store({}); }

QString RecentFiles::LastFolder() const { return settings.value(kFolderKey).toString(); }

void RecentFiles::SetLastFolder(const QString& folder) {
    settings.setValue(kFolderKey, AbsolutePath(folder));
}

void RecentFiles::Store(const QStringList& files) { settings.setValue(kFilesKey, files); }

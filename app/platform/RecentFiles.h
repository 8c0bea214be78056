#pragma once

#include <QSettings>
#include <QString>
#include <QStringList>

// The files last opened, saved or imported, newest first, and the folder last used, kept in Qt's
// settings for the editor (zebfont/zebedit.conf in the user's configuration folder on Linux).
// Every call goes to the settings, so windows and later runs share what one of them kept.
class RecentFiles {
public:
    static constexpr int kLimit = 8;

    RecentFiles();

    // Newest first, at most kLimit, each an absolute path.
    QStringList Files() const;
    // path, made absolute, goes to the front; an older mention of it goes, and so does the
    // oldest beyond kLimit.
    void Add(const QString& path);
    void Remove(const QString& path);
    void Clear();

    // The folder last used for a file; empty before the first.
    QString LastFolder() const;
    void SetLastFolder(const QString& folder);

private:
    void Store(const QStringList& files);

    QSettings settings;
};

#pragma once

#include <QSettings>
#include <QString>
#include <QVariant>

// What the editor remembers of a font file that the file has no place for (its code page), by
// the file's absolute path, in the same settings as the recent files. Only the files used last
// are kept, so the settings do not grow without end.
class FileMemory {
public:
    static constexpr int kLimit = 500;

    FileMemory();

    // What was kept under key for the file at path; an invalid value when nothing was.
    QVariant Value(const QString& path, const QString& key) const;
    // Keeps value under key for the file at path, which becomes the file used last.
    void SetValue(const QString& path, const QString& key, const QVariant& value);

private:
    QSettings settings;
};

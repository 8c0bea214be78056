#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <future>
#include <string>

class FontDocument;

// The recovery copy of a document's font while it has unsaved changes: a ZEB file and a small
// description (the file it belongs to, the code page, baseline, family name, the time, the
// process and the machine) in the recovery folder, written through the safe saver a little
// after the drawing pauses, and at the latest a few seconds after the first change it holds,
// by a thread of its own so that no stroke waits. It goes as soon as the font has no unsaved
// changes: saved, undone back to its file, closed with its changes given up.
class RecoveryCopy : public QObject {
    Q_OBJECT

public:
    // How long after the last change a copy is written, and how long a change waits at most.
    static constexpr int kPauseMs = 1000;
    static constexpr int kLongestMs = 3000;

    explicit RecoveryCopy(FontDocument& document, QObject* parent = nullptr);
    // Waits for a write under way; the copy stays, for a font with unsaved changes.
    ~RecoveryCopy() override;

    // The copy's ZEB file and its description; they exist only while a write has finished and
    // the font has unsaved changes.
    QString FontPath() const;
    QString DescriptionPath() const;
    // Writes the changes not yet in the copy now, and waits until they are.
    void Flush();

signals:
    // A copy could not be written (the folder is not writable, the disk is full); the next
    // change tries again.
    void WriteFailed(const QString& why);

private:
    void Changed();
    void Write();
    // Takes the result of the write under way, waiting for it.
    void Finish();
    void Remove();
    QString Description() const;

    FontDocument& document;
    QString name;  // "host-1234-2": the process's tag and this copy's number
    QTimer pause;
    QTimer longest;
    bool pending = false;              // changes not yet in a copy
    std::future<std::string> writing;  // the error of the write under way, empty for none
};
